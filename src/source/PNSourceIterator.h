// PNSourceIterator: the abstract line source the formatter reads from, with
// look-ahead runs that always return to the reading position.
//
// PNStreamIterator: the line source over an input stream. It splits the text
// at CR, LF, CR LF and LF CR, counts the line ends it reads and chooses the
// output line end from those counts. It is a template over the stream type,
// compiled for std::istringstream (the default argument), so
// `PNStreamIterator<> it(&in)` and `PNStreamIterator it(&in)` both work.
#ifndef PELORN_SOURCE_PNSOURCEITERATOR_H
#define PELORN_SOURCE_PNSOURCEITERATOR_H

#include <sstream>
#include <string>

#include "source/PNTextStream.h"

namespace pelorn {

class PNSourceIterator
{
public:
    PNSourceIterator() = default;
    PNSourceIterator(const PNSourceIterator&) = default;
    PNSourceIterator& operator=(const PNSourceIterator&) = default;
    virtual ~PNSourceIterator();

    // True while lines remain to be read (or looked at, inside a look-ahead run).
    virtual bool hasMoreLines() const = 0;

    // The next line without its line end. skippedEmptyLine tells the source
    // that the caller dropped the line handed out last; it does not change
    // what is read.
    virtual std::string nextLine(bool skippedEmptyLine = false) = 0;

    // The same line as nextLine, stored into line, whose storage is reused:
    // a caller that keeps one string for its current line reads every line
    // without a new allocation. This default assigns nextLine's result.
    virtual void nextLineInto(std::string& line, bool skippedEmptyLine = false);

    // The line after the last one looked at; opens a look-ahead run if none is
    // open. Call only after hasMoreLines() returned true.
    virtual std::string peekNextLine() = 0;

    // The same line as peekNextLine, stored into line, whose storage is
    // reused. This default assigns peekNextLine's result.
    virtual void peekNextLineInto(std::string& line);

    // Closes the look-ahead run: the next nextLine() reads from where the run
    // began.
    virtual void peekReset() = 0;
};

template<typename T = std::istringstream>
class PNStreamIterator : public PNSourceIterator
{
public:
    // Binds the iterator to the stream, which it does not own; reads nothing.
    explicit PNStreamIterator(T* in);
    PNStreamIterator(const PNStreamIterator&) = delete;
    PNStreamIterator& operator=(const PNStreamIterator&) = delete;
    ~PNStreamIterator() override;

    bool hasMoreLines() const override;
    std::string nextLine(bool skippedEmptyLine = false) override;
    void nextLineInto(std::string& line, bool skippedEmptyLine = false) override;
    std::string peekNextLine() override;
    void peekNextLineInto(std::string& line) override;
    void peekReset() override;

    // The line end to write between output lines: the kind read most often by
    // nextLine (ties go to CR LF, then LF). Until a line end has been counted
    // it is the kind of the last line end nextLine read, or LF when none has
    // been read. Valid as long as the iterator lives.
    const char* getOutputEOL() const { return outputEol; }

private:
    void chooseOutputEol();
    void setOutputEol(const char* eol);

    T* inStream;                    // not owned
    // inStream's state, its virtual base found once: the end test of every
    // line reads it.
    std::basic_ios<typename T::char_type, typename T::traits_type>* inState;
    std::string buffer;             // the line nextLine reads before handing it out
    int eolCountCrLf;               // CR LF and LF CR read by nextLine
    int eolCountLf;                 // lone LF read by nextLine
    int eolCountCr;                 // lone CR read by nextLine
    char outputEol[3];              // the chosen output line end
    typename T::pos_type peekStart; // where the open look-ahead run began
    bool peekRunOpen;               // a look-ahead run is open
};

extern template class PNStreamIterator<std::istringstream>;
// Also compiled for the in-place text stream the driver reads from.
extern template class PNStreamIterator<PNTextStream>;

} // namespace pelorn

#endif

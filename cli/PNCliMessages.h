// Messages of the tool: the English keys of the message catalogue,
// translated for the user's locale on first use, with their "%s" and "%d"
// placeholders filled in. Only the main thread prints.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

namespace pelorn
{
namespace cli
{

// The translation of key with its placeholders replaced, in order, by args.
// The first call creates the localizer (and so adopts the user's locale).
std::string message(const char* key, std::initializer_list<std::string> args = {});

// Creates the localizer now, before worker threads start, so the locale is
// never changed while formatting runs elsewhere.
void prepareMessages();

// Writes text to standard output or standard error as it stands.
void printOut(const std::string& text);
void printErr(const std::string& text);

// Writes the message lines to standard error, then the closing
// "\nPelorn has terminated" line; the caller exits with status 2.
void printFatal(const std::string& lines);

// A count with the thousands grouped ("1,234,567"), using the locale's
// separator when it has one.
std::string groupThousands(size_t count);

// The elapsed time as the closing summary shows it.
std::string elapsedText(double seconds);

}  // namespace cli
}  // namespace pelorn

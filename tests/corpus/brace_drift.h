// Brace drift: a closing brace that begins a line and stands deeper than the
// line holding its opening brace. Formatting real code should never bring one
// about where the original had none; where it does, the formatter has
// misread the construct around it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/lexical_view.h"

namespace pelorn::test {

struct BraceDrift {
    size_t count = 0;      // pairs drifted in the output but not in the input
    size_t firstLine = 0;  // output line of the first such '}' (1-based), 0 if none
};

// Pairs are matched by order, so input and output must hold the same braces;
// when they do not (an option added or removed some), nothing is counted.
// Braces in comments, literals and preprocessor lines are not counted.
BraceDrift braceDrift(const std::string& input, const std::string& output, Language language);

// The drift of one option set over many files.
class BraceDriftTally {
public:
    void add(const std::string& path, const BraceDrift& drift);
    size_t count() const { return total; }
    // One line per file with drift, "path:line", sorted.
    std::vector<std::string> cases() const;

private:
    size_t total = 0;
    std::vector<std::string> named;
};

// Lists the tally's cases in PELORN_CORPUS_DIR/brace_drift/SET.txt (replacing
// an older list) and prints the first few.
void writeDriftCases(const std::string& setName, const BraceDriftTally& tally);

}  // namespace pelorn::test

// Formats a list of files through the library's entry point and writes each
// result to its own output file: the engine of bench/identical.sh, and a
// plain process to profile.
//
//   pelorn_format_files < LIST
//
// Each line of LIST is "INPUT<TAB>OPTIONS<TAB>OUTPUT": the file to format, a
// file holding the options text (empty for none) and the file to write,
// whose folders are created as needed. A file is formatted up to its first
// NUL byte, as the entry point reads it. An options file is read once.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "interface/pelorn.h"

namespace {

char* allocate(unsigned long length)
{
    return static_cast<char*>(std::malloc(length));
}

// Rejected options are part of the result: they go to standard error.
void reportError(int number, const char* message)
{
    std::fprintf(stderr, "error %d: %s\n", number, message);
}

bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

int main()
{
    std::map<std::string, std::string> optionTexts;
    std::string entry;
    int failures = 0;
    while (std::getline(std::cin, entry)) {
        size_t tab1 = entry.find('\t');
        size_t tab2 = tab1 == std::string::npos ? tab1 : entry.find('\t', tab1 + 1);
        if (tab2 == std::string::npos) {
            std::fprintf(stderr, "bad list line: %s\n", entry.c_str());
            return 2;
        }
        std::string input = entry.substr(0, tab1);
        std::string optionsPath = entry.substr(tab1 + 1, tab2 - tab1 - 1);
        std::string output = entry.substr(tab2 + 1);

        auto found = optionTexts.find(optionsPath);
        if (found == optionTexts.end()) {
            std::string options;
            if (!optionsPath.empty() && !readFile(optionsPath, options)) {
                std::fprintf(stderr, "cannot read %s\n", optionsPath.c_str());
                return 2;
            }
            found = optionTexts.emplace(optionsPath, options).first;
        }
        std::string text;
        if (!readFile(input, text)) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            ++failures;
            continue;
        }
        char* formatted = PelornMain(text.c_str(), found->second.c_str(), reportError, allocate);

        std::filesystem::path outPath(output);
        if (outPath.has_parent_path())
            std::filesystem::create_directories(outPath.parent_path());
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        if (formatted != nullptr)
            out.write(formatted, static_cast<std::streamsize>(std::strlen(formatted)));
        else
            out << "<no output>";
        std::free(formatted);
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", output.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

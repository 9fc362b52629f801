// Texts the benchmark formats: generated shapes of C, C++, Java and C#, and
// real code found on the machine at run time.
#pragma once

#include <string>
#include <vector>

namespace pelorn::bench {

struct Text {
    std::string name;
    std::string options;  // the language option, if any
    std::string body;
};

// About `bytes` bytes of code of each generated shape.
std::string nestedC(size_t bytes);
std::string longLinesCpp(size_t bytes);
std::string preprocessorC(size_t bytes);
std::string commentedCpp(size_t bytes);
std::string classesJava(size_t bytes);
std::string classesSharp(size_t bytes);

// `levels` nested blocks written on one line, or one brace per line.
std::string nestingOnOneLine(size_t levels);
std::string nestingOnePerLine(size_t levels);
// `levels` namespaces nested one per line, each closed on a line of its own.
std::string nestedNamespaces(size_t levels);
// `count` unbraced "if (a) b();" statements on one line.
std::string unbracedIfsOnOneLine(size_t count);
// One statement line of about `bytes` bytes.
std::string singleLongLine(size_t bytes);

// Real sources below the given roots with the given extensions, up to
// `limit` bytes in all, concatenated file by file into one text per language.
std::vector<std::string> findFiles(const std::vector<std::string>& roots,
                                   const std::vector<std::string>& extensions, size_t limit);
std::string readAll(const std::vector<std::string>& files);

}  // namespace pelorn::bench

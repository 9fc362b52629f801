// The lines a change added or modified, per file, from git's diff: for
// --changed (the work tree and index against a revision) and --staged (the
// index against HEAD).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "PNCliFileFinder.h"
#include "interface/PNLineSet.h"

namespace pelorn
{
namespace cli
{

struct ChangedFile
{
    std::string path;  // relative to the top of the work tree
    PNLineSet lines;   // the lines of its new text that the change touched
};

// The files of a "git diff -U0" patch with the lines each hunk puts in;
// deleted files and changes that only remove lines are left out.
std::vector<ChangedFile> parseChangedLines(const std::string& patch);

// A path as git writes it in a patch header, its C-style quotes undone.
std::string unquoteGitPath(const std::string& text);

struct WorkTree
{
    std::string top;     // the absolute path of the work tree's top
    std::string prefix;  // the current folder below it, "" or ending in '/'
};

// The work tree the current folder is in; false outside one.
bool findWorkTree(WorkTree& tree);

// The shortest way to name a path of the work tree from the current folder.
std::string pathFromHere(const WorkTree& tree, const std::string& path);

// The files a --changed or --staged run formats, with the lines of each.
struct ChangedRun
{
    std::vector<FoundFile> files;
    std::deque<PNLineSet> lines;      // one per file, in order
    std::deque<std::string> texts;    // the index texts, when those are formatted
    std::vector<std::string> refused; // staged files with unstaged edits as well
};

// Asks git for the changed lines: of the work tree and index against since,
// or (staged) of the index against HEAD, restricted to the pathspecs when
// there are any. With indexText the staged files' index texts are read to
// be formatted in place of the files; without it a staged file that has
// unstaged edits as well is refused, its line numbers not fitting the file.
// Returns false, with the lines to print, when git cannot tell.
bool collectChanged(const WorkTree& tree, const std::string& since, bool staged, bool indexText,
                    const std::vector<std::string>& pathspecs, ChangedRun& run, std::string& fatal);

}  // namespace cli
}  // namespace pelorn

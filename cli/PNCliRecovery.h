// What a run killed by force leaves beside the files it formats: a hidden
// temporary; the hidden link of a backup about to take its place; and, for
// a file with several links killed in its rewrite, the kept copy of its old
// text. The next run that formats files in that folder, before it formats
// any, restores each such file from its copy, puts a backup whose file was
// already replaced in its place, and removes the other temporaries, saying
// so once for each. What a live run still holds (it is locked) is left alone.
#pragma once

#include <string>
#include <vector>

namespace pelorn
{
namespace cli
{

struct FileTask;

// Clears the leftovers in the folders of the files to be written (each
// folder once). Returns the lines to print (each a restored file, a backup
// completed, a removed temporary, or a failure); failed is set when a copy
// could not be restored.
std::string recoverLeftovers(const std::vector<FileTask>& tasks, bool& failed);

}  // namespace cli
}  // namespace pelorn

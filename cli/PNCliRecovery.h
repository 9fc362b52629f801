// What a run killed by force leaves beside the files it formats: a hidden
// temporary (or the hidden link of a backup about to take its place), and,
// for a file with several links killed in its rewrite, the kept copy of its
// old text. The next run that formats files in that folder, before it
// formats any, restores each such file from its copy and removes the
// temporaries, saying so once for each. What a live run still holds (it is
// locked) is left alone.
#pragma once

#include <string>
#include <vector>

namespace pelorn
{
namespace cli
{

// Clears the leftovers in the folders of the given files (each folder once).
// Returns the lines to print (each one a restored file, a removed temporary
// or a failure); failed is set when a copy could not be restored.
std::string recoverLeftovers(const std::vector<std::string>& files, bool& failed);

}  // namespace cli
}  // namespace pelorn

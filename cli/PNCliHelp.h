// The text of --help: every option with a line of explanation.
#pragma once

namespace pelorn
{
namespace cli
{

const char* helpText();

}  // namespace cli
}  // namespace pelorn

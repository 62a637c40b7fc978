// The tool's Czech help texts.
#pragma once

#include <string>

namespace cli {

// The whole help (for --help).
std::string Napoveda();
// The usage line of one subcommand, or the list of subcommands for an unknown name.
std::string Pouziti(const std::string& prikaz);

}  // namespace cli

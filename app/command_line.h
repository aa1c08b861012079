// The program's command line: kvarelon [FILE], kvarelon --help, kvarelon --version.
#pragma once

#include <span>
#include <string>

namespace app {

struct CommandLine {
  enum class Action { StartIde, ShowHelp, ShowVersion, Invalid };
  Action action = Action::StartIde;
  std::string fileName;  // CP866; empty for an untitled text
  std::string error;     // UTF-8, for Action::Invalid
};

// Reads the arguments after the program name (UTF-8, as the shell passes them).
CommandLine ParseCommandLine(std::span<const char* const> arguments);

// The texts printed for --help and --version (UTF-8).
extern const char kHelpText[];
std::string VersionText();

}  // namespace app

// The command line: a file to open, --help, --version, and what is refused.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "charset/literal.h"

namespace app::test {
namespace {

using Action = CommandLine::Action;

CommandLine Parse(std::vector<const char*> args) { return ParseCommandLine(args); }

TEST(CommandLine, ActionsAndFileNames) {
  struct Case {
    std::vector<const char*> args;
    Action action;
    std::string fileName;
  };
  const std::vector<Case> cases{
      {{}, Action::StartIde, ""},
      {{"prog.alg"}, Action::StartIde, "prog.alg"},
      {{"Задача.ALG"}, Action::StartIde, std::string("Задача.ALG"_cp)},  // CP866 inside
      {{"--", "-x.alg"}, Action::StartIde, "-x.alg"},
      {{"--help"}, Action::ShowHelp, ""},
      {{"-h"}, Action::ShowHelp, ""},
      {{"prog.alg", "--version"}, Action::ShowVersion, ""},
      {{"--frobnicate"}, Action::Invalid, ""},
      {{"a.alg", "b.alg"}, Action::Invalid, ""},
      {{""}, Action::Invalid, ""},
      {{"日本.alg"}, Action::Invalid, ""},  // no CP866 form: the editor could not hold the name
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, c.action) << (c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(line.fileName, c.action == Action::StartIde ? c.fileName : line.fileName);
    EXPECT_EQ(line.error.empty(), c.action != Action::Invalid);
  }
}

}  // namespace
}  // namespace app::test

// kvarelon: the full-screen environment for the school algorithmic language.
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "app/alg_app.h"
#include "app/command_line.h"
#include "charset/utf8.h"
#include "editor/settings_file.h"
#include "framework/terminal/ncurses_terminal.h"

namespace {

// Kept apart from the other failures, so a script can tell a wrong command line (2) from a missing
// or lost terminal (1).
constexpr int kUsageStatus = 2;
constexpr int kNoTerminalStatus = 1;
constexpr int kClosedStatus = 1;  // ended by a signal or a terminal that went away

}  // namespace

// The command line is settled before the terminal is opened, so the help, the version and usage
// errors work without a full-screen terminal.
int main(int argc, char** argv) {
  const app::CommandLine commandLine =
      app::ParseCommandLine(std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0));
  switch (commandLine.action) {
    case app::CommandLine::Action::ShowHelp: std::fputs(app::kHelpText, stdout); return 0;
    case app::CommandLine::Action::ShowVersion:
      std::fputs(app::VersionText().c_str(), stdout);
      return 0;
    case app::CommandLine::Action::Invalid:
      std::fprintf(stderr, "kvarelon: %s\nПодробнее: kvarelon --help\n", commandLine.error.c_str());
      return kUsageStatus;
    case app::CommandLine::Action::StartIde: break;
  }

  std::string error;
  std::unique_ptr<fw::NcursesTerminal> terminal = fw::NcursesTerminal::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "kvarelon: %s\n", charset::Cp866ToUtf8(error).c_str());
    return kNoTerminalStatus;
  }
  bool closed = false;
  std::string emergencyNote;
  {
    // The application holds a reference to the terminal, so the inner block destroys it before
    // terminal.reset().
    app::AlgApp alg(*terminal);
    // Comes before Run because OpenEditor copies the auto-indent setting into the editor it
    // creates.
    ed::UseSettingsFile(alg.SharedEditorState(), ed::SettingsPath());
    alg.Run(commandLine.fileName);
    closed = alg.InputEnded();
    // The text lives in the edit window and has to be written before alg is destroyed; the note is
    // kept outside the block for printing later.
    if (closed) emergencyNote = alg.WriteEmergencyCopy();
  }
  terminal.reset();  // the terminal as it was before the program started
  if (!emergencyNote.empty()) std::fprintf(stderr, "kvarelon: %s\n", emergencyNote.c_str());
  return closed ? kClosedStatus : 0;
}

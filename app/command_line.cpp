/*
 * Reduces the arguments to one action, with a file name or an error text beside it. Parsing stops
 * at the first help or version option or the first error, so later arguments are not looked at:
 * "a.alg --help -x" shows the help. Messages stay in UTF-8 for the shell, and only the file name
 * is converted to CP866 for the editor.
 */
#include "app/command_line.h"

#include <string_view>

#include "app/version.h"
#include "charset/utf8.h"

namespace app {

const char kHelpText[] =
    "Использование: kvarelon [ФАЙЛ]\n"
    "Кварелон — среда для школьного алгоритмического языка: редактор,\n"
    "выполнение алгоритма (F9) и пошаговое выполнение (F7).\n"
    "\n"
    "  ФАЙЛ         программа (*.ALG), открываемая при запуске; если файла нет,\n"
    "               окно открывается пустым и при сохранении файл будет создан\n"
    "  --help       показать эту справку и выйти\n"
    "  --version    показать версию и выйти\n"
    "\n"
    "Клавиши: F2 — сохранить, F3 — открыть, F9 — выполнить, F7 — по шагам,\n"
    "F10 — меню, Alt+X — выход.\n";

std::string VersionText() { return "Кварелон, версия " + std::string(kVersionNumber) + "\n"; }

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  CommandLine result;
  // Returns a copy of result, so a failing check can report and leave in one statement.
  const auto fail = [&](std::string message) {
    result.action = CommandLine::Action::Invalid;
    result.error = std::move(message);
    return result;
  };
  bool optionsEnded = false;
  bool haveFile = false;
  for (const char* argument : arguments) {
    const std::string_view arg(argument);
    // After "--" every argument is a file name, even "--help" or a second "--".
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      result.action = CommandLine::Action::ShowHelp;
      return result;
    }
    if (!optionsEnded && arg == "--version") {
      result.action = CommandLine::Action::ShowVersion;
      return result;
    }
    // A lone "-" is too short to count as an option and is taken as a file name.
    if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      return fail("неизвестный параметр " + std::string(arg));
    }
    if (haveFile) return fail("можно открыть только один файл");
    if (arg.empty()) return fail("пустое имя файла");
    std::size_t badOffset = 0;
    char32_t badChar = 0;
    // A name that can't be converted exactly is refused, since a substituted character would name
    // a different file.
    if (!charset::Utf8ToCp866Exact(arg, result.fileName, badOffset, badChar)) {
      return fail("в имени файла " + std::string(arg) +
                  " есть знак, которого нет в кодировке CP866");
    }
    haveFile = true;
  }
  return result;
}

}  // namespace app

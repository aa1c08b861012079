#include "cli/options.h"

#include <charconv>
#include <string_view>

namespace cli {

const char* const kHelpText =
    "Использование: kvarelon-run [--echo] [--max-steps=N] [--seed=N] [--cp866-output]\n"
    "                            [--reference] ФАЙЛ\n"
    "\n"
    "Выполняет алгоритм из ФАЙЛА так же, как «Выполнение» в среде, но без экрана.\n"
    "Каждая строка стандартного ввода — это текст, набранный в поле ввода и\n"
    "подтверждённый Enter (не длиннее 76 символов, в UTF-8). Строки вывода алгоритма\n"
    "идут на стандартный вывод в UTF-8, все до одной. Ошибки алгоритма идут на\n"
    "стандартный поток ошибок, по строке на каждую:\n"
    "  ФАЙЛ:СТРОКА: ошибка КОД: ТЕКСТ\n"
    "\n"
    "ФАЙЛ — текст в UTF-8 или в CP866, строки через CR LF или LF, не больше\n"
    "16384 байт.\n"
    "\n"
    "Параметры:\n"
    "  --echo          выводить и каждую принятую строку ввода, как на экране\n"
    "  --max-steps=N   остановить алгоритм, выполнивший N шагов (строк)\n"
    "  --seed=N        начать случайные числа rnd с N: одно N — одни и те же числа\n"
    "  --cp866-output  стандартный вывод в CP866 байт в байт, а не в UTF-8\n"
    "  --reference     выполнять построчно, без запоминания разобранных строк\n"
    "                  (медленнее, для сверки; результат тот же)\n"
    "  --help          эта справка\n"
    "\n"
    "Код завершения:\n"
    "  0  алгоритм выполнен до конца\n"
    "  1  алгоритм остановлен ошибкой\n"
    "  2  неверные параметры или файл не прочитан (ничего не выполнялось)\n"
    "  3  алгоритму нужен ввод, а стандартный ввод кончился\n"
    "  4  выполнено N шагов из --max-steps, алгоритм не закончен\n";

namespace {

constexpr std::string_view kMaxStepsPrefix = "--max-steps=";
constexpr std::string_view kSeedPrefix = "--seed=";

bool ParseNumber(std::string_view text, std::uint64_t& number) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseStepCount(std::string_view text, std::uint64_t& count) {
  return ParseNumber(text, count) && count > 0;
}

}  // namespace

ArgumentsResult ParseArguments(int argc, const char* const* argv, RunOptions& options,
                               std::string& error) {
  bool filesOnly = false;  // after "--" every argument is a file name
  bool haveFile = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!filesOnly && arg.size() > 1 && arg[0] == '-') {
      if (arg == "--") {
        filesOnly = true;
      } else if (arg == "--help" || arg == "-h") {
        return ArgumentsResult::Help;
      } else if (arg == "--echo") {
        options.echo = true;
      } else if (arg == "--cp866-output") {
        options.cp866Output = true;
      } else if (arg == "--reference") {
        options.reference = true;
      } else if (arg.starts_with(kMaxStepsPrefix)) {
        if (!ParseStepCount(arg.substr(kMaxStepsPrefix.size()), options.maxSteps)) {
          error = "число шагов в «" + std::string(arg) + "» должно быть целым больше 0";
          return ArgumentsResult::Invalid;
        }
      } else if (arg.starts_with(kSeedPrefix)) {
        std::uint64_t seed = 0;
        if (!ParseNumber(arg.substr(kSeedPrefix.size()), seed)) {
          error = "начало случайных чисел в «" + std::string(arg) + "» должно быть целым от 0";
          return ArgumentsResult::Invalid;
        }
        options.seed = seed;
      } else {
        error = "неизвестный параметр «" + std::string(arg) + "»";
        return ArgumentsResult::Invalid;
      }
      continue;
    }
    if (haveFile) {
      error = "указано больше одного файла";
      return ArgumentsResult::Invalid;
    }
    options.file = arg;
    haveFile = true;
  }
  if (!haveFile) {
    error = "не указан файл алгоритма";
    return ArgumentsResult::Invalid;
  }
  return ArgumentsResult::Run;
}

}  // namespace cli

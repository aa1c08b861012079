/*
 * Turns argv into a filled RunOptions and a verdict on how to go on, and builds the --help and
 * --version texts. The parser and the help both walk one table, kOptions, so a new row is accepted
 * and documented together. For each option ParseArguments finds the row and calls its apply
 * function, which checks the value and stores it; the first failure ends parsing with a message.
 * Rules that involve several options wait until all arguments are read, so --jobs may come before
 * --tests.
 */
#include "cli/options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace cli {

namespace {

using std::string_view;

// One option of the command line. An option with a value takes it as
// "--name=VALUE" or as the next argument.
struct OptionRow {
  // Includes the leading dashes, since FindOption compares it with the argument's text up to '='.
  string_view name;
  string_view valueName;  // empty: the option takes no value
  string_view help;       // one line of --help (UTF-8)
  // Applies the option; false with `error` set when the value is wrong.
  // `written` is the option as the user wrote it, for the message.
  bool (*apply)(RunOptions& options, string_view value, string_view written, std::string& error);
  bool judgeOnly = false;  // means something only with --tests
};

// Succeeds only when the whole text is one number: "12" passes, while "", "12x", " 12" and "+12"
// fail, and an unsigned Number refuses "-1" too. `value` may change even on false: "12x" stores 12
// before the end check fails.
template <typename Number>
bool ParseNumber(string_view text, Number& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool ApplyMaxSteps(RunOptions& options, string_view value, string_view written,
                   std::string& error) {
  // 0 is refused because in RunOptions it stands for no limit.
  if (!ParseNumber(value, options.maxSteps) || options.maxSteps == 0) {
    error = "число шагов в «" + std::string(written) + "» должно быть целым больше 0";
    return false;
  }
  // Tells a limit the user gave from the default 0, which judge mode replaces with its own.
  options.maxStepsGiven = true;
  return true;
}

constexpr double kMaxTimeLimit = 86400;  // a day: more is surely a slip

bool ApplyTimeLimit(RunOptions& options, string_view value, string_view written,
                    std::string& error) {
  // For a double, from_chars also reads "inf" and "nan". isfinite is needed for NaN above all: it
  // is neither <= 0 nor > 86400, so the comparisons alone would let it through.
  if (!ParseNumber(value, options.timeLimit) || !std::isfinite(options.timeLimit) ||
      options.timeLimit <= 0) {
    error = "время в «" + std::string(written) + "» должно быть числом секунд больше 0";
    return false;
  }
  // Checked apart so that the message can name the bound; exactly 86400 is still accepted.
  if (options.timeLimit > kMaxTimeLimit) {
    error = "время в «" + std::string(written) + "» больше суток (86400 секунд)";
    return false;
  }
  return true;
}

bool ApplyJobs(RunOptions& options, string_view value, string_view written, std::string& error) {
  // The field's default 0 means one run per processor, but that is had only by leaving the option
  // out: a written 0 is an error.
  if (!ParseNumber(value, options.jobs) || options.jobs == 0 || options.jobs > 1024) {
    error = "число запусков в «" + std::string(written) + "» должно быть целым от 1 до 1024";
    return false;
  }
  return true;
}

bool ApplySeed(RunOptions& options, string_view value, string_view written, std::string& error) {
  // Parsed into a local so that only a valid number sets the optional. 0 is a valid seed, distinct
  // from no seed.
  std::uint64_t seed = 0;
  if (!ParseNumber(value, seed)) {
    error = "начало случайных чисел в «" + std::string(written) + "» должно быть целым от 0";
    return false;
  }
  options.seed = seed;
  return true;
}

// Mode::Run is the default, so here it counts as no mode chosen yet. Repeating the same option
// passes; --check after --tests, or the reverse, fails.
bool SetMode(RunOptions& options, Mode mode, std::string& error) {
  if (options.mode != Mode::Run && options.mode != mode) {
    error = "--check и --tests нельзя указать вместе";
    return false;
  }
  options.mode = mode;
  return true;
}

// --help lists the rows in this order. The lambdas of the plain flags return the value of their
// assignment, which is true, so they set the field and report success at once.
constexpr OptionRow kOptions[] = {
    {"--echo", "", "выводить и принятые строки ввода, как на экране",
     [](RunOptions& o, string_view, string_view, std::string&) { return o.echo = true; }},
    {"--max-steps", "N", "остановить алгоритм, выполнивший N шагов (строк)", ApplyMaxSteps},
    {"--seed", "N", "начать случайные числа rnd с N: запуск повторяется точно", ApplySeed},
    {"--cp866-output", "", "стандартный вывод в CP866 байт в байт, а не в UTF-8",
     [](RunOptions& o, string_view, string_view, std::string&) { return o.cp866Output = true; }},
    {"--reference", "", "выполнять без запоминания разобранных строк (для сверки)",
     [](RunOptions& o, string_view, string_view, std::string&) { return o.reference = true; }},
    {"--check", "", "найти все ошибки ФАЙЛОВ, не выполняя их",
     [](RunOptions& o, string_view, string_view, std::string& error) {
       return SetMode(o, Mode::Check, error);
     }},
    {"--tests", "КАТАЛОГ", "проверить ФАЙЛЫ на тестах (ИМЯ.in, ИМЯ.out)",
     [](RunOptions& o, string_view dir, string_view, std::string& error) {
       // When --tests is repeated, the last directory stays.
       o.testsDir = dir;
       return SetMode(o, Mode::Judge, error);
     }},
    {"--time-limit", "С", "с --tests: не больше С секунд на тест (обычно 10)", ApplyTimeLimit,
     true},
    {"--jobs", "N", "с --tests: N запусков сразу (обычно по числу ядер)", ApplyJobs, true},
    {"--ignore-trailing-spaces", "", "с --tests: не считать пробелы в конце строк",
     [](RunOptions& o, string_view, string_view, std::string&) {
       return o.ignoreTrailingSpaces = true;
     },
     true},
    {"--json", "", "с --tests: отчёт в JSON вместо таблицы",
     [](RunOptions& o, string_view, string_view, std::string&) { return o.json = true; }, true},
    {"--version", "", "версия программы",
     [](RunOptions& o, string_view, string_view, std::string&) { return o.version = true; }},
    {"--help", "", "эта справка",
     [](RunOptions& o, string_view, string_view, std::string&) { return o.help = true; }},
};

// Matches the full name without abbreviations: "--max" finds nothing. The pointer leads into the
// static table, so it stays valid; null means an unknown option.
const OptionRow* FindOption(string_view name) {
  for (const OptionRow& row : kOptions)
    if (row.name == name) return &row;
  return nullptr;
}

// Whether the options make sense together and name the files they need.
// `judgeOption` is the first option given that means something only with --tests.
bool CheckCombination(const RunOptions& options, const std::string& judgeOption,
                      std::string& error) {
  // Tested before the file list, so `--jobs=4` alone complains of the missing --tests and not of
  // the missing file.
  if (!judgeOption.empty() && options.mode != Mode::Judge) {
    error = "параметр «" + judgeOption + "» действует только вместе с --tests";
    return false;
  }
  if (options.files.empty()) {
    error = "не указан файл алгоритма";
    return false;
  }
  // Only a plain run is limited to one file; --check and --tests take several.
  if (options.mode == Mode::Run && options.files.size() > 1) {
    error = "указано больше одного файла";
    return false;
  }
  return true;
}

}  // namespace

// `options` is filled as the arguments are read, so on Invalid it keeps what came before the wrong
// one.
ArgumentsResult ParseArguments(int argc, const char* const* argv, RunOptions& options,
                               std::string& error) {
  bool filesOnly = false;  // after "--" every argument is a file name
  std::string judgeOption;
  for (int i = 1; i < argc; ++i) {
    const string_view arg = argv[i];
    // A lone "-" and an empty argument are file names too; "--" has two characters and reaches the
    // test below.
    if (filesOnly || arg.size() < 2 || arg[0] != '-') {
      options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      filesOnly = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    // Without '=' `equals` is npos and substr gives the whole argument. -h has no row of its own,
    // so it is mapped to the long name here.
    const string_view name = arg == "-h" ? "--help" : arg.substr(0, equals);
    const OptionRow* row = FindOption(name);
    // A flag written with a value, such as "--echo=1" or even "--echo=", is refused like an
    // unknown name.
    if (row == nullptr || (row->valueName.empty() && equals != string_view::npos)) {
      error = "неизвестный параметр «" + std::string(arg) + "»";
      return ArgumentsResult::Invalid;
    }
    string_view value;
    // Quoted in messages: "--jobs=0" stays as it is, and the two-argument form becomes "--jobs 0"
    // below.
    std::string written(arg);
    if (equals != string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (!row->valueName.empty()) {
      if (i + 1 == argc) {
        error = "у параметра «" + written + "» нет значения " + std::string(row->valueName);
        return ArgumentsResult::Invalid;
      }
      // The next argument is the value whatever it begins with: `--seed -1` fails as a bad number,
      // not as an unknown option. Advancing `i` keeps the loop from reading it again.
      value = argv[++i];
      written.append(" ").append(value);
    }
    if (!row->apply(options, value, written, error)) return ArgumentsResult::Invalid;
    // Only the first one is kept; whether it is allowed is known once the final mode is.
    if (row->judgeOnly && judgeOption.empty()) judgeOption = written;
  }
  // Both answers come before the combination check, so they need no file. The loop has to finish
  // first, though: `--help --bogus` is Invalid.
  if (options.help) return ArgumentsResult::Help;
  if (options.version) return ArgumentsResult::Version;
  if (!CheckCombination(options, judgeOption, error)) return ArgumentsResult::Invalid;
  return ArgumentsResult::Run;
}

std::string HelpText() {
  std::string text =
      "Использование: kvarelon-run [--echo] [--max-steps=N] [--seed=N] [--cp866-output]\n"
      "                            [--reference] ФАЙЛ\n"
      "               kvarelon-run --check ФАЙЛ...\n"
      "               kvarelon-run --tests КАТАЛОГ [ПАРАМЕТРЫ] ФАЙЛ...\n"
      "\n"
      "Выполняет алгоритм из ФАЙЛА так же, как «Выполнение» в среде, но без экрана.\n"
      "Каждая строка стандартного ввода — это текст, набранный в поле ввода и\n"
      "подтверждённый Enter (не длиннее 76 символов, в UTF-8 или в CP866). Строки\n"
      "вывода алгоритма идут на стандартный вывод в UTF-8, все до одной. Ошибки\n"
      "алгоритма идут на стандартный поток ошибок, по строке на каждую:\n"
      "  ФАЙЛ:СТРОКА: ошибка КОД: ТЕКСТ\n"
      "\n"
      "ФАЙЛ — текст в UTF-8 или в CP866, строки через CR LF или LF, не больше\n"
      "16384 байт в CP866.\n"
      "\n"
      "Параметры:\n";
  for (const OptionRow& row : kOptions) {
    std::string left = "  " + std::string(row.name);
    if (!row.valueName.empty()) left.append(" ").append(row.valueName);
    std::size_t width = 0;  // in characters: count the bytes that start one
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. "  --tests КАТАЛОГ" is
    // 24 bytes but 17 characters, so it gets 11 spaces to reach column 28.
    for (const char c : left) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // A left part of 28 characters or more gets one space; the test also keeps the unsigned
    // subtraction from wrapping.
    text += left + std::string(width < 28 ? 28 - width : 1, ' ') + std::string(row.help) + "\n";
  }
  text +=
      "\n"
      "Проверка на тестах: каждый ФАЙЛ выполняется на каждом тесте КАТАЛОГА (ИМЯ.in —\n"
      "ввод, ИМЯ.out — ожидаемый вывод; тест без ввода — только ИМЯ.out), по умолчанию\n"
      "не больше 10000000 шагов и 10 секунд на тест. Таблица: OK — верно, WA —\n"
      "неверный ответ, RE — ошибка алгоритма, NI — не хватило ввода, TL — превышен\n"
      "предел шагов или времени; под таблицей — первое расхождение каждой неудачи.\n"
      "Вывод длиннее 1 МБ — неудача (WA). Например:\n"
      "  kvarelon-run --tests задача1/тесты --time-limit=2 решения/*.alg\n"
      "\n"
      "Код завершения:\n"
      "  0  алгоритм выполнен до конца\n"
      "  1  алгоритм остановлен ошибкой\n"
      "  2  неверные параметры или файл не прочитан (ничего не выполнялось)\n"
      "  3  алгоритму нужен ввод, а стандартный ввод кончился\n"
      "  4  выполнено N шагов из --max-steps, алгоритм не закончен\n"
      "С --check: 0 — ошибок нет, 1 — есть ошибки. С --tests: 0 — все решения прошли\n"
      "все тесты, 1 — не все, 2 — тесты не прочитаны.\n";
  return text;
}

// The literals are joined at compile time, so KVARELON_VERSION must be a macro that expands to a
// string literal.
std::string VersionText() { return "kvarelon-run (Кварелон) " KVARELON_VERSION "\n"; }

}  // namespace cli

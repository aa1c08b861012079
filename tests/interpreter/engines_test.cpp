// The compiled engine against the literal reference engine, on the programs where
// keeping what a line gives could go wrong: every case runs under both, each step
// is recorded (the line, the rows of the panel, the blocks, every dialog and
// command), the two records must be the same, and the case's own outcome is checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/utf8.h"
#include "interpreter/run_state.h"
#include "tests/interpreter/recording_screen.h"

namespace interp {
namespace {

using testing::Cp;
using testing::Program;
using testing::RecordingScreen;

using Rows = std::vector<std::string>;

// One program to run and the conditions it runs under. Only the name and body are required, so a
// case that spells out a later field must also give the ones before it: the case limited to 777
// steps passes an empty list of typed lines and false for step mode first. The limit ends a
// program that would otherwise loop too long for a test.
struct Case {
  const char* name;
  std::string body;  // between НАЧ and КОН, UTF-8
  Rows typed = {};   // the lines typed into the input fields
  bool stepMode = false;
  int stepLimit = 100000;
};

// What a finished run is judged by. Two runs taken step by step can be compared through record,
// but a batched run shows only its end, so it is compared through final, which holds no step
// numbers, redraw counts or posted commands.
struct Outcome {
  std::string record;       // everything the run showed, step by step
  std::string final;        // the run's state and everything it showed, at its end
  Rows output;              // the panel's rows at the end (UTF-8, trailing empties dropped)
  std::vector<int> errors;  // the error codes in order
  std::string lastExtra;    // the extra text of the last error (UTF-8)
  int steps = 0;
};

// Runs a case as the event loop would: a step for "Старт", one for every posted
// cmNextStep and one for every Enter (in step mode, every step is an Enter).
// `batched` takes the steps the run posts to itself in batches (Steps), and
// records only the end.
Outcome RunCase(const Case& c, Engine engine, bool batched = false) {
  // The body supplies only the lines in between, without a line break at its end, since the one
  // before КОН is added here.
  const std::string text = Program("АЛГ т()\nНАЧ\n" + c.body + "\nКОН");
  RecordingScreen screen;
  // One entry answers one opened field, not one variable. With the entries "1", "2" and "3 4", the
  // first pass of ВВОД (a, t[i + 1]) opens two fields, while the second takes both values from
  // one, so the panel shows 1, 2, 3, then 3 4 and 7.
  for (const std::string& line : c.typed) screen.typed.push_back(Cp(line));
  RunState run(text, screen, c.stepMode);
  // The engine is chosen before the first step, so a whole run, declarations included, belongs to
  // one engine.
  run.UseEngine(engine);
  Outcome outcome;
  while (outcome.steps < c.stepLimit) {
    // Cleared before each round, so that the test below sees only what this round posted. A
    // cmNextStep left from an earlier round would keep a stopped run going.
    screen.pending = 0;
    if (batched) {
      // The batch gets only the steps still left, and the number it took is added to the count. A
      // case with a small limit thus stops after the same step as when it is run one step at a
      // time.
      outcome.steps +=
          static_cast<int>(run.Steps(static_cast<std::uint32_t>(c.stepLimit - outcome.steps)));
    } else {
      run.Step();
      ++outcome.steps;
    }
    // The run goes on in three situations: it asked for its next step, it is in step mode with
    // neither an error nor the end reached, or a field is open and a typed line is left for it. A
    // field with nothing left to type ends the run, as no Enter would ever come.
    const bool more = screen.pending == cmNextStep ||
                      (c.stepMode && run.ErrorCode == errNone && !run.Finished) ||
                      (screen.inputOpen && !screen.typed.empty());
    // The stops between batches fall at other places than single steps, so nothing is recorded
    // here; the state is read once, after the loop.
    if (batched) {
      if (!more) break;
      continue;
    }
    // Written before the loop can end, so the last step is in the record too. The redraw count is
    // part of it, which makes the engines agree on when they redraw as well as on what they show.
    outcome.record += "step " + std::to_string(outcome.steps) + " line " +
                      std::to_string(run.CurrentLinePos) + " next " +
                      std::to_string(run.NextLinePos) + " row " + std::to_string(run.OutputRow) +
                      " blocks " + std::to_string(run.BlockDepth) + " redraws " +
                      std::to_string(screen.redraws) + "\n";
    // The rows go in as the raw bytes of the panel, which is enough for comparing two runs with
    // each other.
    for (const OutputLine& line : run.OutputLines) outcome.record += "|" + std::string(line.View());
    outcome.record += "\n";
    if (!more) break;
  }
  // Built from the state after the last step, in the same way for single steps and batches, as
  // this is the text that the two ways of running are compared by.
  outcome.final = "line " + std::to_string(run.CurrentLinePos) + " next " +
                  std::to_string(run.NextLinePos) + " row " + std::to_string(run.OutputRow) +
                  " blocks " + std::to_string(run.BlockDepth) + "\n";
  for (const OutputLine& line : run.OutputLines) outcome.final += "|" + std::string(line.View());
  for (const auto& box : screen.errors) outcome.final += "error " + box.text + "\n";
  for (const auto& info : screen.infos) outcome.final += "info " + info + "\n";
  for (const auto& input : screen.inputs)
    outcome.final += "input " + std::to_string(input.row) + "\n";
  outcome.record += outcome.final;
  // The posted commands go into the record only. A batch takes by itself the steps that are
  // otherwise posted one by one, so its list of commands need not match.
  for (const auto command : screen.commands) outcome.record += std::to_string(command) + " ";
  // Converted to UTF-8 so that the rows can be compared with the literals in the table of cases.
  // Only empty rows at the end are dropped afterwards; an empty row between two others stays and
  // counts.
  for (const OutputLine& line : run.OutputLines)
    outcome.output.push_back(charset::Cp866ToUtf8(line.View()));
  while (!outcome.output.empty() && outcome.output.back().empty()) outcome.output.pop_back();
  outcome.errors = screen.ErrorCodes();
  // Stays empty when the run met no error, because back() needs at least one.
  if (!screen.errors.empty()) outcome.lastExtra = charset::Cp866ToUtf8(screen.errors.back().extra);
  return outcome;
}

// A body of `n` lines, each printing its number.
std::string CountedOutput(int n) {
  // The loop has no other output, so n above the panel's height must scroll it: 30 lines leave
  // those numbered 11 to 30.
  std::string body =
      "ЦЕЛ i\nДЛЯ i ОТ 1 ДО " + std::to_string(n) + "\nНЦ\nВЫВОД (\"строка \", i)\nКЦ";
  return body;
}

// A ВЫВОД line of `n` tokens (an even number): ВЫВОД ( 1 , 1 … ).
std::string LongOutputLine(int n) {
  // The shortest line, ВЫВОД ( 1 ), already has 4 tokens, and each ",1" adds 2. For n = 80 the
  // loop runs 38 times, giving 4 + 76 = 80 tokens and 39 ones in the output; 82 is the first even
  // count that is refused. An odd n would give one token fewer, and n below 4 still gives 4.
  std::string line = "ВЫВОД (1";
  for (int tokens = 4; tokens + 2 <= n; tokens += 2) line += ",1";
  return line + ")";
}

// The outcome written down by hand for a case. An empty lastExtra means that the extra text is not
// checked, not that it must be empty.
struct Expected {
  Rows output;
  std::vector<int> errors;
  std::string lastExtra = {};
};

// The cases aim at what a kept line must not freeze: which variable a name stands for, the element
// an index selects, the limit of a loop, the branch taken. With n = 6, a body that lowers n and a
// limit of n, the passes print 1 5, 2 4 and 3 3, and the loop ends since 4 is above the new limit
// 3; a limit kept from the first pass would give six passes.
TEST(Engines, AgreeWhereKeptFormsCouldGoWrong) {
  // Many expectations rest on narrow integers. An index keeps its low 8 bits: with i = 1, a[i +
  // 255] is a[0], and with i = 6 after the loop, a[i - 257] is a[5], which holds 4 * 10 + 4 = 44.
  // A loop up to 32767 does not end there, as its variable wraps to -32768, still below the limit;
  // the division by zero in the body stops it. Skipped lines are still read, so too many tokens or
  // an unknown character in them are errors.
  const struct {
    Case run;
    Expected expected;
  } cases[] = {
      {{"a declaration executed again in a loop",
        "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 3\nНЦ\nВЫВОД (i)\nЦЕЛ x\nКЦ"},
       {{"1", "2"}, {7}, "x"}},
      {{"a table declared again in a loop",
        "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 2\nНЦ\nЦЕЛ ТАБ t[1:3]\nt[i] := i\nКЦ"},
       {{}, {7}, "t"}},
      {{"a name used before its declaration has run",
        "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 2\nНЦ\nЕСЛИ i = 2\nТО\nВЫВОД (y + i)\nВСЕ\nЕСЛИ i = 1\nТО\nВЫВОД "
        "(y)\nВСЕ\nКЦ\nЦЕЛ y"},
       {{}, {6}, "y"}},
      {{"a name declared on a later pass, then used",
        "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 3\nНЦ\nЕСЛИ i = 2\nТО\nЦЕЛ Y\ny := 5\nВСЕ\nЕСЛИ i = 3\nТО\nВЫВОД (y "
        "* i)\nВСЕ\nКЦ"},
       {{"15"}, {}}},
      {{"a function's name declared as a variable on a later pass",
        "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 2\nНЦ\nЕСЛИ i = 2\nТО\nЦЕЛ abs\nВСЕ\nВЫВОД (abs(-3) + i)\nКЦ"},
       {{"4"}, {4}}},
      {{"a table element whose index changes between passes",
        "ЦЕЛ ТАБ a[1:5]\nЦЕЛ i, s\nДЛЯ i ОТ 1 ДО 5\nНЦ\na[i] := i * i\nКЦ\nДЛЯ i ОТ 1 ДО 5\nНЦ\n"
        "s := s + a[6 - i] * i\nВЫВОД (a[i], \" \", s)\nКЦ\nВЫВОД (a[i])"},
       {{"1 25", "4 57", "9 84", "16 100", "25 105"}, {15}}},
      {{"an element assigned past its table on a later pass",
        "ЦЕЛ ТАБ t[1:3]\nЦЕЛ i\nДЛЯ i ОТ 1 ДО 4\nНЦ\nt[i] := i * 2\nВЫВОД (t[i])\nКЦ"},
       {{"2", "4", "6"}, {15}}},
      {{"a two-index element read by a changing pair",
        "ЦЕЛ ТАБ t[0:2, 1:3]\nЦЕЛ i, j\nДЛЯ i ОТ 0 ДО 2\nНЦ\nДЛЯ j ОТ 1 ДО 3\nНЦ\nt[i, j] := i * "
        "10 + j\nКЦ\nКЦ\n"
        "ВЫВОД (t[2, 3], \" \", t[0, 1], \" \", t, \" \", t[1, 0])"},
       {{"23 1 "}, {15}}},
      {{"ДЛЯ evaluates its limit on every pass",
        "ЦЕЛ i, n\nn := 6\nДЛЯ i ОТ 1 ДО n\nНЦ\nn := n - 1\nВЫВОД (i, \" \", n)\nКЦ"},
       {{"1 5", "2 4", "3 3"}, {}}},
      {{"ДЛЯ evaluates its start on every pass",
        "ЦЕЛ i, d\nd := 1\nДЛЯ i ОТ 2 - d ДО 3\nНЦ\nВЫВОД (i)\nd := d + 2\nКЦ"},
       {{"1", "2", "3"}, {}}},
      {{"ДЛЯ whose start cannot be stored", "ЦЕЛ i\nДЛЯ i ОТ 2 / 1 ДО 3\nНЦ\nКЦ"}, {{}, {9}}},
      {{"ДЛЯ whose start fails only on a later pass",
        "ВЕЩ x, d\nd := 1\nДЛЯ x ОТ 2 / d ДО 3\nНЦ\nВЫВОД (x)\nd := 0\nКЦ"},
       {{"   2.00000"}, {14}}},
      {{"ДЛЯ whose limit leaves its table on a later pass",
        "ЦЕЛ ТАБ t[1:3]\nЦЕЛ i\nt[1] := 5\nt[2] := 5\nt[3] := 5\nДЛЯ i ОТ 1 ДО t[i]\nНЦ\nВЫВОД "
        "(i)\nКЦ"},
       {{"1", "2", "3"}, {15}}},
      {{"a literal built past the longest literal",
        "ЛИТ s\nСИМ c\nЦЕЛ i\nc := \"c\"\nДЛЯ i ОТ 1 ДО 130\nНЦ\ns := s + \"ab\"\ns := s + c\nКЦ\n"
        "ВЫВОД (длин(s))\ns := \"\"\ns := s + s\nВЫВОД (длин(s), c)"},
       {{"255", "0c"}, {}}},
      {{"a loop variable changed inside the loop",
        "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 20 ШАГ 1\nНЦ\ni := i * 2\nВЫВОД (i)\nКЦ\nВЫВОД (i)"},
       {{"2", "6", "14", "30", "31"}, {}}},
      {{"16-bit wrap in every integer operation",
        "ЦЕЛ a, b\na := 32767\nb := a + 1\nВЫВОД (b, \" \", b - 1, \" \", a * a, \" \", -b - b, \" "
        "\", 70000)\n"
        "ВЫВОД (300 * 300, \" \", -32768 - 1, \" \", b < a, \" \", a + 1 = b)\n"
        "ДЛЯ a ОТ 32766 ДО 32767\nНЦ\nВЫВОД (a)\nЕСЛИ a < 0\nТО\nb := 1 / 0\nВСЕ\nКЦ"},
       {{"-32768 32767 1 0 4464", "24464 32767 Истина Истина", "32766", "32767", "-32768"}, {14}}},
      {{"operands that are a constant or a simple name, with a wrap and a zero divisor",
        "ЦЕЛ i, k\nВЕЩ x, z\nk := 30000\nz := 4.0\nДЛЯ i ОТ 1 ДО 6\nНЦ\nk := k + 1000\n"
        "ЕСЛИ k < i\nТО\nВЫВОД (\"w\", k)\nВСЕ\nx := 2.5 / z\nЕСЛИ x >= 1.5\nТО\nВЫВОД (x)\nВСЕ\n"
        "z := z - 1.0\nКЦ"},
       {{"w-32536", "w-31536", "   2.50000", "w-30536"}, {14}}},
      {{"ВВОД suspended and resumed",
        "ЦЕЛ i, a\nЦЕЛ ТАБ t[1:3]\nДЛЯ i ОТ 1 ДО 2\nНЦ\nВВОД (a, t[i + 1])\nВЫВОД (a + t[i + "
        "1])\nКЦ",
        {"1", "2", "3 4"}},
       {{"1", "2", "3", "3 4", "7"}, {}}},
      {{"step mode shows assignments and conditions",
        "ЦЕЛ x\nДЛЯ x ОТ 1 ДО 2\nНЦ\nx := x + 10\nЕСЛИ x > 11\nТО\nВЫВОД (\"да\")\nВСЕ\nКЦ\nx := 7",
        {},
        true},
       {{"x←7"}, {}}},
      {{"the panel scrolls in run mode", CountedOutput(30)},
       {[] {
          // Thirty printed lines do not fit, and the first ten have scrolled away, leaving twenty.
          Rows rows;
          for (int k = 11; k <= 30; ++k) rows.push_back("строка " + std::to_string(k));
          return rows;
        }(),
        {}}},
      {{"an error on the 1000th pass",
        "ЦЕЛ i\nВЕЩ x\nДЛЯ i ОТ 1 ДО 2000\nНЦ\nx := 10 / (1000 - i)\nКЦ\nВЫВОД (x)"},
       {{}, {14}}},
      {{"a line of too many tokens", "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 2\nНЦ\n" + LongOutputLine(82) + "\nКЦ"},
       {{}, {18}}},
      {{"a line of exactly as many tokens as allowed, run twice",
        "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 2\nНЦ\n" + LongOutputLine(80) + "\nКЦ"},
       {{std::string(39, '1'), std::string(39, '1')}, {}}},
      {{"a skipped line of too many tokens",
        "ЦЕЛ i\nЕСЛИ i = 1\nТО\n" + LongOutputLine(82) + "\nВСЕ"},
       {{}, {18}}},
      {{"an unknown character in a skipped loop body", "ЦЕЛ i\nПОКА i > 0\nНЦ\ni := i $ 1\nКЦ"},
       {{}, {1}, "$"}},
      {{"the step limit stops both engines at the same step",
        "ЦЕЛ i\nПОКА i >= 0\nНЦ\ni := i + 1\nЕСЛИ i = 5\nТО\nВЫВОД (i)\nИНАЧЕ\nВСЕ\nКЦ",
        {},
        false,
        777},
       {{"5"}, {}}},
      {{"passes that take other branches, stop inside nested ones and go on",
        "ЦЕЛ i, k, s\nДЛЯ i ОТ 1 ДО 12\nНЦ\nk := k + 1\nЕСЛИ k = 3\nТО\nk := 0\nЕСЛИ i > 6\nТО\n"
        "ВЫВОД (i)\nИНАЧЕ\ns := s + i\nВСЕ\nИНАЧЕ\nЕСЛИ k = 1\nТО\ns := s + 100\nВСЕ\nВСЕ\nКЦ\n"
        "ВЫВОД (s)"},
       {{"9", "12", "409"}, {}}},
      {{"indices shifted by constants, and wrapped past 255",
        "ЦЕЛ ТАБ a[0:6]\nЦЕЛ ТАБ t[0:6, 0:6]\nЦЕЛ i\nДЛЯ i ОТ 1 ДО 5\nНЦ\na[i - 1] := i\n"
        "a[1 + i] := a[i - 1] * 10 + a[i + 255]\nt[i - 1, i + 1] := i\nКЦ\n"
        "ВЫВОД (a[0], \" \", a[4], \" \", a[6], \" \", a[i - 257], \" \", t[0, 2], t[i - 2, i])"},
       {{"1 5 55 44 15"}, {}}},
      {{"relations of names, constants and elements, one of them at an element's index",
        "ЦЕЛ ТАБ a[1:5]\nЦЕЛ i\nЛИТ s\nДЛЯ i ОТ 1 ДО 5\nНЦ\na[i] := 6 - i\nКЦ\nДЛЯ i ОТ 1 ДО "
        "5\nНЦ\n"
        "s := \"\"\nЕСЛИ a[a[i]] <= i\nТО\ns := s + \"a\"\nВСЕ\nЕСЛИ 3 <> a[i]\nТО\ns := s + "
        "\"b\"\n"
        "ВСЕ\nЕСЛИ a[i - 1 + 1] >= a[6 - i]\nТО\ns := s + \"c\"\nВСЕ\nЕСЛИ i = a[i]\nТО\n"
        "s := s + \"d\"\nВСЕ\nЕСЛИ a[i] < 4\nТО\ns := s + \"e\"\nВСЕ\nЕСЛИ a[i] > i\nТО\n"
        "s := s + \"f\"\nВСЕ\nЕСЛИ a[i] <= 3\nТО\ns := s + \"g\"\nВСЕ\nВЫВОД (s)\nКЦ\n"
        "ЕСЛИ a[i] > 0\nТО\nВСЕ"},
       {{"abcf", "abcf", "acdeg", "abeg", "abeg"}, {15}}},
      {{"a ВЫВОД of every kind of value whose last argument fails on a later pass",
        "ЦЕЛ ТАБ a[1:3]\nЦЕЛ i\nВЕЩ x\nСИМ c\nЛИТ s\nc := \"c\"\ns := \"s\"\nДЛЯ i ОТ 1 ДО 4\nНЦ\n"
        "x := i / 2\nВЫВОД (\"x\", i, \" \", c, s, x, i > 2, \" \", a[i])\nКЦ"},
       {{"x1 cs   0.50000Ложь 0", "x2 cs   1.00000Ложь 0", "x3 cs   1.50000Истина 0",
         "x4 cs   2.00000Истина "},
        {15}}},
      {{"integers of two terms, elements among them, stored with their wrap",
        "ЦЕЛ ТАБ t[1:3]\nЦЕЛ a, b, c, i\na := 300\nt[2] := 200\nДЛЯ i ОТ 1 ДО 2\nНЦ\n"
        "b := a * t[i + 1]\nc := t[i + 1] - a\nt[i] := b - c\nКЦ\n"
        "ВЫВОД (b, \" \", c, \" \", t[1], \" \", t[2])"},
       {{"0 -300 -5436 300"}, {}}},
      {{"a pass stops in a branch the pass before left by its other branch",
        "ЦЕЛ i, k\nДЛЯ i ОТ 1 ДО 4\nНЦ\nk := 1 - k\nЕСЛИ k = 1\nТО\nВЫВОД (i)\nИНАЧЕ\nk := k\n"
        "ВСЕ\nКЦ"},
       {{"1", "3"}, {}}},
      {{"an element leaves its table inside nested branches on a late pass",
        "ЦЕЛ ТАБ t[1:40]\nЦЕЛ i\nДЛЯ i ОТ 1 ДО 60\nНЦ\nЕСЛИ i > 30\nТО\nЕСЛИ i > 35\nТО\n"
        "t[i + 5] := i\nВСЕ\nИНАЧЕ\nt[i - 1 + 1] := i\nВСЕ\nКЦ"},
       {{}, {15}}},
  };
  // The checks are EXPECT, not ASSERT, so a failing case does not hide the ones after it; the name
  // printed with each failure tells which case it was.
  for (const auto& c : cases) {
    const Outcome compiled = RunCase(c.run, Engine::Compiled);
    const Outcome reference = RunCase(c.run, Engine::Reference);
    // The strictest comparison: a difference in any recorded step fails here, even when both runs
    // end in the same state.
    EXPECT_EQ(compiled.record, reference.record) << c.run.name;
    EXPECT_EQ(compiled.steps, reference.steps) << c.run.name;
    // Run mode in batches, where the compiled engine runs its fast lines.
    const Outcome batched = RunCase(c.run, Engine::Compiled, true);
    // Compared with the reference run made in single steps, so this checks the batching and the
    // engine together.
    EXPECT_EQ(batched.final, reference.final) << c.run.name;
    EXPECT_EQ(batched.steps, reference.steps) << c.run.name;
    // The written outcome is checked on the reference run only. The comparisons above tie the
    // other two runs to it; without this check, both engines could be wrong in the same way and
    // still agree.
    EXPECT_EQ(reference.output, c.expected.output) << c.run.name;
    EXPECT_EQ(reference.errors, c.expected.errors) << c.run.name;
    if (!c.expected.lastExtra.empty()) {
      EXPECT_EQ(reference.lastExtra, c.expected.lastExtra) << c.run.name;
    }
  }
}

}  // namespace
}  // namespace interp

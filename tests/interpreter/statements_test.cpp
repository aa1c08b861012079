/*
 * Runs small programs in the interpreted language and compares the error codes, output rows and
 * final state with the expected ones. Runner wraps a body in its АЛГ, НАЧ and КОН lines, owns the
 * text, the recording screen and the run, and either drives the run to its end or takes one step
 * at a time. Errors, input fields and posted commands are read back from the screen, while
 * variables, block depth and output rows come from the run. Tables of cases cover statements,
 * calls and failures; separate tests follow step mode, random programs and input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/utf8.h"
#include "interpreter/run_state.h"
#include "interpreter/statements.h"
#include "tests/interpreter/recording_screen.h"

namespace interp {
namespace {

using testing::Cp;
using testing::Program;
using testing::RecordingScreen;
using testing::RunSteps;

// One run of a program (UTF-8 lines), with typed lines (UTF-8) for its input fields.
class Runner {
 public:
  // The wrapper puts АЛГ on text row 0 and НАЧ on row 1, so the first body line is row 2 and the
  // third step. Members are initialised in the order they are declared, so text_ and screen_ must
  // stay above run_, which is built from them.
  explicit Runner(const std::string& body, std::vector<std::string> typed = {},
                  bool stepMode = false)
      : text_(Program(("АЛГ т()\nНАЧ\n" + body + "\nКОН").c_str())),
        run_(text_, screen_, stepMode) {
    // The screen points back at this object's own run_, so a copied or moved Runner would leave
    // its screen tied to the old run.
    screen_.run = &run_;
    for (const auto& line : typed) screen_.typed.push_back(Cp(line));
  }

  // Runs to the end, answering every input field with the next typed line.
  Runner& ToEnd(int limit = 100000) {
    // Each round runs until RunSteps returns, and another round follows only while a field is open
    // and typed lines remain. The limit bounds the rounds and is also handed to RunSteps, so a
    // program that loops forever still comes back to the test.
    while (limit-- > 0) {
      RunSteps(run_, screen_, limit);
      if (!screen_.inputOpen || screen_.typed.empty()) break;
    }
    return *this;
  }
  // Takes one step (step mode, or Enter in an input field).
  Runner& Step() {
    run_.Step();
    return *this;
  }

  // The output rows in use, as UTF-8, without trailing empty rows.
  std::vector<std::string> Output() const {
    // Only empty rows at the end are dropped. Empty rows above a filled one stay, so an index in
    // the result is still a row number of the panel.
    std::vector<std::string> rows;
    for (const OutputLine& line : run_.OutputLines)
      rows.push_back(charset::Cp866ToUtf8(line.View()));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }
  std::vector<int> Errors() const { return screen_.ErrorCodes(); }
  std::string LastErrorExtra() const {
    return screen_.errors.empty() ? "" : charset::Cp866ToUtf8(screen_.errors.back().extra);
  }
  // A simple variable is looked up with both indices 0. A failed lookup gives -99999 and also
  // reports an error to the screen, so compare Errors() before asking for a name that may be
  // missing.
  int Integer(const char* name, int i1 = 0, int i2 = 0) {
    const Variable* v =
        FindElement(run_, Cp(name), static_cast<std::uint8_t>(i1), static_cast<std::uint8_t>(i2));
    return v ? v->Storage.Integer : -99999;
  }
  // The run counts as completed when exactly one information message was shown; a second one would
  // make this false as well.
  bool Completed() const { return screen_.infos.size() == 1; }

  RecordingScreen& Screen() { return screen_; }
  RunState& State() { return run_; }

 private:
  std::string text_;
  RecordingScreen screen_;
  RunState run_;
};

using Rows = std::vector<std::string>;

// Every case here must finish without errors. The loop cases also fix the counter's value
// afterwards: 1 to 3 leaves 4, and 1 to 5 by 2 prints 1, 3, 5 and leaves 7. A loop without a pass
// leaves the start value, so 5 to 1 prints 5, even with a step of -1.
TEST(Statements, ProgramsGiveTheirOutput) {
  const struct {
    const char* name;
    const char* body;
    // One entry per panel row. In the second case the unassigned t[1, 1] prints as 0, giving
    // "5-0", and ВЫВОД () still uses up a row, hence the empty string before "1".
    Rows output;
  } cases[] = {
      {"assignment and output", "ЦЕЛ a, b\na := 2\nb := a * 3 + 1\nВЫВОД (a, \" \", b)", {"2 7"}},
      {"output arguments",
       "ЦЕЛ ТАБ t[1:2, 1:2]\nt[1, 2] := 5\nВЫВОД (t[1, 2], \"-\", t[1, 1])\nВЫВОД ()\nВЫВОД (1)",
       {"5-0", "", "1"}},
      {"if true with else",
       "ЦЕЛ x\nx := 1\nЕСЛИ x > 0\nТО\nВЫВОД (\"да\")\nИНАЧЕ\nВЫВОД (\"нет\")\nВСЕ\nВЫВОД "
       "(\"после\")",
       {"да", "после"}},
      {"if false with else",
       "ЦЕЛ x\nЕСЛИ x > 0\nТО\nВЫВОД (\"да\")\nИНАЧЕ\nВЫВОД (\"нет\")\nВСЕ",
       {"нет"}},
      {"if false without else",
       "ЦЕЛ x\nЕСЛИ x > 0\nТО\nВЫВОД (\"да\")\nВСЕ\nВЫВОД (\"после\")",
       {"после"}},
      {"skipped branch holds whole structures",
       "ЦЕЛ x\nЕСЛИ x > 0\nТО\nЕСЛИ x > 1\nТО\nВСЕ\nПОКА x < 0\nКЦ\nВЫБОР\nПРИ x = 1:\nВСЕ\n"
       "ПОВТОРИТЬ\nДО x = 0\nИНАЧЕ\nВЫВОД (\"иначе\")\nВСЕ",
       {"иначе"}},
      {"else without ТО runs both branches",
       "ЦЕЛ x\nЕСЛИ x = 0\nВЫВОД (1)\nИНАЧЕ\nВЫВОД (2)\nВСЕ",
       {"1", "2"}},
      {"choice takes the first true branch",
       "ЦЕЛ x\nx := 2\nВЫБОР\nПРИ x = 1:\nВЫВОД (1)\nПРИ x = 2:\nВЫВОД (2)\nПРИ x > 0:\nВЫВОД "
       "(3)\nИНАЧЕ\nВЫВОД (4)\nВСЕ\nВЫВОД (5)",
       {"2", "5"}},
      {"choice falls to else", "ЦЕЛ x\nВЫБОР\nПРИ x = 1:\nВЫВОД (1)\nИНАЧЕ\nВЫВОД (4)\nВСЕ", {"4"}},
      {"choice without a match", "ЦЕЛ x\nВЫБОР\nПРИ x = 1:\nВЫВОД (1)\nВСЕ\nВЫВОД (5)", {"5"}},
      {"while",
       "ЦЕЛ i\nПОКА i < 3\nНЦ\nВЫВОД (i)\ni := i + 1\nКЦ\nВЫВОД (\"конец\")",
       {"0", "1", "2", "конец"}},
      {"while false at first", "ЦЕЛ i\nПОКА i > 0\nВЫВОД (i)\nКЦ\nВЫВОД (i)", {"0"}},
      {"for", "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 3\nВЫВОД (i)\nКЦ\nВЫВОД (i)", {"1", "2", "3", "4"}},
      {"for with step",
       "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 5 ШАГ 2\nВЫВОД (i)\nКЦ\nВЫВОД (i)",
       {"1", "3", "5", "7"}},
      {"for without a pass", "ЦЕЛ i\nДЛЯ i ОТ 5 ДО 1\nВЫВОД (i)\nКЦ\nВЫВОД (i)", {"5"}},
      {"for down without a pass", "ЦЕЛ i\nДЛЯ i ОТ 5 ДО 1 ШАГ -1\nВЫВОД (i)\nКЦ\nВЫВОД (i)", {"5"}},
      {"for over a table element",
       "ЦЕЛ ТАБ t[1:2]\nДЛЯ t[2] ОТ 1 ДО 2\nВЫВОД (t[2])\nКЦ",
       {"1", "2"}},
      {"nested for",
       "ЦЕЛ i, j\nДЛЯ i ОТ 1 ДО 2\nДЛЯ j ОТ i ДО 2\nВЫВОД (i, j)\nКЦ\nКЦ",
       {"11", "12", "22"}},
      {"repeat", "ЦЕЛ i\nПОВТОРИТЬ\ni := i + 1\nВЫВОД (i)\nДО i >= 2", {"1", "2"}},
      {"repeat runs once", "ЦЕЛ i\nПОВТОРИТЬ\nВЫВОД (i)\nДО i = 0", {"0"}},
      {"КОН ends the run", "ВЫВОД (1)\nКОН\nВЫВОД (2)", {"1"}},
  };
  for (const auto& c : cases) {
    Runner runner(c.body);
    runner.ToEnd();
    EXPECT_EQ(runner.Errors(), std::vector<int>{}) << c.name;
    EXPECT_EQ(runner.Output(), c.output) << c.name;
    EXPECT_TRUE(runner.Completed()) << c.name;
    // Depth 0 shows that each structure was taken off the block stack, including those left early
    // through a choice or passed over in a false branch.
    EXPECT_EQ(runner.State().BlockDepth, 0) << c.name;
  }
}

// These cases are about how a line is read before it runs: where a comment begins, which commas
// separate arguments, and when a word is a name or a function. For example, ВЫВОД (div(7, 2), " ",
// mod(7, 2), abs(-1)) has four arguments, not six, and prints 3, a blank, 1 and 1 as "3 11".
TEST(Statements, CommentsTabsCallsAndFullConditions) {
  const struct {
    const char* name;
    const char* body;
    Rows output;
  } cases[] = {
      {"comments",
       "| начало\nЦЕЛ a | описание\na := 1 |a := 2\n   |\nВЫВОД (a, \"|\") | вывод",
       {"1|"}},
      {"a comment line is empty for the skip",
       "ЦЕЛ x\nЕСЛИ x > 0\n| ВСЕ\nТО\nЕСЛИ x > 1 | ВСЕ\nТО\nВСЕ\nВЫВОД (1)\nВСЕ | конец\nВЫВОД (2)",
       {"2"}},
      {"tabs are blanks",
       "\tЦЕЛ\ta\n\ta\t:=\t5\t\n\tВЫВОД(a, \"\t\")",
       {"5○"}},  // in a literal a tab stays
      {"ё is a letter of its own", "ЦЕЛ ёж, еж\nЁЖ := 1\nеж := 2\nВЫВОД (ёж, еж)", {"12"}},
      {"while with И and НЕ", "ЦЕЛ i\nПОКА i < 10 И НЕ i = 3\ni := i + 1\nКЦ\nВЫВОД (i)", {"3"}},
      {"until a character",
       "СИМ c\nЦЕЛ n\nПОВТОРИТЬ\nn := n + 1\nc := \"a\"\nЕСЛИ n = 3\nТО\nc := \".\"\n"
       "ВСЕ\nДО c = \".\" ИЛИ n > 9\nВЫВОД (n)",
       {"3"}},
      {"when with literals and И",
       "ЛИТ t\nt := \"да\"\nВЫБОР\nПРИ t = \"нет\":\nВЫВОД (1)\nПРИ t = \"да\" И НЕ t = "
       "\"нет\":\nВЫВОД (2)\nВСЕ",
       {"2"}},
      {"if with НЕ", "ЦЕЛ x\nЕСЛИ НЕ x > 0\nТО\nВЫВОД (1)\nВСЕ", {"1"}},
      {"commas inside calls", "ВЫВОД (div(7, 2), \" \", mod(7, 2), abs(-1))", {"3 11"}},
      {"a call in a target index", "ЦЕЛ ТАБ t[1:3]\nt[mod(5, 3)] := 7\nВЫВОД (t[2])", {"7"}},
      {"a call in a step", "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 5 ШАГ div(4, 2)\nВЫВОД (i)\nКЦ", {"1", "3", "5"}},
      {"a step cut at its comma", "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 2 ШАГ 1, 5\nВЫВОД (i)\nКЦ", {"1", "2"}},
      {"a call in an input index", "ЦЕЛ ТАБ t[1:3]\nВВОД (t[mod(5, 3)])\nВЫВОД (t[2])", {"4", "4"}},
      {"a declared name keeps its meaning",
       "ЦЕЛ abs, Mod\nabs := 4\nmod := abs + 1\nВЫВОД (abs, MOD)",
       {"45"}},
      {"НЕ passed over outside conditions",
       "ЦЕЛ i\nЦЕЛ ТАБ t[1:3]\nt[НЕ 2] := 5\nДЛЯ i ОТ 1 ДО 2 НЕ\nКЦ\nВЫВОД (t[2], i)",
       {"53"}},
      {"digit sum",
       "ЦЕЛ n, s\nn := 1234\nПОКА n > 0\ns := s + mod(n, 10)\nn := div(n, 10)\nКЦ\nВЫВОД (s)",
       {"10"}},
  };
  for (const auto& c : cases) {
    // The typed "4" is there for the one case with a ВВОД, whose index mod(5, 3) selects t[2]. The
    // typed line takes a row of its own before the printed value, so that case expects "4" twice.
    Runner runner(c.body, {"4"});
    runner.ToEnd();
    EXPECT_EQ(runner.Errors(), std::vector<int>{}) << c.name;
    EXPECT_EQ(runner.Output(), c.output) << c.name;
    EXPECT_TRUE(runner.Completed()) << c.name;
  }
}

// Each body fails with a single code and must not complete. Output is not compared, because a case
// may print before it fails: div(6, 2 - i) gives 3 for i = 0 and 6 for i = 1, and fails with 14
// when i = 2 makes the divisor 0.
TEST(Statements, BadCallsInStatements) {
  const struct {
    const char* name;
    const char* body;
    std::vector<int> codes;
  } cases[] = {
      {"a declared name is no function", "ЦЕЛ sqrt\nВЫВОД (sqrt(4))", {4}},
      {"a function name without a call", "ВЫВОД (sqrt)", {6}},
      {"a real for div", "ЦЕЛ n\nn := div(7.5, 2)", {9}},
      {"a function's real into an integer", "ЦЕЛ n\nn := sqrt(4)", {9}},
      {"wrong count in a condition", "ЕСЛИ mod(4) = 0\nТО\nВСЕ", {9}},
      {"НЕ in an assignment", "ЛОГ b\nb := НЕ b", {4}},
      {"И in an output", "ВЫВОД (1 > 0 И 2 > 1)", {5}},
      {"zero divisor in a loop", "ЦЕЛ i\nДЛЯ i ОТ 0 ДО 3\nВЫВОД (div(6, 2 - i))\nКЦ", {14}},
  };
  for (const auto& c : cases) {
    Runner runner(c.body);
    runner.ToEnd();
    EXPECT_EQ(runner.Errors(), c.codes) << c.name;
    EXPECT_FALSE(runner.Completed()) << c.name;
  }
}

// The skip past a false branch counts the structures it passes as deep as they
// nest, so 300 nested ЕСЛИ are passed over whole.
TEST(Statements, DeeplyNestedSkippedBranchesArePassedWhole) {
  // n starts at 0, so the outer condition is false and everything up to its own ВСЕ must be
  // skipped. If the depth were miscounted, an inner ВСЕ would end the skip too soon and n := 2
  // would run, printing 2 instead of 0. Entering 300 blocks is impossible anyway, since a run
  // holds 16.
  std::string body = "ЦЕЛ n\nЕСЛИ n > 0\nТО\n";
  for (int k = 0; k < 300; ++k) body += "ЕСЛИ n > 0\nТО\n";
  body += "n := 1\n";
  for (int k = 0; k < 300; ++k) body += "ВСЕ\n";
  body += "n := 2\nВСЕ\nВЫВОД (n)";
  Runner runner(body);
  runner.ToEnd();
  EXPECT_EQ(runner.Errors(), std::vector<int>{});
  EXPECT_EQ(runner.Output(), Rows{"0"});
  EXPECT_TRUE(runner.Completed());
}

// Each case pairs the codes with the rows printed up to the failure. A loop shows when a check
// happens: a literal limit is refused before the first pass, while a step of 0.5 on an integer is
// refused after it, so that case still prints 1.
TEST(Statements, ErrorsStopTheRun) {
  const struct {
    const char* name;
    const char* body;
    // The codes are compared in the order they were reported and with repeats. ВЫВОД (1, нет, 2,
    // нет2) gives 6 twice, once for each unknown name, and prints nothing.
    std::vector<int> codes;
    Rows output;
  } cases[] = {
      {"КОН inside a block", "ЦЕЛ x\nЕСЛИ x = 0\nТО\nКОН", {3}, {}},
      {"КЦ without a block", "КЦ", {11}, {}},
      {"ВСЕ without a block", "ВСЕ", {11}, {}},
      {"ТО without a block", "ТО", {11}, {}},
      {"ИНАЧЕ without a block", "ИНАЧЕ", {11}, {}},
      {"ПРИ without a block", "ЦЕЛ x\nПРИ x = 1:", {11}, {}},
      {"ДО without a block", "ЦЕЛ x\nДО x = 1", {11}, {}},
      {"КЦ closing a ПОВТОРИТЬ", "ПОВТОРИТЬ\nКЦ", {11}, {}},
      {"output of an undeclared name", "ВЫВОД (1, нет, 2, нет2)", {6, 6}, {}},
      {"real into integer", "ЦЕЛ a\na := 7 / 2", {9}, {}},
      {"literal into character", "СИМ c\nc := \"ab\"", {9}, {}},
      {"condition not logical", "ЦЕЛ x\nЕСЛИ x + 1\nТО\nВСЕ", {9}, {}},
      {"index outside the bounds", "ЦЕЛ ТАБ t[1:3]\nt[4] := 1", {15}, {}},
      {"real index", "ЦЕЛ ТАБ t[1:3]\nt[1.5] := 1", {9}, {}},
      {"for over a literal", "ЛИТ s, a, b\nДЛЯ s ОТ a ДО b\nКЦ", {9}, {}},
      {"for with a real step on an integer",
       "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 3 ШАГ 0.5\nВЫВОД (i)\nКЦ",
       {9},
       {"1"}},
      {"for with a literal limit", "ЦЕЛ i\nЛИТ e\nДЛЯ i ОТ 1 ДО e\nКЦ", {9}, {}},
      {"input of a logical", "ЛОГ l\nВВОД (l)", {9}, {}},
      {"missing КЦ of a finished while", "ЦЕЛ i\nПОКА i > 0\nВЫВОД (i)", {3}, {}},
      {"missing КЦ of a finished for", "ЦЕЛ i\nДЛЯ i ОТ 2 ДО 1\nВЫВОД (i)", {3}, {}},
      {"output goes on past a failed argument", "ВЫВОД (1, 1 / 0, 2)", {14}, {"1"}},
      // The skip reports the character, and the step that ИНАЧЕ takes within its
      // own reads the ВСЕ line again and reports it once more.
      {"bad character on the ВСЕ an ИНАЧЕ skips to",
       "ЦЕЛ x\nЕСЛИ x = 0\nТО\nИНАЧЕ\nВСЕ ;",
       {1, 1},
       {}},
  };
  for (const auto& c : cases) {
    Runner runner(c.body);
    runner.ToEnd();
    EXPECT_EQ(runner.Errors(), c.codes) << c.name;
    EXPECT_EQ(runner.Output(), c.output) << c.name;
    EXPECT_FALSE(runner.Completed()) << c.name;
  }
}

// An unknown name stops ВВОД and ВЫВОД before their targets and arguments, but
// the rows are handled as for any ВВОД or ВЫВОД: the panel makes room, step mode
// clears the line beside the statement and ВЫВОД moves on to the next row.
TEST(Statements, UnknownNamesStillMoveTheOutputRows) {
  // Twenty printed lines fill rows 0 to 19 and leave OutputRow at 20, so the ВВОД that follows has
  // to scroll before it has a row.
  std::string full;
  for (int k = 1; k <= 20; ++k) full += "ВЫВОД (" + std::to_string(k) + ")\n";
  const struct {
    const char* name;
    std::string body;
    bool stepMode;
    // Used in step mode only. The 5 steps are АЛГ, НАЧ, ЦЕЛ, x := 5 and the failing ВЫВОД.
    int steps;
    Rows output;
    // In run mode this is the next free row: 2 after two ВЫВОД, the failed one included. In step
    // mode it is the statement's own text row, 4. After the scroll it is 19, the bottom row.
    int row;
  } cases[] = {
      {"output in run mode", "ВЫВОД (1)\nВЫВОД (нет)", false, 0, {"1"}, 2},
      {"output in step mode", "ЦЕЛ x\nx := 5\nВЫВОД (нет)", true, 5, {""}, 4},
      {"input scrolls a full panel", full + "ВВОД (нет)", false, 0, {"2"}, 19},
  };
  for (const auto& c : cases) {
    Runner runner(c.body, {}, c.stepMode);
    if (c.stepMode)
      for (int k = 0; k < c.steps; ++k) runner.Step();
    else
      runner.ToEnd();
    EXPECT_EQ(runner.Errors(), std::vector<int>{6}) << c.name;
    const Rows output = runner.Output();
    // Only the first row is compared, and the min keeps the range valid when there is no output at
    // all. The step mode case expects "" because rows 0 to 2 are empty above "x←5" in row 3.
    EXPECT_EQ(Rows(output.begin(), output.begin() + std::min<std::size_t>(output.size(), 1)),
              c.output)
        << c.name;
    EXPECT_EQ(runner.State().OutputRow, c.row) << c.name;
  }
}

// Evaluation goes on after the first unknown name, so both are reported. The last error carries
// гамма in the lower case of the source, although lookups ignore case.
TEST(Statements, UndeclaredNamesAreReportedAsWritten) {
  Runner runner("ЦЕЛ a\na := Бета + гамма");
  runner.ToEnd();
  EXPECT_EQ(runner.Errors(), (std::vector<int>{6, 6}));
  EXPECT_EQ(runner.LastErrorExtra(), "гамма");
}

// Sixteen blocks can be open at once. The 17th ПОВТОРИТЬ is reported and not added, so the depth
// stays at 16.
TEST(Statements, SeventeenNestedBlocksAreReported) {
  std::string body = "ЦЕЛ i";
  for (int k = 0; k < 17; ++k) body += "\nПОВТОРИТЬ";
  Runner runner(body);
  runner.ToEnd();
  EXPECT_EQ(runner.Errors(), std::vector<int>{17});
  EXPECT_EQ(runner.State().BlockDepth, 16);
}

TEST(Statements, ElseEndingABranchRunsВсеInTheSameStep) {
  Runner runner("ЦЕЛ x\nЕСЛИ x = 0\nТО\nx := 1\nИНАЧЕ\nx := 2\nВСЕ\nx := 3");
  RecordingScreen& screen = runner.Screen();
  // The seven steps are АЛГ, НАЧ, ЦЕЛ, ЕСЛИ, ТО, x := 1 and ИНАЧЕ.
  for (int k = 0; k < 7; ++k) runner.Step();  // up to the ИНАЧЕ line
  EXPECT_EQ(runner.State().BlockDepth, 0);    // the ВСЕ has closed both blocks
  EXPECT_EQ(runner.Integer("x"), 1);
  // The nested step and the step of ИНАЧЕ each posted the next step.
  ASSERT_GE(screen.commands.size(), 2u);
  EXPECT_EQ(screen.commands[screen.commands.size() - 1], cmNextStep);
  EXPECT_EQ(screen.commands[screen.commands.size() - 2], cmNextStep);
  // The run goes on from where the single steps left it. x := 2 has been passed over, so the next
  // assignment to run is x := 3.
  runner.ToEnd();
  EXPECT_EQ(runner.Integer("x"), 3);
  EXPECT_TRUE(runner.Completed());
}

// Step mode writes beside the line that prints: rows 3, 4 and 7 of the text.
TEST(Statements, StepModeShowsAssignmentsAndConditions) {
  Runner runner("ЦЕЛ x\nx := 5\nЕСЛИ x > 0\nТО\nВСЕ\nЕСЛИ x<0\nВСЕ", {}, true);
  // The fourth step runs x := 5 on text row 3, and its note appears in output row 3. A condition
  // is shown without its blanks, so x > 0 becomes "x>0 ? Да" in row 4.
  for (int k = 0; k < 4; ++k) runner.Step();
  EXPECT_EQ(runner.Output(), (Rows{"", "", "", "x←5"}));
  runner.Step();
  EXPECT_EQ(runner.Output(), (Rows{"", "", "", "x←5", "x>0 ? Да"}));
  for (int k = 0; k < 3; ++k) runner.Step();
  EXPECT_EQ(runner.Output(), (Rows{"", "", "", "x←5", "x>0 ? Да", "", "", "x<0 ? Нет"}));
  EXPECT_EQ(runner.State().OutputRow, 7);
  // In step mode the run posts no command for the next step; the caller decides when to take it.
  EXPECT_TRUE(runner.Screen().commands.empty());
}

// A line that runs again writes its own row anew; lines below the panel's last
// row scroll the panel and the output with it, one row per line moved.
TEST(Statements, StepModeOutputFollowsTheSourceRows) {
  std::string body = "ЦЕЛ i\nДЛЯ i ОТ 1 ДО 2\nВЫВОД (i)\nКЦ";
  // The 20 line ends put ВЫВОД (9) on text row 25 and КОН on row 26, below the panel, so reaching
  // them must scroll.
  for (int k = 0; k < 20; ++k) body += "\n";
  Runner runner(body + "ВЫВОД (9)", {}, true);
  // Position 53 is the start of the line after КЦ: the six lines before it hold 7 + 3 + 5 + 15 + 9
  // + 2 = 41 characters, and their two-character line ends add 12. Changing the wrapper or the
  // loop lines changes this number. The counter is shared by both loops and stops them if the run
  // gets stuck.
  int steps = 0;
  while (runner.State().CurrentLinePos < 53 && steps++ < 20) runner.Step();  // past КЦ
  // Both passes print on text row 4, so the 2 has replaced the 1 and no second row is used.
  EXPECT_EQ(runner.Output(), (Rows{"", "", "", "", "2"}));
  while (!runner.Completed() && steps++ < 100) runner.Step();
  // КОН stands on the bottom row, the ВЫВОД above it; "2" has scrolled away.
  const Rows output = runner.Output();
  ASSERT_EQ(output.size(), static_cast<std::size_t>(kDefaultViewHeight - 1));
  EXPECT_EQ(output.back(), "9");
  EXPECT_EQ(runner.State().OutputRow, kDefaultViewHeight - 1);
}

// Random sequences of statement lines, well formed or not: every run ends or
// keeps stepping without leaving its capacities (the sanitizer build checks it).
TEST(Statements, RandomStructuresStayWithinTheRun) {
  const char* pool[] = {
      "ЕСЛИ a > 0",
      "ТО",
      "ИНАЧЕ",
      "ВСЕ",
      "ПОКА a < 3",
      "НЦ",
      "КЦ",
      "ДЛЯ i ОТ 1 ДО 3",
      "ПОВТОРИТЬ",
      "ДО a > 2",
      "ВЫБОР",
      "ПРИ a = 1:",
      "a := a + 1",
      "ВВОД (a, t[a])",
      "ВЫВОД (a, t[i])",
      "КОН",
      "",
      "t[i] := a * 300",
      "ЦЕЛ b",
      "ДЛЯ t[a] ОТ a ДО 1 ШАГ -1",
  };
  // The fixed seed makes every execution produce the same 300 programs, so a failing round can be
  // repeated.
  std::uint32_t seed = 7;
  const auto next = [&](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    // The upper half of the seed is used because the low bits of such a generator repeat after
    // short periods.
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 300; ++round) {
    std::string body = "ЦЕЛ a, i\nЦЕЛ ТАБ t[0:3]";
    const std::uint32_t lines = 1 + next(40);
    for (std::uint32_t k = 0; k < lines; ++k)
      body += std::string("\n") + pool[next(std::size(pool))];
    Runner runner(body, {"1 2", "3", "0 0 0", "2"});
    // Many of these programs loop forever, such as ПОКА a < 3 with nothing that raises a, so the
    // limit is what ends them. No codes are compared, since most mixtures of lines may fail.
    runner.ToEnd(2000);
    EXPECT_LE(runner.State().BlockDepth, kMaxBlockDepth);
    // OutputRow may equal the panel height: that is its value after the bottom row has been
    // printed and before the next statement makes room.
    EXPECT_LE(runner.State().OutputRow, kDefaultViewHeight);
  }
}

// The typed lines go to the targets in the order ВВОД names them, so s[2] takes the word and a
// takes 42. Each typed line keeps its own row above the printed one.
TEST(Input, EachTargetWaitsForItsOwnLine) {
  Runner runner("ЦЕЛ a\nЛИТ ТАБ s[1:2]\nВВОД (s[2], a)\nВЫВОД (a, s[2])", {"слово", "42"});
  runner.ToEnd();
  EXPECT_EQ(runner.Errors(), std::vector<int>{});
  EXPECT_EQ(runner.Screen().inputs.size(), 2u);
  EXPECT_EQ(runner.Output(), (Rows{"слово", "42", "42слово"}));
}

// Words left over from a typed line carry on into the next ВВОД: "1 2 3" fills a, b and c without
// a second field, and d opens one because nothing is left.
TEST(Input, TypedAheadWordsServeTheLaterTargets) {
  Runner runner("ЦЕЛ a, b, c, d\nВВОД (a, b)\nВВОД (c)\nВВОД (d)\nВЫВОД (a, b, c, d)",
                {"1 2 3", "4"});
  runner.ToEnd();
  EXPECT_EQ(runner.Errors(), std::vector<int>{});
  EXPECT_EQ(runner.Screen().inputs.size(), 2u);  // the first line served three targets
  EXPECT_EQ(runner.Output(), (Rows{"1 2 3", "4", "1234"}));
}

TEST(Input, ALaterTargetIsTestedWhenReached) {
  Runner runner("ЦЕЛ a\nЛОГ l\nВВОД (a, l)", {"7"});
  runner.Step().Step().Step().Step();  // АЛГ, НАЧ, ЦЕЛ, ЛОГ
  runner.Step();                       // ВВОД opens the field for a
  EXPECT_TRUE(runner.Errors().empty());
  EXPECT_TRUE(runner.State().InputLine);
  runner.Step();  // Enter: a takes 7, then l is refused
  EXPECT_EQ(runner.Errors(), std::vector<int>{9});
  // The refusal of l does not undo the value that a has already taken.
  EXPECT_EQ(runner.Integer("a"), 7);
}

// The index is checked before the field opens, so 3 in a table of 1 to 2 gives code 15 and the
// typed line is not asked for.
TEST(Input, AnElementOutsideItsTableOpensNoField) {
  Runner runner("ЦЕЛ ТАБ t[1:2]\nВВОД (t[3])", {"1"});
  runner.ToEnd();
  EXPECT_EQ(runner.Errors(), std::vector<int>{15});
  EXPECT_TRUE(runner.Screen().inputs.empty());
}

TEST(Input, RunModeMakesRoomBeforeEachField) {
  // Nineteen printed lines fill rows 0 to 18, leaving just row 19 for the first field.
  std::string body = "ЦЕЛ a, b";
  for (int k = 0; k < 19; ++k) body += "\nВЫВОД (" + std::to_string(k) + ")";
  body += "\nВВОД (a, b)";
  Runner runner(body, {"1", "2"});
  runner.ToEnd();
  EXPECT_EQ(runner.Errors(), std::vector<int>{});
  const auto& inputs = runner.Screen().inputs;
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].row, 19);
  EXPECT_EQ(inputs[1].row, 19);  // the panel scrolled up one line first
  EXPECT_EQ(inputs[0].maxLength, 76);
  const Rows output = runner.Output();
  ASSERT_EQ(output.size(), 20u);
  // The scroll before the second field removed the printed 0 and moved the first typed line from
  // row 19 to row 18.
  EXPECT_EQ(output[0], "1");
  EXPECT_EQ(output[18], "1");
  EXPECT_EQ(output[19], "2");
}

}  // namespace
}  // namespace interp

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interpreter/console.h"
#include "interpreter/run_state.h"
#include "tests/interpreter/recording_screen.h"

namespace interp {
namespace {

using testing::Cp;
using testing::Program;
using testing::RecordingScreen;
using testing::RunSteps;

// Also records the output lines the run moves past.
class LineScreen : public RecordingScreen {
 public:
  void OutputLineDone(std::string_view line, bool typedInput) override {
    done.emplace_back(std::string(line), typedInput);
  }
  std::vector<std::pair<std::string, bool>> done;
};

// A run with the variables r (real), n (integer), s (literal), c (character) and
// the integer table t[1:2], in run mode unless told otherwise.
class Console : public ::testing::Test {
 protected:
  void Start(bool stepMode = false, std::uint8_t height = kDefaultViewHeight) {
    text_ = Program("АЛГ т()\nНАЧ\nВЕЩ r\nЦЕЛ n\nЛИТ s\nСИМ c\nЦЕЛ ТАБ t[1:2]\n\n\n");
    run_ = std::make_unique<RunState>(text_, screen_, stepMode, kDefaultViewWidth, height);
    screen_.run = run_.get();
    for (int k = 0; k < 7; ++k) run_->Step();
    ASSERT_TRUE(screen_.errors.empty());
    ASSERT_EQ(run_->VariableCount, 6);
  }

  Variable& Var(const char* name, int index = 0) {
    return *FindElement(*run_, name, static_cast<std::uint8_t>(index), 0);
  }

  // The text written for `value` on an empty line (UTF-8 input, CP866 output).
  std::string TextOf(const Value& value) {
    CurrentOutputLine(*run_).Clear();
    AppendOutput(*run_, value);
    return std::string(CurrentOutputLine(*run_).View());
  }

  // Types `utf8` into the field opened for `target` and presses Enter.
  void Type(Variable& target, const char* utf8) {
    screen_.typed.push_back(Cp(utf8));
    StartInput(*run_, target);
    ASSERT_TRUE(run_->InputLine);
    FinishInput(*run_);
  }

  // Prints the lines 1 to `last` in run mode, one number each, as ВЫВОД does.
  void PrintNumbersUpTo(int last) {
    Value v = NewValue(IntegerType);
    for (int k = 1; k <= last; ++k) {
      ScrollOutput(*run_, 0);
      v.Storage.Integer = static_cast<std::int16_t>(k);
      AppendOutput(*run_, v);
      AdvanceOutputRow(*run_);
    }
  }

  std::string Line(int row) const { return std::string(run_->OutputLines[row].View()); }

  std::string text_;
  LineScreen screen_;
  std::unique_ptr<RunState> run_;
};

Value Real(double x) {
  Value v = NewValue(RealType);
  v.Storage.Real = x;
  return v;
}

TEST_F(Console, WritesTheTextOfEachType) {
  Start();
  const struct {
    Value value;
    std::string text;
  } cases[] = {
      {Real(3.14159), "   3.14159"},
      {Real(2), "   2.00000"},
      {Real(0), "   0.00000"},
      {Real(-1.5), "  -1.50000"},
      {Real(0.123456), "   0.12346"},
      {Real(-12345.5), "-12345.50000"},
      {Real(1e20), "100000000000000000000.00000"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOf(c.value), c.text) << c.value.Storage.Real;

  Value v = NewValue(IntegerType);
  v.Storage.Integer = -32768;
  EXPECT_EQ(TextOf(v), "-32768");
  v = NewValue(LogicalType);
  EXPECT_EQ(TextOf(v), Cp("Ложь"));
  v.Storage.Logical = 7;
  EXPECT_EQ(TextOf(v), Cp("Истина"));
  v = NewValue(LiteralType);
  v.Storage.Literal.Assign(Cp("два слова"));
  EXPECT_EQ(TextOf(v), Cp("два слова"));
  v = NewValue(CharacterType);
  v.Storage.Character = 27;
  EXPECT_EQ(TextOf(v), "\x1b");
  // A table element's type carries the element flag.
  Var("t", 1).Storage.Integer = 5;
  EXPECT_EQ(TextOf(Var("t", 1)), "5");
}

TEST_F(Console, AppendsToTheCurrentLineUpToEightyCharacters) {
  Start();
  Value v = NewValue(IntegerType);
  v.Storage.Integer = 1;
  AppendOutput(*run_, v);
  v.Storage.Integer = 2;
  AppendOutput(*run_, v);
  EXPECT_EQ(Line(0), "12");
  v = NewValue(LiteralType);
  v.Storage.Literal.Assign(std::string(50, 'x'));
  AppendOutput(*run_, v);
  AppendOutput(*run_, v);
  EXPECT_EQ(Line(0), "12" + std::string(78, 'x'));
  EXPECT_GT(screen_.redraws, 0);
}

TEST_F(Console, RunModeFillsThePanelThenScrollsItUp) {
  Start(false, 3);
  PrintNumbersUpTo(4);
  // The first line scrolled away when the fourth was written; the run is on the
  // row below the panel until the next output makes room.
  EXPECT_EQ(Line(0), "2");
  EXPECT_EQ(Line(1), "3");
  EXPECT_EQ(Line(2), "4");
  EXPECT_EQ(run_->OutputRow, 3);
  const std::vector<std::pair<std::string, bool>> done = {
      {"1", false}, {"2", false}, {"3", false}, {"4", false}};
  EXPECT_EQ(screen_.done, done);
  ScrollOutput(*run_, -5);  // run mode ignores the count
  EXPECT_EQ(Line(0), "3");
  EXPECT_EQ(Line(2), "");
  EXPECT_EQ(run_->OutputRow, 2);
  ScrollOutput(*run_, 0);  // inside the panel: nothing moves
  EXPECT_EQ(Line(0), "3");
}

TEST_F(Console, StepModeMovesTheLinesBothWaysAndKeepsTheRow) {
  Start(true, 3);
  const auto set = [&](const char* a, const char* b, const char* c) {
    run_->OutputLines[0].Assign(a);
    run_->OutputLines[1].Assign(b);
    run_->OutputLines[2].Assign(c);
  };
  const auto lines = [&] { return Line(0) + "|" + Line(1) + "|" + Line(2); };
  run_->OutputRow = 1;
  set("a", "b", "c");
  ScrollOutput(*run_, 1);
  EXPECT_EQ(lines(), "b|c|");
  set("a", "b", "c");
  ScrollOutput(*run_, -1);
  EXPECT_EQ(lines(), "|a|b");
  set("a", "b", "c");
  ScrollOutput(*run_, 2);
  EXPECT_EQ(lines(), "c||");
  set("a", "b", "c");
  ScrollOutput(*run_, 0);
  EXPECT_EQ(lines(), "a|b|c");
  ScrollOutput(*run_, 32767);
  EXPECT_EQ(lines(), "||");
  set("a", "b", "c");
  ScrollOutput(*run_, -32768);
  EXPECT_EQ(lines(), "||");
  EXPECT_EQ(run_->OutputRow, 1);
  AdvanceOutputRow(*run_);  // rows do not advance in step mode
  EXPECT_EQ(run_->OutputRow, 1);
  EXPECT_TRUE(screen_.done.empty());
}

// Many moves either way, each filling the rows left empty before it: the panel's
// lines keep their order however far they have gone round, and the row below the
// panel never moves.
TEST_F(Console, LinesStayInOrderThroughManyMovesAndTheRowBelowStays) {
  constexpr int kHeight = 4;
  Start(true, kHeight);
  std::vector<std::string> expected(kHeight + 1);
  const auto write = [&](int row, const std::string& text) {
    run_->OutputLines[row].Assign(text);
    expected[row] = text;
  };
  write(kHeight, "below");
  int written = 0;
  for (const int rows : {1, 1, 1, 3, -1, -2, 1, 5, -3, 2, -1, 1, 1, 1, 1, -4, 3, 1}) {
    for (int row = 0; row < kHeight; ++row)
      if (expected[row].empty()) write(row, std::to_string(++written));
    ScrollOutput(*run_, static_cast<std::int16_t>(rows));
    std::vector<std::string> moved(expected);
    for (int row = 0; row < kHeight; ++row) {
      const int from = row + rows;
      moved[row] = from >= 0 && from < kHeight ? expected[from] : "";
    }
    expected = moved;
    for (int row = 0; row <= kHeight; ++row)
      EXPECT_EQ(Line(row), expected[row]) << "row " << row << " after moving " << rows;
  }
}

TEST_F(Console, RunModeKeepsTheLastLinesOfALongOutput) {
  Start(false, 3);
  PrintNumbersUpTo(10);
  EXPECT_EQ(Line(0) + "|" + Line(1) + "|" + Line(2) + "|" + Line(3), "8|9|10|");
  EXPECT_EQ(screen_.done.size(), 10u);
  EXPECT_EQ(screen_.done.back().first, "10");
}

TEST_F(Console, TypedWordsAheadServeTheNextInputsWithoutAField) {
  Start();
  run_->OutputRow = 4;
  Type(Var("n"), "  12   34 56 ");
  EXPECT_EQ(Var("n").Storage.Integer, 12);
  ASSERT_EQ(screen_.inputs.size(), 1u);
  EXPECT_EQ(screen_.inputs[0].row, 4);
  EXPECT_EQ(screen_.inputs[0].maxLength, 76);
  EXPECT_FALSE(run_->InputLine);
  EXPECT_FALSE(screen_.inputOpen);
  EXPECT_EQ(std::string(run_->PendingInput.View()), "   34 56 ");
  // The typed line is shown once, as typed, and the run moves past it.
  EXPECT_EQ(Line(4), "  12   34 56 ");
  EXPECT_EQ(run_->OutputRow, 5);
  EXPECT_EQ(screen_.done, (std::vector<std::pair<std::string, bool>>{{"  12   34 56 ", true}}));

  StartInput(*run_, Var("t", 2));
  StartInput(*run_, Var("r"));
  EXPECT_EQ(Var("t", 2).Storage.Integer, 34);
  EXPECT_EQ(Var("r").Storage.Real, 56.0);
  EXPECT_TRUE(run_->PendingInput.Empty());
  EXPECT_EQ(screen_.inputs.size(), 1u);
  EXPECT_EQ(run_->InputTarget, nullptr);
  EXPECT_EQ(Line(5), "");

  StartInput(*run_, Var("s"));  // nothing left: a field opens
  EXPECT_TRUE(run_->InputLine);
  EXPECT_EQ(run_->InputTarget, &Var("s"));
  EXPECT_EQ(screen_.inputs.size(), 2u);
}

TEST_F(Console, ALiteralTakesOneWordAndEmptyWordsStoreNothingAtAll) {
  Start();
  Type(Var("s"), "два слова");
  EXPECT_EQ(std::string(Var("s").Storage.Literal.View()), Cp("два"));
  EXPECT_EQ(std::string(run_->PendingInput.View()), Cp(" слова"));
  run_->PendingInput.Clear();
  Var("n").Storage.Integer = 9;
  Var("r").Storage.Real = 9;
  Type(Var("n"), "");
  Type(Var("r"), "   ");
  Type(Var("s"), "");
  Type(Var("c"), "");
  EXPECT_EQ(Var("n").Storage.Integer, 0);
  EXPECT_EQ(Var("r").Storage.Real, 0.0);
  EXPECT_TRUE(Var("s").Storage.Literal.Empty());
  EXPECT_EQ(Var("c").Storage.Character, ' ');
  Type(Var("c"), "Яблоко");
  EXPECT_EQ(Var("c").Storage.Character, static_cast<std::uint8_t>(Cp("Я")[0]));
}

TEST_F(Console, TypedNumbersAreReadWholeOrStoreZero) {
  Start();
  const struct {
    const char* word;
    double real;
    int integer;
  } cases[] = {
      {"42", 42, 42},
      {"-42", -42, -42},
      {"+7", 7, 7},
      {"0000000000042", 42, 42},
      {"2.5", 2.5, 0},
      {"1.", 1, 0},
      {"-2e3", -2000, 0},
      {"1E+2", 100, 0},
      {"1.5e-1", 0.15, 0},
      {".5", 0, 0},
      {"1e", 0, 0},
      {"1e+", 0, 0},
      {"12,5", 0, 0},
      {"abc", 0, 0},
      {"1e39", 0, 0},   // beyond the largest real
      {"1e-40", 0, 0},  // below the smallest
      {"1e400", 0, 0},  // beyond any double
      {"1e-400", 0, 0},
      {"-0", 0, 0},
      {"40000", 40000, -25536},
      {"2147483647", 2147483647, -1},
      {"-2147483648", -2147483648.0, 0},
      {"2147483648", 2147483648.0, 0},
      {"$FF", 0, 255},
      {"$ffff", 0, -1},
      {"-$10", 0, -16},
      {"+$7fff", 0, 32767},
      {"$FFFFFFFF", 0, -1},
      {"$123456789", 0, 0},  // more than 8 hexadecimal digits
      {"$", 0, 0},
      {"$G", 0, 0},
      {"0x10", 0, 0},
  };
  for (const auto& c : cases) {
    Type(Var("r"), c.word);
    Type(Var("n"), c.word);
    EXPECT_EQ(Var("r").Storage.Real, c.real) << c.word;
    EXPECT_EQ(Var("n").Storage.Integer, c.integer) << c.word;
  }
  Type(Var("r"), "-0");
  EXPECT_FALSE(std::signbit(Var("r").Storage.Real));
}

TEST_F(Console, AFieldOpenedBelowThePanelMakesRoomFirst) {
  Start(false, 3);
  run_->OutputLines[0].Assign("a");
  run_->OutputLines[1].Assign("b");
  run_->OutputLines[2].Assign("c");
  run_->OutputRow = 3;  // a ВВОД going on after Enter on the last row
  StartInput(*run_, Var("n"));
  ASSERT_EQ(screen_.inputs.size(), 1u);
  EXPECT_EQ(screen_.inputs[0].row, 2);
  EXPECT_EQ(Line(0), "b");
  EXPECT_EQ(Line(2), "");
}

TEST_F(Console, StepModeShowsTypedInputBesideTheLine) {
  Start(true);  // the current line is the table's declaration, on row 6
  Type(Var("n"), "5");
  EXPECT_EQ(Var("n").Storage.Integer, 5);
  EXPECT_EQ(Line(6), "5");
  EXPECT_EQ(run_->OutputRow, 6);
  EXPECT_TRUE(screen_.done.empty());
}

TEST_F(Console, TheNextStepAcceptsTheTypedTextFirst) {
  Start();
  screen_.typed.push_back("31 41");
  StartInput(*run_, Var("n"));
  const std::uint16_t next = run_->NextLinePos;
  run_->Step();
  EXPECT_EQ(Var("n").Storage.Integer, 31);
  EXPECT_FALSE(run_->InputLine);
  EXPECT_EQ(Line(0), "31 41");
  EXPECT_EQ(run_->OutputRow, 1);
  EXPECT_GT(run_->NextLinePos, next);  // and then the step executed its line
}

}  // namespace
}  // namespace interp

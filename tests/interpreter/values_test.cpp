/*
 * Checks how variables are declared, found and assigned, and which value types may meet. The Store
 * tests execute real declarations through a run and then look the variables up by name and index
 * pair. The remaining tests need no run: they build values directly and check conversion on
 * assignment and the two type rules. The flag that marks table elements appears throughout,
 * because it must not change how a type behaves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interpreter/run_state.h"
#include "interpreter/values.h"
#include "tests/interpreter/recording_screen.h"

namespace interp {
namespace {

using testing::Cp;
using testing::Program;
using testing::RecordingScreen;
using testing::RunSteps;

// A run whose declarations (UTF-8 body lines) have been executed.
class Store : public ::testing::Test {
 protected:
  // Builds a new run for the declarations and executes it. The text has no КОН, and the run must
  // still report no errors. A failed ASSERT_TRUE leaves only this function, so the calling test
  // would carry on with its own checks.
  void Declare(const char* body) {
    text_ = Program((std::string("АЛГ т()\nНАЧ\n") + body).c_str());
    run_ = std::make_unique<RunState>(text_, screen_, false);
    RunSteps(*run_, screen_);
    ASSERT_TRUE(screen_.errors.empty());
  }
  // Whether FindElement finds the element, and the error codes it added.
  bool Finds(const char* name, int i1, int i2) {
    // The error list grows over the whole test, so the count is taken before each lookup to see
    // what this one added: nothing when the element is found, one error when it is not.
    const std::size_t before = screen_.errors.size();
    // Clearing the code keeps a failed lookup from carrying over into the next one.
    run_->ErrorCode = errNone;
    const Variable* v =
        FindElement(*run_, Cp(name), static_cast<std::uint8_t>(i1), static_cast<std::uint8_t>(i2));
    EXPECT_EQ(screen_.errors.size(), before + (v ? 0 : 1));
    if (!v) { EXPECT_EQ(screen_.errors.back().code, errOutOfRange); }
    return v != nullptr;
  }

  std::string text_;
  RecordingScreen screen_;
  std::unique_ptr<RunState> run_;
};

TEST_F(Store, ElementsAreFoundOnlyByTheirExactIndexPair) {
  // A one-dimensional element is stored with 0 as its second index and a simple variable with 0
  // for both. This is why m without brackets finds m[0, 0], while a without brackets finds
  // nothing, as its indices start at 1. An undeclared name gives the same error as a bad index.
  Declare("ЦЕЛ ТАБ a[1:3]\nВЕЩ ТАБ m[0:1, 0:2]\nЛИТ s");
  EXPECT_TRUE(Finds("a", 1, 0));
  EXPECT_TRUE(Finds("A", 3, 0));
  EXPECT_FALSE(Finds("a", 0, 0));
  EXPECT_FALSE(Finds("a", 4, 0));
  EXPECT_FALSE(Finds("a", 1, 1));
  EXPECT_TRUE(Finds("m", 0, 0));  // m without brackets
  EXPECT_TRUE(Finds("m", 1, 2));
  EXPECT_FALSE(Finds("m", 2, 0));
  EXPECT_TRUE(Finds("s", 0, 0));
  EXPECT_FALSE(Finds("s", 1, 0));
  EXPECT_FALSE(Finds("нет", 0, 0));
  EXPECT_EQ(TypeOf(*run_, "a"), IntegerType | TableElementFlag);
  EXPECT_EQ(TypeOf(*run_, "M"), RealType | TableElementFlag);
  EXPECT_EQ(TypeOf(*run_, "s"), LiteralType);
  // An undeclared name has type 0, which lets a caller test for it without reporting an error.
  EXPECT_EQ(TypeOf(*run_, "b"), 0);
}

TEST_F(Store, NamesIgnoreCaseAndCountSixteenCharacters) {
  // The second name has 17 characters, so its final Q is not compared. Any longer name with the
  // same first 16 matches it, while the first 15 alone do not. The bounds [5:2] are accepted
  // without an error.
  Declare("ЦЕЛ Сумма, abcdefghijklmnopQ\nЦЕЛ ТАБ z[5:2]");
  EXPECT_TRUE(IsDeclared(*run_, Cp("СУММА")));
  EXPECT_TRUE(IsDeclared(*run_, Cp("сумма")));
  EXPECT_TRUE(IsDeclared(*run_, "ABCDEFGHIJKLMNOPxyz"));
  EXPECT_FALSE(IsDeclared(*run_, "ABCDEFGHIJKLMNO"));
  EXPECT_FALSE(IsDeclared(*run_, "z"));  // [5:2] created nothing
}

TEST_F(Store, StorageStartsZeroAndElementsKeepTheirValues) {
  Declare("ВЕЩ r\nЦЕЛ i\nЛОГ l\nЛИТ ТАБ t[1:2]\nСИМ c");
  // All four fields are read whatever the declared type, so each must start at zero.
  for (const char* name : {"r", "i", "l", "c"}) {
    const Variable* v = FindElement(*run_, name, 0, 0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Storage.Real, 0.0);
    EXPECT_EQ(v->Storage.Integer, 0);
    EXPECT_EQ(v->Storage.Logical, 0);
    EXPECT_EQ(v->Storage.Character, 0);
  }
  Value text = NewValue(LiteralType);
  text.Storage.Literal.Assign(Cp("слово"));
  // AssignValue writes through the found pointer into the stored element. t[1] must stay empty,
  // which shows that the elements do not share their text.
  AssignValue(*FindElement(*run_, "t", 2, 0), text);
  EXPECT_TRUE(FindElement(*run_, "t", 1, 0)->Storage.Literal.Empty());
  EXPECT_EQ(FindElement(*run_, "T", 2, 0)->Storage.Literal.View(), Cp("слово"));
}

TEST(AssignValue, ConvertsByTheTargetType) {
  Value three = NewValue(IntegerType);
  three.Storage.Integer = 3;
  Value real = NewValue(RealType);
  AssignValue(real, three);
  EXPECT_EQ(real.Storage.Real, 3.0);

  Value letter = NewValue(CharacterType);
  letter.Storage.Character = 'x';
  Value text = NewValue(LiteralType);
  // The old text is there to show that assignment replaces the literal and does not append to it.
  text.Storage.Literal.Assign("old");
  AssignValue(text, letter);
  EXPECT_EQ(text.Storage.Literal.View(), "x");

  Variable element;
  // The target carries the element flag, as stored table elements do, and must still take the
  // value as a plain integer.
  element.Type = IntegerType | TableElementFlag;
  Value minus = NewValue(IntegerType);
  minus.Storage.Integer = -32768;
  AssignValue(element, minus);
  EXPECT_EQ(element.Storage.Integer, -32768);

  Value yes = NewValue(LogicalType);
  yes.Storage.Logical = 1;
  Value flag = NewValue(LogicalType | TableElementFlag);
  EXPECT_EQ(flag.Type, LogicalType);  // a Value never carries the element flag
  AssignValue(flag, yes);
  EXPECT_EQ(flag.Storage.Logical, 1);
}

TEST(TypeRules, CanAssignAndOperandsCompatible) {
  const ValueType R = RealType, I = IntegerType, L = LogicalType, S = LiteralType,
                  C = CharacterType;
  // Widening works in one direction: a real takes an integer and a literal takes a character, but
  // neither the reverse.
  const struct {
    ValueType target, value;
    bool ok;
  } assign[] = {
      {R, R, true},
      {R, I, true},
      {I, I, true},
      {I, R, false},
      {S, S, true},
      {S, C, true},
      {C, C, true},
      {C, S, false},
      {L, L, true},
      {L, I, false},
      {I, L, false},
      {R, S, false},
      {I | TableElementFlag, I, true},
      {R | TableElementFlag, I | TableElementFlag, true},
  };
  for (const auto& c : assign)
    EXPECT_EQ(CanAssign(c.target, c.value), c.ok) << int(c.target) << " " << int(c.value);
  // Here the order of the two sides does not matter for numbers or for texts: a real meets an
  // integer and a character meets a literal either way round.
  const struct {
    ValueType left, right;
    bool ok;
  } meet[] = {
      {R, I, true},  {I, R, true},  {S, C, true},  {C, S, true},  {L, L, true},
      {L, I, false}, {I, S, false}, {C, R, false}, {L, C, false}, {I | TableElementFlag, R, true},
  };
  for (const auto& c : meet)
    EXPECT_EQ(OperandsCompatible(c.left, c.right), c.ok) << int(c.left) << " " << int(c.right);
}

}  // namespace
}  // namespace interp

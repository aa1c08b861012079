// The rows of the values panel: every kind of variable as declared, table
// elements with their indices, and what changed between two readings.
#include <gtest/gtest.h>

#include "charset/utf8.h"
#include "runui/values_panel.h"
#include "tests/interpreter/recording_screen.h"

namespace runui {
namespace {

using interp::testing::Program;

std::vector<std::string> Texts(const ValueList& list) {
  std::vector<std::string> texts;
  for (const ValueRow& row : list.Rows()) texts.push_back(charset::Cp866ToUtf8(row.text));
  return texts;
}

TEST(ValueList, ListsEveryVariableInDeclarationOrderAndMarksChanges) {
  const std::string text = Program(
      "АЛГ В()\nНАЧ\nЦЕЛ Сумма\nВЕЩ x\nЛОГ ок\nЛИТ имя\nСИМ c\nЦЕЛ ТАБ t[1:2]\n"
      "ЛОГ ТАБ m[0:1, 2:3]\nСумма := 12\nx := 2.5\nок := 1 < 2\nимя := \"Ира\"\nc := \"ж\"\n"
      "t[2] := -7\nm[0, 3] := 2 > 1\n");
  interp::testing::RecordingScreen screen;
  interp::RunState run(text, screen, false);
  interp::testing::RunSteps(run, screen);
  ASSERT_EQ(screen.ErrorCodes(), std::vector<int>{});
  ValueList list;
  list.Update(run);
  EXPECT_EQ(Texts(list),
            (std::vector<std::string>{"Сумма ЦЕЛ = 12", "x ВЕЩ =    2.50000", "ок ЛОГ = Истина",
                                      "имя ЛИТ = Ира", "c СИМ = ж", "t[1] ЦЕЛ = 0", "t[2] ЦЕЛ = -7",
                                      "m[0, 2] ЛОГ = Ложь", "m[0, 3] ЛОГ = Истина",
                                      "m[1, 2] ЛОГ = Ложь", "m[1, 3] ЛОГ = Ложь"}));
  EXPECT_TRUE(list.Rows()[0].changed);  // new since the last (empty) reading
  run.Variables[1].Storage.Real = 3.0;
  list.Update(run);
  for (std::size_t k = 0; k < list.Rows().size(); ++k)
    EXPECT_EQ(list.Rows()[k].changed, k == 1) << k;
}

}  // namespace
}  // namespace runui

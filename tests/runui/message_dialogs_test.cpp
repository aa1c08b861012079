// The error dialog's text for a code and its extra text, wrapped in its area,
// and its "Помощь", which opens the help on that error over it.
#include "runui/message_dialogs.h"
#include "charset/literal.h"
#include "tests/runui/run_fixture.h"

namespace runui::testing {
namespace {

// The error text's area on the screen: 37 columns by 4 rows.
constexpr int kTextX = 22;
constexpr int kTextY = 7;
constexpr int kTextWidth = 37;

struct ErrorCase {
  std::uint8_t code;
  const char* extra;
  std::vector<const char*> rows;
};

TEST(ErrorDialog, ShowsTheMessageOfTheCodeAndItsExtraText) {
  const std::vector<ErrorCase> cases = {
      {6, "Икс", {"Неизвестный идентификатор Икс"}},
      {5, " идентификатор", {"Ожидается  идентификатор"}},  // two spaces
      {13, " '**'", {"Ошибка при выполнении операции  '**'"}},
      {11, "ЛишнееСлово", {"Ошибка в утверждении"}},  // no extra text shown
      {14, "", {"Деление на нуль"}},
      {1, "\n", {"Неизвестный символ ◙"}},  // an LF is a character here, not a row break
      {7,
       "альфа бета гамма дельта эпсилон дзета эта тета йота каппа лямбда мю ню кси омикрон пи "
       "ро сигма тау ипсилон фи хи пси омега конец",
       {"Идентификатор описан дважды альфа", "бета гамма дельта эпсилон дзета эта",
        "тета йота каппа лямбда мю ню кси", "омикрон пи ро сигма тау ипсилон фи хи"}},
  };
  for (const ErrorCase& c : cases) {
    fw::HeadlessTerminal term;
    fw::Application app(term);
    Snapshot s;
    term.Then([&] { s = {term.Shown(), term.NowMs(), term.ShowCount()}; });
    ErrorDialog dialog(kMessageBounds, "Ошибка"_cp, c.code, interp::testing::Cp(c.extra));
    app.ExecView(dialog);
    EXPECT_TRUE(s.Shows("═ Ошибка ═")) << int(c.code);
    for (int row = 0; row < 4; ++row) {
      std::string expected = row < static_cast<int>(c.rows.size()) ? c.rows[row] : "";
      const std::string shown = s.Text(kTextX, kTextY + row, kTextWidth);
      EXPECT_EQ(shown.substr(0, expected.size()), expected) << int(c.code) << " row " << row;
      EXPECT_EQ(shown.find_first_not_of(' ', expected.size()), std::string::npos)
          << int(c.code) << " row " << row;
    }
    EXPECT_FALSE(s.Shows("омега")) << int(c.code);  // beyond the fourth row
  }
}

TEST_F(RunUiTest, HelpInTheErrorDialogOpensTheTopicOfTheErrorOverIt) {
  ErrorDialog dialog(kMessageBounds, "Ошибка"_cp, 14, "");
  Script({Click(47, 12),  // "Помощь"
          Key(fw::kbEsc), Key(fw::kbEnter)});
  EXPECT_EQ(app.ExecView(dialog), fw::cmOK);
  ASSERT_EQ(snapshots.size(), 3u);

  const Snapshot& help = snapshots[1];
  EXPECT_NE(help.Text(0, 1, 80).find(" Ошибка 14: Деление на нуль "), std::string::npos);
  EXPECT_TRUE(help.Shows("Сообщение: \"Деление на нуль\"."));
  EXPECT_FALSE(help.Shows("помощь отсутствует"));

  const Snapshot& back = snapshots[2];  // the help closed, the error dialog stays
  EXPECT_FALSE(back.Shows("Сообщение:"));
  EXPECT_EQ(back.Text(kTextX, kTextY, 15), "Деление на нуль");
  EXPECT_EQ(back.Text(20, 5, 2), "╔═");
}

}  // namespace
}  // namespace runui::testing

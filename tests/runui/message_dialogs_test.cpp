// The error dialog's text for a code and its extra text, wrapped in its area,
// and its "Помощь", which opens the help notice over it.
#include "charset/literal.h"
#include "runui/message_dialogs.h"
#include "tests/runui/run_fixture.h"

namespace runui::testing {
namespace {

// The error text's area on the screen: 37 columns by 4 rows.
constexpr int TextX = 22;
constexpr int TextY = 7;
constexpr int TextWidth = 37;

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
      {11, "ЛишнееСлово", {"Ошибка в утверждении"}},       // no extra text shown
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
    ErrorDialog dialog(MessageBounds, "Ошибка"_cp, c.code, interp::testing::Cp(c.extra));
    app.ExecView(dialog);
    EXPECT_TRUE(s.Shows("═ Ошибка ═")) << int(c.code);
    for (int row = 0; row < 4; ++row) {
      std::string expected = row < static_cast<int>(c.rows.size()) ? c.rows[row] : "";
      const std::string shown = s.Text(TextX, TextY + row, TextWidth);
      EXPECT_EQ(shown.substr(0, expected.size()), expected) << int(c.code) << " row " << row;
      EXPECT_EQ(shown.find_first_not_of(' ', expected.size()), std::string::npos)
          << int(c.code) << " row " << row;
    }
    EXPECT_FALSE(s.Shows("омега")) << int(c.code);  // beyond the fourth row
  }
}

TEST_F(RunUiTest, HelpInTheErrorDialogOpensTheNoticeOverIt) {
  ErrorDialog dialog(MessageBounds, "Ошибка"_cp, 14, "");
  Script({Click(47, 12),  // "Помощь"
          Key(fw::kbEnter), Key(fw::kbEnter)});
  EXPECT_EQ(app.ExecView(dialog), fw::cmOK);
  ASSERT_EQ(snapshots.size(), 3u);

  const Snapshot& notice = snapshots[1];
  EXPECT_EQ(notice.Text(21, 6, 2), "╔═");  // one cell right of and one row below the dialog
  EXPECT_EQ(notice.Text(20, 5, 2), "┌─");  // the error dialog behind it
  EXPECT_EQ(notice.Text(23, 8, 34), "В данной версии помощь отсутствует");
  EXPECT_NE(notice.Text(30, 6, 40).find(" Информация "), std::string::npos);

  const Snapshot& back = snapshots[2];  // the notice closed, the error dialog stays
  EXPECT_FALSE(back.Shows("помощь отсутствует"));
  EXPECT_EQ(back.Text(TextX, TextY, 15), "Деление на нуль");
  EXPECT_EQ(back.Text(20, 5, 2), "╔═");
}

}  // namespace
}  // namespace runui::testing

/*
 * Asks for a word in a modal dialog and turns the matching topics into a help page made in memory.
 * The page is an ordinary HelpTopic, so HelpView shows and follows it like a parsed one. It is
 * built row by row without the markup parser, so braces in the typed word appear as they are.
 */
#include "help/help_search.h"

#include <memory>
#include <utility>

#include "charset/literal.h"
#include "framework/application.h"
#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/input_line.h"
#include "framework/label.h"

namespace help {
namespace {

constexpr int kWordLimit = 40;

// A row made of plain text and links, built left to right.
class PageRow {
 public:
  // The index is taken before the row is added, so it is that of the new row. Text and Link write
  // to the last row of the page, so finish one row before starting the next.
  explicit PageRow(HelpTopic& page) : page_(page), row_(static_cast<int>(page.rows.size())) {
    page_.rows.emplace_back();
  }
  PageRow& Text(std::string_view text) {
    page_.rows.back() += text;
    return *this;
  }
  PageRow& Link(std::string_view text, std::string_view target, int targetRow = 0) {
    std::string& shown = page_.rows.back();
    page_.links.push_back({row_, static_cast<int>(shown.size()), static_cast<int>(text.size()),
                           std::string(target), targetRow});
    shown += text;
    return *this;
  }

 private:
  HelpTopic& page_;
  int row_;
};

PageRow NewRow(HelpTopic& page) { return PageRow(page); }

}  // namespace

std::string AskSearchWord() {
  fw::Application* app = fw::Application::Instance();
  if (!app) return {};
  fw::Dialog dialog({0, 0, 46, 8}, "Поиск в помощи"_cp);
  dialog.options |= fw::ofCentered;
  auto* line = dialog.Insert(std::make_unique<fw::InputLine>(fw::Rect{3, 3, 43, 4}, kWordLimit));
  dialog.Insert(std::make_unique<fw::Label>(fw::Rect{2, 2, 30, 3}, "~Н~айти слово"_cp, line));
  dialog.Insert(
      std::make_unique<fw::Button>(fw::Rect{10, 5, 20, 7}, "OK", fw::cmOK, fw::bfDefault));
  dialog.Insert(std::make_unique<fw::Button>(fw::Rect{24, 5, 36, 7}, "Отмена"_cp, fw::cmCancel,
                                             fw::bfNormal));
  line->Select();
  // `line` belongs to the dialog, which still exists here, so its text can be read after the
  // dialog has closed.
  if (app->ExecView(dialog) != fw::cmOK) return {};
  return line->Text();
}

HelpTopic SearchResultsPage(const HelpDocument& document, std::string_view word) {
  // The ID must not be empty: HelpView puts a page in its history only if it has one, and
  // Backspace could not return here otherwise.
  HelpTopic page{"search", std::string("Поиск"_cp), {}, {}, {}};
  const std::vector<SearchHit> hits = document.Search(word);
  const std::string quoted = std::string("\"").append(word).append("\"");
  if (hits.empty()) {
    NewRow(page).Text("Слово "_cp).Text(quoted).Text(" в помощи не найдено."_cp);
  } else {
    NewRow(page).Text("Слово "_cp).Text(quoted).Text(" есть в темах:"_cp);
    NewRow(page);
    for (const SearchHit& hit : hits) {
      const HelpTopic& topic = document.Topics()[hit.topic];
      // The two spaces put the link at column 2. The row of the hit travels as targetRow, which
      // HelpView passes on when the link is followed.
      NewRow(page).Text("  ").Link(topic.title, topic.id, hit.row);
    }
  }
  NewRow(page);
  NewRow(page).Link("Содержание"_cp, kContentsTopic);
  return page;
}

}  // namespace help

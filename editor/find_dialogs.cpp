/*
 * Builds the Find and Replace dialogs from one shared dialog class and places the question asked
 * before each replacement. Each Execute function adds the lines, check boxes and buttons, loads
 * them from the record, runs the dialog modally and copies the fields back unless the answer is
 * cmCancel. The controls belong to the dialog, so their pointers are read while it is still in
 * scope. Without an application or desktop, the dialogs and the question answer cmCancel, which
 * leaves the record untouched.
 */
#include "editor/find_dialogs.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_state.h"
#include "framework/application.h"
#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/commands.h"
#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/message_box.h"

namespace ed {
namespace {

// Both dialogs use this list for the text to find, so a text entered in one is offered in the
// other; replacement texts have their own list.
constexpr std::uint8_t kFindHistory = 10;
constexpr std::uint8_t kReplaceHistory = 11;

// Where a text line, its label and its history icon go.
struct TextLineLayout {
  fw::Rect line, label, history;
  std::string_view labelText;
  std::uint8_t historyId;
};

// A dialog of text lines and option check boxes. The check boxes show and give
// back the option bits from 0x0001 up, one per item; other bits pass through.
class SearchDialog : public fw::Dialog {
 public:
  SearchDialog(fw::Point size, std::string_view title) : fw::Dialog({0, 0, size.x, size.y}, title) {
    options |= fw::ofCentered;
  }

  // The label and the history icon are both given the line they serve, so the line has to be
  // inserted first.
  fw::InputLine* AddTextLine(const TextLineLayout& layout) {
    auto* line = Insert(std::make_unique<fw::InputLine>(layout.line, kSearchTextLimit));
    Insert(std::make_unique<fw::Label>(layout.label, layout.labelText, line));
    Insert(std::make_unique<fw::History>(layout.history, line, layout.historyId));
    return line;
  }
  void AddOptions(const fw::Rect& bounds, std::vector<std::string> items) {
    // One bit per item: two items give mask 0x0003, four give 0x000F. Item order must therefore
    // follow the order of the option bits.
    mask_ = static_cast<std::uint16_t>((1u << items.size()) - 1);
    checks_ = Insert(std::make_unique<fw::CheckBoxes>(bounds, std::move(items)));
  }
  void AddButtons(int y, int okX, int cancelX) {
    Insert(std::make_unique<fw::Button>(fw::Rect{okX, y, okX + 10, y + 2}, "O~K~", fw::cmOK,
                                        fw::bfDefault));
    Insert(std::make_unique<fw::Button>(fw::Rect{cancelX, y, cancelX + 10, y + 2}, "Cancel",
                                        fw::cmCancel, fw::bfNormal));
  }

  void SetOptions(std::uint16_t bits) { checks_->SetValue(bits & mask_); }
  // With two items and bits 0x0012, the boxes start as 0x0002; ticking the first as well returns
  // 0x0010 | 0x0003 = 0x0013. Needs AddOptions first, since checks_ is null until then.
  std::uint16_t Options(std::uint16_t bits) const { return (bits & ~mask_) | checks_->Value(); }

  // Runs the dialog on the desktop with the focus in `first`.
  std::uint16_t Run(fw::View* first) {
    fw::Application* app = fw::Application::Instance();
    if (!app || !app->GetDesktop()) return fw::cmCancel;
    first->Select();
    return app->GetDesktop()->ExecView(*this);
  }

 private:
  fw::CheckBoxes* checks_ = nullptr;
  std::uint16_t mask_ = 0;
};

const TextLineLayout kFindLine{
    {3, 3, 32, 4}, {2, 2, 15, 3}, {32, 3, 35, 4}, "~T~ext to find", kFindHistory};
// Two columns wider than kFindLine, to suit the 40-column Replace dialog.
const TextLineLayout kReplaceFindLine{
    {3, 3, 34, 4}, {2, 2, 15, 3}, {34, 3, 37, 4}, "~T~ext to find", kFindHistory};
const TextLineLayout kNewTextLine{
    {3, 6, 34, 7}, {2, 5, 12, 6}, {34, 6, 37, 7}, "~N~ew text", kReplaceHistory};

}  // namespace

std::uint16_t ExecuteFindDialog(FindRecord& record) {
  SearchDialog dialog({38, 12}, "Find");
  fw::InputLine* find = dialog.AddTextLine(kFindLine);
  dialog.AddOptions({3, 5, 35, 7}, {"~C~ase sensitive", "~W~hole words only"});
  dialog.AddButtons(9, 14, 26);
  find->SetText(record.find);
  dialog.SetOptions(record.options);
  const std::uint16_t answer = dialog.Run(find);
  if (answer != fw::cmCancel) {
    record.find = find->Text();
    record.options = dialog.Options(record.options);
  }
  return answer;
}

std::uint16_t ExecuteReplaceDialog(ReplaceRecord& record) {
  SearchDialog dialog({40, 16}, "Replace");
  fw::InputLine* find = dialog.AddTextLine(kReplaceFindLine);
  fw::InputLine* replacement = dialog.AddTextLine(kNewTextLine);
  dialog.AddOptions({3, 8, 37, 12}, {"~C~ase sensitive", "~W~hole words only",
                                     "~P~rompt on replace", "~R~eplace all"});
  dialog.AddButtons(13, 17, 28);
  find->SetText(record.find);
  replacement->SetText(record.replace);
  dialog.SetOptions(record.options);
  const std::uint16_t answer = dialog.Run(find);
  if (answer != fw::cmCancel) {
    record.find = find->Text();
    record.replace = replacement->Text();
    record.options = dialog.Options(record.options);
  }
  return answer;
}

// On an 80 by 23 desktop whose top is screen row 1, the box starts as columns 20 to 60, rows 1 to
// 8. A cursor on screen row 10 or above moves it down by 23 - 2 - 8 = 13, to rows 14 to 21; from
// row 11 on it stays at the top.
fw::Rect AskReplaceBounds(fw::Point desktopSize, int desktopTop, int cursorRow) {
  fw::Rect bounds = fw::Rect{0, 1, 40, 8}.Moved((desktopSize.x - 40) / 2, 0);
  // Near the top the cursor could be covered: the box goes to the bottom instead.
  if (cursorRow <= bounds.b.y + desktopTop + 1) {
    bounds = bounds.Moved(0, desktopSize.y - 2 - bounds.b.y);
  }
  return bounds;
}

std::uint16_t AskReplace(fw::Point cursor) {
  fw::Application* app = fw::Application::Instance();
  // cmCancel also ends a replace-all loop in SearchAndReplace.
  if (!app || !app->GetDesktop()) return fw::cmCancel;
  const fw::Desktop& desktop = *app->GetDesktop();
  const fw::Rect bounds = AskReplaceBounds(desktop.Size(), desktop.MakeGlobal({0, 0}).y, cursor.y);
  return fw::MessageBoxRect(bounds, "Replace this occurence?",
                            fw::mfInformation | fw::mfYesNoCancel);
}

}  // namespace ed

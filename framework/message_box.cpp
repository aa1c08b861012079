/*
 * Builds a modal dialog from a text and a word of option bits, runs it and returns the command
 * that ended it. MessageBox works out a size and a centred place, then hands over to
 * MessageBoxRect, which fills the dialog and executes it. FormatMessage stands apart and puts an
 * argument into a text.
 */
#include "framework/message_box.h"

#include <algorithm>
#include <array>
#include <memory>

#include "framework/application.h"
#include "framework/button.h"
#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/static_text.h"

namespace fw {
namespace {

// Indexed by the low two bits of the options, so the order must follow mfWarning (0) to
// mfConfirmation (3).
constexpr std::array<std::string_view, 4> kTitles = {"Warning", "Error", "Information", "Confirm"};

struct ButtonKind {
  std::uint16_t flag;
  std::string_view title;
  std::uint16_t command;
};
// Table order is the order on screen from left to right, and the first entry whose flag is set
// becomes the default button.
constexpr std::array<ButtonKind, 4> kButtons = {{
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
}};

constexpr int kBoxWidth = 40;
constexpr int kBoxHeight = 9;
constexpr int kTextRows = 4;  // the rows between the frame's top and the buttons
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

}  // namespace

std::uint16_t MessageBox(std::string_view text, std::uint16_t options) {
  Application* app = Application::Instance();
  if (!app) return cmCancel;
  Group* desktop = app->GetDesktop();
  const Point size = desktop ? desktop->Size() : app->Size();
  // A text longer than the four rows (a long file path) makes the box taller,
  // as far as the desktop allows, rather than losing its end.
  const int rows = static_cast<int>(WrapText(text, kBoxWidth - 5).size());
  // The wrap width of 35 matches the body made in MessageBoxRect (columns 3 to w - 2). Six rows
  // give 9 + 2 = 11; the height stays at least 9 even on a smaller desktop.
  const int height =
      std::min(kBoxHeight + std::max(rows - kTextRows, 0), std::max(size.y, kBoxHeight));
  const int x = (size.x - kBoxWidth) / 2;
  const int y = (size.y - height) / 2;
  return MessageBoxRect({x, y, x + kBoxWidth, y + height}, text, options);
}

std::uint16_t MessageBoxRect(const Rect& bounds, std::string_view text, std::uint16_t options) {
  Application* app = Application::Instance();
  if (!app) return cmCancel;
  Dialog dialog(bounds, kTitles[options & 0x3]);
  const int w = dialog.Size().x;
  const int h = dialog.Size().y;
  auto* body = dialog.Insert(std::make_unique<StaticText>(Rect{3, 2, w - 2, h - 3}, text));
  body->centered = true;

  int count = 0;
  for (const ButtonKind& kind : kButtons) count += (options & kind.flag) ? 1 : 0;
  // Three buttons take 3 * 10 + 2 * 2 = 34 columns, so in a box of 40 they start at column 3.
  int bx = (w - (count * kButtonWidth + (count - 1) * kButtonGap)) / 2;
  View* first = nullptr;
  for (const ButtonKind& kind : kButtons) {
    if (!(options & kind.flag)) continue;
    auto* button = dialog.Insert(std::make_unique<Button>(Rect{bx, h - 3, bx + kButtonWidth, h - 1},
                                                          kind.title, kind.command,
                                                          first ? bfNormal : bfDefault));
    if (!first) first = button;
    bx += kButtonWidth + kButtonGap;
  }
  if (first) first->Select();
  Group* owner = app->GetDesktop() ? static_cast<Group*>(app->GetDesktop()) : app;
  return owner->ExecView(dialog);
}

std::string FormatMessage(std::string_view format, std::string_view arg) {
  std::string out;
  out.reserve(format.size() + arg.size());
  // Both characters of a pair are consumed together, so "%%s" gives "%s" without inserting; a '%'
  // at the very end is copied.
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      out.append(arg);
      ++i;
    } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      out.push_back('%');
      ++i;
    } else {
      out.push_back(format[i]);
    }
  }
  return out;
}

}  // namespace fw

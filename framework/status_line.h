// The status line: a row of items ("~F2~-Save": the part between tildes is the
// highlighted key name), each with a hot key and a command. Several definitions,
// each for a range of help contexts; the one shown is chosen by the help context
// of the top view. The application hands it every key before any view sees the
// key, so a hot key becomes its command at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/view.h"

namespace fw {

struct StatusItem {
  std::string text;  // may be empty: the item shows nothing
  std::uint16_t keyCode = kbNoKey;
  std::uint16_t command = 0;
};

struct StatusDef {
  std::uint16_t minCtx = 0;
  std::uint16_t maxCtx = 0xFFFF;
  std::vector<StatusItem> items;
};

class StatusLine : public View {
 public:
  StatusLine(const Rect& bounds, std::vector<StatusDef> defs);

  void Draw() override;
  // Keys of the shown items become their commands (enabled commands only); a
  // click on an item, released over it, becomes its command.
  void HandleEvent(Event& event) override;
  Palette GetPalette() const override { return MenuPalette(); }

  // Chooses the definition for the help context of the top view and redraws
  // the line when the choice changed.
  void Update();
  // The definition shown, or null (an empty line).
  const StatusDef* Shown() const;
  // Shows text in place of the items until the next key press or click.
  void ShowNotice(std::string_view text);
  const std::string& Notice() const { return notice_; }

 private:
  int DefFor(std::uint16_t helpCtx) const;
  int ItemAt(int x) const;  // index of the item drawn at column x, or -1
  void DrawWith(int highlighted);

  std::vector<StatusDef> defs_;
  int shown_ = -1;
  std::string notice_;
};

// Shows text as the running application's status-line notice (nothing when
// there is no application or no status line).
void ShowStatusNotice(std::string_view text);

}  // namespace fw

// The menu bar: a row of menu titles on the first screen row. It opens on a
// click on a title, on Alt with a title's hot letter (the key of the letter in
// either keyboard layout: Alt+A and Alt+Ф both open "~Ф~айл"), and
// when the application calls Application::ActivateMenuBar (F10). It then runs
// modally: arrows, Enter, hot letters and Esc, or the mouse, choose an item;
// the chosen item's command is posted as an evCommand. Disabled items (their
// own flag or a disabled command) are shown greyed and cannot be chosen.
// Esc closes the innermost open box; the last box of a menu opened by a click or
// an Alt key closes the whole menu with it, and the bar opened by F10 stays until
// an Esc with no box open. An item's key (Alt+X) chooses the item in every state,
// and so does a command that the status line made of a key.
#pragma once

#include <memory>
#include <vector>

#include "framework/menu.h"
#include "framework/menu_box.h"
#include "framework/view.h"

namespace fw {

class MenuBar : public View {
 public:
  MenuBar(const Rect& bounds, std::vector<MenuItem> menus);
  ~MenuBar() override;

  void Draw() override;
  // Opens the menu on a click or an Alt+hot letter; an item's key (keyCode)
  // becomes the item's command while the menu is closed.
  void HandleEvent(Event& event) override;
  // The modal menu session; returns the chosen command or 0.
  std::uint16_t Execute() override;
  std::uint16_t GetHelpCtx() const override;
  Palette GetPalette() const override { return MenuPalette(); }

  // Column where title i starts.
  int TitleX(int index) const;

 private:
  enum class Step { Stay, Done };

  int TitleAt(Point ownerPoint) const;
  int TitleWithHotLetter(std::uint8_t letter) const;
  void Highlight(int title);
  void OpenBox();  // the box of the highlighted title, or a sub-menu
  void CloseBoxes(std::size_t keep);
  MenuBox* TopBox() const { return boxes_.empty() ? nullptr : boxes_.back(); }
  Step Choose(const MenuItem& item);
  Step OnKey(const KeyDownEvent& key);
  Step OnMouse(const Event& event);

  std::vector<MenuItem> menus_;
  int current_ = -1;             // highlighted title while the menu runs
  std::vector<MenuBox*> boxes_;  // open boxes (subviews of the bar's owner)
  Event start_;                  // the event that opened the menu, if any
  std::uint16_t chosen_ = 0;
  bool openedDirectly_ = false;  // by a click or an Alt key, not by F10
};

}  // namespace fw

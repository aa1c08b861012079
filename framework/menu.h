// Menus as plain data: a menu bar is a list of items whose sub-menus are the
// drop-down boxes. An item's name has its hot letter between tildes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/commands.h"
#include "framework/event.h"

namespace fw {

struct MenuItem {
  std::string name;                 // "~О~ткрыть"; empty for a separator line
  std::uint16_t command = 0;        // chosen by the item (0 for a sub-menu)
  std::uint16_t keyCode = kbNoKey;  // a key that chooses the item with the menu closed
  std::string keyText;              // shown at the right of the item ("F3")
  std::uint16_t helpCtx = hcNoContext;
  bool disabled = false;          // also disabled while its command is disabled
  std::vector<MenuItem> subMenu;  // non-empty: the item opens this menu

  bool IsSeparator() const { return name.empty(); }
  bool IsSubMenu() const { return !subMenu.empty(); }
};

inline MenuItem Item(std::string_view name, std::uint16_t command, std::uint16_t keyCode = kbNoKey,
                     std::string_view keyText = {}, std::uint16_t helpCtx = hcNoContext) {
  return {std::string(name), command, keyCode, std::string(keyText), helpCtx, false, {}};
}

inline MenuItem SubMenu(std::string_view name, std::uint16_t helpCtx, std::vector<MenuItem> items) {
  return {std::string(name), 0, kbNoKey, {}, helpCtx, false, std::move(items)};
}

inline MenuItem Separator() { return {}; }

}  // namespace fw

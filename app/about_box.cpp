/*
 * Builds a modal dialog from views at fixed positions and lends it to the desktop for the length
 * of one ExecView call.
 */
#include "app/about_box.h"

#include <string>

#include "app/app_commands.h"
#include "app/version.h"
#include "charset/literal.h"
#include "framework/button.h"
#include "framework/static_text.h"

namespace app {

std::unique_ptr<fw::Dialog> NewAboutDialog() {
  // The views inside use the dialog's own coordinates: it is 60 - 20 = 40 columns wide, so the
  // button at 16 to 24 has 16 columns on either side.
  auto dialog = std::make_unique<fw::Dialog>(fw::Rect{20, 6, 60, 17}, "О программе..."_cp);
  auto title = std::make_unique<fw::StaticText>(fw::Rect{2, 2, 38, 3}, kProgramName);
  title->centered = true;
  dialog->Insert(std::move(title));
  const std::string version = std::string("Версия "_cp) + std::string(kVersionNumber);
  dialog->Insert(std::make_unique<fw::StaticText>(fw::Rect{12, 4, 30, 5}, version));
  dialog->Insert(std::make_unique<fw::StaticText>(fw::Rect{7, 6, 37, 7}, kProgramPurpose));
  dialog->Insert(std::make_unique<fw::Button>(fw::Rect{16, 8, 24, 10}, "OK", cmOK, fw::bfDefault));
  return dialog;
}

void ShowAboutBox(fw::Desktop& desktop) {
  // Ownership stays here, so the dialog is destroyed on return, once ExecView has ended.
  const std::unique_ptr<fw::Dialog> dialog = NewAboutDialog();
  desktop.ExecView(*dialog);
}

}  // namespace app

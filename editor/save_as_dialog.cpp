/*
 * Runs the save dialog modally and hands back the chosen name in the program's own character set.
 * The caller's path changes only on success, so a cancelled dialog leaves it as it was.
 */
#include "editor/save_as_dialog.h"

#include <optional>

#include "charset/literal.h"
#include "framework/application.h"
#include "framework/commands.h"
#include "framework/desktop.h"
#include "framework/file_dialog.h"
#include "framework/file_names.h"

namespace ed {
namespace {

constexpr std::uint8_t kFileNameHistory = 101;

}  // namespace

std::uint16_t AskFileName(std::string& path) {
  fw::Application* app = fw::Application::Instance();
  if (!app || !app->GetDesktop()) return fw::cmCancel;
  fw::FileDialog dialog("*.ALG", "Сохранить файл как..."_cp, "Имя"_cp, fw::fdOKButton,
                        kFileNameHistory);
  // The dialog works with file-system names, so path is converted on the way in and back on the
  // way out.
  if (!path.empty()) dialog.SetFileName(fw::TextToName(path));
  const std::uint16_t answer = app->GetDesktop()->ExecView(dialog);
  if (answer == fw::cmCancel) return answer;
  // The dialog only ends on a file whose name has a CP866 form.
  const std::optional<std::string> chosen = fw::NameToText(dialog.FileName().native());
  if (!chosen) return fw::cmCancel;
  path = *chosen;
  return answer;
}

}  // namespace ed

/*
 * Keeps one settings object and the path of its file for the whole process. UseSettingsFile must
 * come before SaveSettings.
 */
#include "editor/editor_settings.h"

#include "charset/literal.h"
#include "editor/settings_file.h"
#include "framework/status_line.h"

namespace ed {
namespace {

std::string& SettingsFileInUse() {
  static std::string path;
  return path;
}

}  // namespace

EditorSettings& CurrentSettings() {
  static EditorSettings settings;
  return settings;
}

void UseSettingsFile(std::string path) {
  SettingsFileInUse() = std::move(path);
  // Only damaged raises the notice; other results pass silently.
  if (ReadSettings(SettingsFileInUse(), CurrentSettings()) == SettingsRead::damaged) {
    fw::ShowStatusNotice("Файл настроек прочитан не весь: остальное - по умолчанию"_cp);
  }
}

void SaveSettings() {
  const std::string& path = SettingsFileInUse();
  // With no path set, the settings last only for this run.
  if (path.empty()) return;
  if (!WriteSettings(path, CurrentSettings())) {
    fw::ShowStatusNotice("Настройки не удалось записать"_cp);
  }
}

}  // namespace ed

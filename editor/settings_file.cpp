/*
 * Turns editor settings into text and back, and keeps that text on disk. On the way in,
 * ReadSettings gathers the bytes, ParseSettings cuts them into lines, and ApplyLine lays each
 * readable line over the defaults. On the way out, FormatSettings writes the settings as text and
 * WriteSettings puts it in place of the old file. Both directions share the colour and key tables,
 * so they agree on names. UseSettingsFile has to come before SaveSettings, since it stores the
 * path that SaveSettings writes to.
 */
#include "editor/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "charset/literal.h"
#include "framework/status_line.h"

namespace ed {
namespace {

// A settings file is a few hundred bytes; anything past this is not read.
constexpr std::size_t kMaxFileSize = std::size_t{64} * 1024;
constexpr std::size_t kMaxLineLength = 200;

// A name's index is its colour number in an attribute, so the order matters: blue is 1, white is
// 15, and the first eight can be backgrounds.
constexpr std::array<std::string_view, 16> kColorNames = {
    "black",    "blue",         "green",    "cyan",      "red",        "magenta",
    "brown",    "lightgray",    "darkgray", "lightblue", "lightgreen", "lightcyan",
    "lightred", "lightmagenta", "yellow",   "white"};

// The file's keys of the colour groups, in the order of SyntaxGroup.
constexpr std::array<std::string_view, kSyntaxGroupCount> kGroupKeys = {
    "reserved-words", "identifiers", "comments", "symbols", "strings", "numbers"};

std::string_view Trim(std::string_view text) {
  // Counting '\r' as blank lets a file with CR LF line ends read the same.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int> ColorNamed(std::string_view name) {
  for (std::size_t i = 0; i < kColorNames.size(); ++i)
    if (kColorNames[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

// "TEXT on BACKGROUND" as an attribute.
std::optional<std::uint8_t> ParseColor(std::string_view value) {
  // "white on blue" splits at offset 5 into white (15) and blue (1), which gives 1 * 16 + 15 = 31,
  // or 0x1F.
  const std::size_t on = value.find(" on ");
  if (on == std::string_view::npos) return std::nullopt;
  const std::optional<int> text = ColorNamed(Trim(value.substr(0, on)));
  const std::optional<int> background = ColorNamed(Trim(value.substr(on + 4)));
  // A background above 7 would reach the attribute's top bit, which ColorText drops when it writes
  // the colour back.
  if (!text || !background || *background > 7) return std::nullopt;
  return static_cast<std::uint8_t>(*background * 16 + *text);
}

std::optional<bool> ParseSwitch(std::string_view value) {
  if (value == "on") return true;
  if (value == "off") return false;
  return std::nullopt;
}

// Applies one "key = value" line; false when it cannot be read.
bool ApplyLine(std::string_view line, EditorSettings& settings) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view key = Trim(line.substr(0, equals));
  const std::string_view value = Trim(line.substr(equals + 1));
  if (key == "highlighting" || key == "auto-indent") {
    const std::optional<bool> on = ParseSwitch(value);
    // A setting is assigned only after its value has been read, so a bad value leaves what was
    // there: the default, or the value of an earlier line with the same key.
    if (!on) return false;
    (key == "highlighting" ? settings.highlighting : settings.autoIndent) = *on;
    return true;
  }
  for (std::size_t g = 0; g < kGroupKeys.size(); ++g) {
    if (key != kGroupKeys[g]) continue;
    const std::optional<std::uint8_t> color = ParseColor(value);
    if (!color) return false;
    settings.groups[g] = *color;
    return true;
  }
  return false;  // an unknown key
}

// The reverse of ParseColor: 0x1F becomes "white on blue". The masks keep both indexes inside the
// table for any attribute.
std::string ColorText(std::uint8_t attr) {
  return std::string(kColorNames[attr & 0x0F]) + " on " + std::string(kColorNames[(attr >> 4) & 7]);
}

// The directory part of path ("" when it has none).
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Makes the directory and those above it that are missing.
bool MakeDirectories(const std::string& dir) {
  // Ends the recursion, both for a relative path and for the part above a top directory such as
  // "/home".
  if (dir.empty()) return true;
  struct stat info {};
  if (::stat(dir.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  if (!MakeDirectories(DirectoryOf(dir))) return false;
  // EEXIST counts as success because another process may have made the directory since the stat
  // above.
  return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, std::string_view bytes) {
  // One write may take only part of the bytes, so the loop goes on with the rest; a signal that
  // interrupts it just repeats the call.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  while (!text.empty()) {
    // A last line without '\n' makes find return npos, and the minimum then takes all that is
    // left.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view raw = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    // A line that is too long or unreadable only sets the flag; the lines after it still count.
    // The length is that of the raw line, blanks included, but comment lines may have any length.
    if (raw.size() > kMaxLineLength || !ApplyLine(line, parsed.settings)) parsed.damaged = true;
  }
  return parsed;
}

std::string FormatSettings(const EditorSettings& settings) {
  std::string text =
      "# Kvarelon settings. Colours are TEXT on BACKGROUND, named black, blue, green,\n"
      "# cyan, red, magenta, brown, lightgray (the backgrounds), darkgray, lightblue,\n"
      "# lightgreen, lightcyan, lightred, lightmagenta, yellow or white.\n";
  text += "highlighting = " + std::string(settings.highlighting ? "on" : "off") + "\n";
  text += "auto-indent = " + std::string(settings.autoIndent ? "on" : "off") + "\n";
  for (std::size_t g = 0; g < kGroupKeys.size(); ++g) {
    text += std::string(kGroupKeys[g]) + " = " + ColorText(settings.groups[g]) + "\n";
  }
  return text;
}

std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/kvarelon/settings";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/kvarelon/settings";
  return {};
}

SettingsRead ReadSettings(const std::string& path, EditorSettings& settings) {
  settings = {};
  // O_NONBLOCK keeps the open from waiting for a writer when the path names a FIFO.
  const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT || path.empty() ? SettingsRead::Missing : SettingsRead::Damaged;
  std::string bytes;
  char chunk[4096];
  bool failed = false;
  // Reads on until the limit is exceeded, not just reached, so that a file of exactly 65536 bytes
  // is still Ok while a longer one is cut and reported as damaged.
  while (bytes.size() <= kMaxFileSize) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  const bool tooLong = bytes.size() > kMaxFileSize;
  if (tooLong) bytes.resize(kMaxFileSize);
  const ParsedSettings parsed = ParseSettings(bytes);
  settings = parsed.settings;
  return parsed.damaged || failed || tooLong ? SettingsRead::Damaged : SettingsRead::Ok;
}

bool WriteSettings(const std::string& path, const EditorSettings& settings) {
  if (path.empty() || !MakeDirectories(DirectoryOf(path))) return false;
  // The temporary file lies in the target's own directory, because rename cannot cross file
  // systems.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  // The bytes are flushed to disk before the rename, so that the name does not come to stand for a
  // file whose contents were never stored.
  const bool written = WriteAll(fd, FormatSettings(settings)) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

void UseSettingsFile(EditorState& state, std::string path) {
  state.settingsFile = std::move(path);
  // A missing file gives no notice, as on a first start; the path is kept all the same, and the
  // first save creates the file.
  if (ReadSettings(state.settingsFile, state.settings) == SettingsRead::Damaged) {
    fw::ShowStatusNotice("Файл настроек прочитан не весь: остальное - по умолчанию"_cp);
  }
}

void SaveSettings(const EditorState& state) {
  if (state.settingsFile.empty()) return;
  if (!WriteSettings(state.settingsFile, state.settings)) {
    fw::ShowStatusNotice("Настройки не удалось записать"_cp);
  }
}

}  // namespace ed

#include "cli/source_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "charset/program_text.h"
#include "charset/utf8.h"

namespace cli {

namespace {

// A UTF-8 text takes at most three bytes per CP866 character, so a file longer
// than this can never fit; reading stops here.
constexpr std::size_t kMaxFileBytes = 3 * kMaxSourceBytes + 3;

std::string CodePointName(char32_t u) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(u));
  return hex;
}

std::string TooLarge() {
  return "текст длиннее " + std::to_string(kMaxSourceBytes) + " байт";
}

}  // namespace

bool PrepareSource(std::string_view fileBytes, std::string& text, SourceError& error) {
  if (fileBytes.empty()) {
    error.message = "файл пуст";
    return false;
  }
  if (fileBytes.find('\0') != std::string_view::npos) {
    error.message = "это двоичный файл, а не текст алгоритма";
    return false;
  }
  if (fileBytes.size() > kMaxFileBytes) {
    error.message = TooLarge();
    return false;
  }
  charset::ProgramText decoded = charset::DecodeProgramText(fileBytes);
  if (const auto& lost = decoded.firstLost) {
    std::string glyph;
    charset::AppendUtf8(glyph, lost->character);
    error.line = lost->line;
    error.message = "символ «" + glyph + "» (" + CodePointName(lost->character) +
                    ") нельзя записать в кодировке CP866";
    return false;
  }
  text = std::move(decoded.text);
  if (text.size() > kMaxSourceBytes) {
    error.message = TooLarge();
    return false;
  }
  return true;
}

namespace {

std::string OpenFailure(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return "файл не найден";
    case EACCES:
    case EPERM:
      return "нет прав на чтение файла";
    case EISDIR:
      return "это каталог, а не файл";
    default:
      return std::string("не удалось прочитать файл (") + std::strerror(err) + ")";
  }
}

// Reads at most `limit` bytes of the open file; false with errno on failure.
bool ReadUpTo(int fd, std::size_t limit, std::string& bytes) {
  bytes.resize(limit);
  std::size_t size = 0;
  while (size < limit) {
    const ssize_t got = read(fd, bytes.data() + size, limit - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  bytes.resize(size);
  return true;
}

}  // namespace

bool LoadSourceFile(const std::string& path, std::string& text, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + OpenFailure(errno);
    return false;
  }
  struct stat info {};
  std::string bytes;
  bool ok = fstat(fd, &info) == 0;
  if (ok && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    ok = false;
  }
  if (ok) ok = ReadUpTo(fd, kMaxFileBytes + 1, bytes);
  const int err = errno;
  close(fd);
  if (!ok) {
    error = path + ": " + OpenFailure(err);
    return false;
  }
  SourceError problem;
  if (!PrepareSource(bytes, text, problem)) {
    error = path + ":" + (problem.line > 0 ? std::to_string(problem.line) + ":" : "") + " " +
            problem.message;
    return false;
  }
  return true;
}

}  // namespace cli

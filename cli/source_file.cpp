#include "cli/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

// Whether the text reads as a program header written in Windows-1251: its first
// word is АЛГ in that encoding (any letter case), which CP866 shows as box
// drawing or other letters.
bool LooksLikeWindows1251(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \r\n");
  if (start == std::string_view::npos || text.size() - start < 3) return false;
  constexpr unsigned char kAlg1251[] = {0xC0, 0xCB, 0xC3};  // А Л Г
  for (std::size_t k = 0; k < 3; ++k) {
    unsigned char c = static_cast<unsigned char>(text[start + k]);
    if (c >= 0xE0) c -= 0x20;  // а-я to А-Я
    if (c != kAlg1251[k]) return false;
  }
  const std::size_t next = start + 3;
  if (next == text.size()) return true;
  const unsigned char after = static_cast<unsigned char>(text[next]);
  return after < 0x80 && !std::isalnum(after) && after != '_';
}

std::string TooLarge() { return "текст длиннее " + std::to_string(kMaxSourceBytes) + " байт"; }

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
  if (!decoded.format.utf8 && LooksLikeWindows1251(fileBytes)) {
    error.message =
        "текст в кодировке Windows-1251, а нужна CP866 или UTF-8; перекодируйте его, "
        "например: iconv -f CP1251 -t UTF-8 старый.alg > новый.alg";
    return false;
  }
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

std::string OpenFailure(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return "файл не найден";
    case EACCES:
    case EPERM: return "нет прав на чтение файла";
    case EISDIR: return "это каталог, а не файл";
    case ENODEV:  // what LoadSourceFile sets for a pipe, device or socket
      return "это не обычный файл (канал, устройство или сокет)";
    default: return std::string("не удалось прочитать файл (") + std::strerror(err) + ")";
  }
}

namespace {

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
  // Without blocking: a named pipe with no writer must not hold the runner.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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
  } else if (ok && !S_ISREG(info.st_mode)) {
    errno = ENODEV;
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

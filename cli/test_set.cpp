/*
 * Collects the tests of a directory: files are paired by name, the expected outputs are read and
 * brought to UTF-8 with LF line ends, and the inputs are kept as paths only. LoadTests gathers all
 * names first, because a directory lists its files in no set order, and then checks and reads them
 * in name order. A missing .out only adds a warning, while a file that cannot be used ends the
 * loading.
 */
#include "cli/test_set.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "charset/utf8.h"
#include "cli/source_file.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

// An expected output longer than this could never be matched: a run's output is
// cut at 1 MB.
constexpr std::uintmax_t kMaxExpectedBytes = 4u << 20;

// An empty path means that no such file was seen.
struct TestFiles {
  fs::path in;
  fs::path out;
};

// Asked before opening, since opening a named pipe without a writer would block.
bool IsRegular(const fs::path& path, std::string& error) {
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) return true;
  error = path.string() + ": это не обычный файл";
  return false;
}

bool ReadWhole(const fs::path& path, std::string& bytes, std::string& error) {
  if (!IsRegular(path, error)) return false;
  std::error_code ec;
  // On failure file_size returns the largest value, so `ec` must be checked too.
  if (fs::file_size(path, ec) > kMaxExpectedBytes && !ec) {
    error = path.string() + ": файл больше 4 МБ";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  // An empty file sets the fail bit of `content`, not of `file`, so it reads as an empty text.
  if (file) content << file.rdbuf();
  if (!file || file.bad()) {
    error = path.string() + ": " + OpenFailure(errno);
    return false;
  }
  bytes = content.str();
  return true;
}

}  // namespace

std::string AsUtf8Lines(std::string_view bytes) {
  // Decided once for the whole text: a single invalid sequence makes every line CP866.
  const bool utf8 = charset::IsValidUtf8(bytes);
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Only a CR right before an LF goes; one at the end of an unended last line stays.
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    if (utf8)
      out += line;
    else
      charset::AppendCp866AsUtf8(out, line);
    if (end == std::string_view::npos) break;
    out += '\n';
    bytes.remove_prefix(end + 1);
  }
  return out;
}

bool LoadTests(const std::string& dir, std::vector<TestCase>& tests,
               std::vector<std::string>& warnings, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error = dir + ": " + (fs::exists(dir, ec) ? "это не каталог" : "каталог тестов не найден");
    return false;
  }
  std::map<std::string, TestFiles> byName;  // sorted by name
  fs::directory_iterator entries(dir, ec);
  if (ec) {
    error = dir + ": не удалось прочитать каталог (" + ec.message() + ")";
    return false;
  }
  for (const fs::directory_entry& entry : entries) {
    const fs::path& path = entry.path();
    const std::string extension = path.extension().string();
    if (extension != ".in" && extension != ".out") continue;
    // Creates the entry at the first file of a pair; "a.b.in" and "a.b.out" meet under "a.b".
    TestFiles& files = byName[path.stem().string()];
    (extension == ".in" ? files.in : files.out) = path;
  }
  for (const auto& [name, files] : byName) {
    if (files.out.empty()) {
      warnings.push_back(std::string("тест «")
                             .append(name)
                             .append("» пропущен: нет файла ")
                             .append(name)
                             .append(".out"));
      continue;
    }
    std::string expected;
    if (!ReadWhole(files.out, expected, error)) return false;
    if (!files.in.empty()) {
      if (!IsRegular(files.in, error)) return false;
      // Opened only to find an unreadable input now; its content is not read here.
      std::ifstream input(files.in, std::ios::binary);
      if (!input) {
        error = files.in.string() + ": " + OpenFailure(errno);
        return false;
      }
    }
    tests.push_back({name, files.in.string(), AsUtf8Lines(expected)});
  }
  if (tests.empty()) {
    error = dir + ": в каталоге нет тестов (файлов ИМЯ.out)";
    return false;
  }
  return true;
}

}  // namespace cli

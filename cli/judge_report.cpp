/*
 * Renders a finished JudgeReport as an aligned table or as JSON. Both formats pair results with
 * test names by position, so each file needs one result for every name, in the same order. The
 * table puts the grid first and gathers the details of the failures in a second string below it.
 * UTF-8 is decoded wherever a text is cut or escaped, so that no character is split and stray
 * bytes cannot spoil the JSON.
 */
#include "cli/judge_report.h"

#include <algorithm>
#include <cstdio>

#include "charset/utf8.h"

namespace cli {

namespace {

// Indexed by the value of Verdict, so the order must follow that enumeration.
constexpr const char* kVerdictNames[] = {"OK", "WA", "RE", "NI", "TL"};

// A shown line of output is cut to this many characters.
constexpr std::size_t kShownLineLength = 200;

// The number of characters of a UTF-8 text (bytes that are no continuation).
std::size_t Width(std::string_view text) {
  // Padding by bytes would misalign Cyrillic: "Итог" has 8 bytes but 4 characters.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void AppendCell(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  // The min keeps the unsigned subtraction from wrapping; a text wider than the cell is written
  // whole, without padding.
  out.append(width - std::min(width, Width(text)), ' ');
}

// A line of output as the report shows it: at most kShownLineLength characters.
std::string Shown(const std::optional<std::string>& line) {
  // No line at all differs from an empty one: this side's output had already ended.
  if (!line) return "(конец вывода)";
  std::size_t pos = 0, count = 0;
  while (pos < line->size() && count < kShownLineLength) {
    char32_t ignored;
    // The result does not matter: a malformed byte moves `pos` by one and counts as one character.
    charset::DecodeUtf8(*line, pos, ignored);
    ++count;
  }
  // A line of exactly 200 characters has brought `pos` to its end and is shown whole; one of 201
  // loses its last character to the ellipsis.
  return pos < line->size() ? line->substr(0, pos) + "…" : *line;
}

std::string Score(const FileResult& file, std::size_t tests) {
  return std::to_string(file.Passed()) + " из " + std::to_string(tests);
}

void AppendFailure(std::string& out, const FileResult& file, const std::string& test,
                   const TestResult& result) {
  out += file.file + ", тест " + test;
  if (result.difference) {
    out += ", строка " + std::to_string(result.difference->line) + ":\n";
    out += "  ожидалось: " + Shown(result.difference->expected) + "\n";
    out += "  получено:  " + Shown(result.difference->received) + "\n";
  } else {
    out += ": " + result.problem + "\n";
  }
}

// A JSON string literal of a UTF-8 text; bytes that are not UTF-8 become U+FFFD.
std::string Json(std::string_view text) {
  std::string out = "\"";
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    // A failed decode skips one byte, so each bad byte gives a replacement character of its own.
    if (!charset::DecodeUtf8(text, pos, c)) c = 0xFFFD;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      charset::AppendUtf8(out, c);
    }
  }
  return out + "\"";
}

std::string JsonLine(const std::optional<std::string>& line) { return line ? Json(*line) : "null"; }

// Takes one of three shapes: null for a pass, the line with both texts for differing output, or an
// object with an error text for other failures. Within the second, a null text means that side had
// no such line.
std::string JsonDifference(const TestResult& result) {
  if (result.verdict == Verdict::OK) return "null";
  if (result.difference)
    return "{\"line\": " + std::to_string(result.difference->line) +
           ", \"expected\": " + JsonLine(result.difference->expected) +
           ", \"received\": " + JsonLine(result.difference->received) + "}";
  return "{\"error\": " + Json(result.problem) + "}";
}

}  // namespace

std::size_t FileResult::Passed() const {
  return static_cast<std::size_t>(std::count_if(
      tests.begin(), tests.end(), [](const TestResult& t) { return t.verdict == Verdict::OK; }));
}

const char* VerdictName(Verdict verdict) { return kVerdictNames[static_cast<int>(verdict)]; }

std::string FormatTable(const JudgeReport& report) {
  const std::string fileHeader = "Решение";
  std::size_t fileWidth = Width(fileHeader);
  for (const FileResult& file : report.files) fileWidth = std::max(fileWidth, Width(file.file));
  std::vector<std::size_t> widths;
  widths.reserve(report.testNames.size());
  // A column is at least 2 wide, the length of a verdict; the cells add 2 more as the gap.
  for (const std::string& name : report.testNames)
    widths.push_back(std::max<std::size_t>(2, Width(name)));

  std::string out;
  AppendCell(out, fileHeader, fileWidth + 2);
  for (std::size_t t = 0; t < widths.size(); ++t)
    AppendCell(out, report.testNames[t], widths[t] + 2);
  out += "Итог\n";
  for (const FileResult& file : report.files) {
    AppendCell(out, file.file, fileWidth + 2);
    for (std::size_t t = 0; t < widths.size(); ++t)
      AppendCell(out, VerdictName(file.tests[t].verdict), widths[t] + 2);
    out += Score(file, widths.size()) + "\n";
  }

  std::string failures;
  for (const FileResult& file : report.files) {
    // The grid already shows RE for each test of such a file, so its load error is listed once
    // instead of once per test.
    if (!file.loadError.empty()) {
      failures += file.loadError + "\n";
      continue;
    }
    for (std::size_t t = 0; t < file.tests.size(); ++t)
      if (file.tests[t].verdict != Verdict::OK)
        AppendFailure(failures, file, report.testNames[t], file.tests[t]);
  }
  if (!failures.empty()) out += "\n" + failures;
  return out;
}

std::string FormatJson(const JudgeReport& report) {
  std::string out = "{\n  \"tests\": [";
  // The separator goes before each item but the first, which leaves no trailing comma for JSON to
  // reject.
  for (std::size_t t = 0; t < report.testNames.size(); ++t)
    out += (t ? ", " : "") + Json(report.testNames[t]);
  out += "],\n  \"files\": [";
  for (std::size_t f = 0; f < report.files.size(); ++f) {
    const FileResult& file = report.files[f];
    out += f ? ",\n" : "\n";
    out += "    {\"file\": " + Json(file.file) + ", \"passed\": " + std::to_string(file.Passed()) +
           ", \"total\": " + std::to_string(file.tests.size()) + ", \"results\": [";
    for (std::size_t t = 0; t < file.tests.size(); ++t) {
      const TestResult& result = file.tests[t];
      char time[32];
      std::snprintf(time, sizeof time, "%.3f", result.seconds);
      out += t ? ",\n" : "\n";
      out += "      {\"test\": " + Json(report.testNames[t]) + ", \"status\": \"" +
             VerdictName(result.verdict) + "\", \"steps\": " + std::to_string(result.steps) +
             ", \"time\": " + time + ", \"difference\": " + JsonDifference(result) + "}";
    }
    out += "\n    ]}";
  }
  // With no files the list closes on the same line, as [].
  out += report.files.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace cli

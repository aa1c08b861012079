/*
 * Parses the help markup in one pass and finds topics by ID, by word or by text. The constructor
 * cuts the source into lines and hands each to StartTopic, AddWords or AddRow; the last two write
 * to the topic started last, so one has to exist by then. Markup that makes no sense is noted with
 * its line number and parsing goes on. Lookups scan the topics in source order and return indexes
 * into them, so the first match wins.
 */
#include "help/help_document.h"

#include "interpreter/lexer.h"

namespace help {
namespace {

constexpr std::string_view kTopicDirective = "@topic";
constexpr std::string_view kWordsDirective = "@words";
constexpr std::string_view kNoteStart = ";;";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A '\r' is dropped at the end only. The result is a view into the caller's bytes and must not
// outlive them.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The first blank-separated word of `text`, taken off it.
std::string_view TakeWord(std::string_view& text) {
  // " intro  First steps" yields "intro" and leaves "First steps". Text without a word yields an
  // empty one, which is what ends the loop in AddWords.
  text = TrimBlanks(text);
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  const std::string_view word = text.substr(0, end);
  text = TrimBlanks(text.substr(end));
  return word;
}

bool IsTopicId(std::string_view id) {
  if (id.empty()) return false;
  for (char c : id) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok) return false;
  }
  return true;
}

// The directive `name` followed by a blank or the end of the line.
bool StartsDirective(std::string_view line, std::string_view name) {
  // substr stops at the end of a short line, and the size test guards the index after it.
  // "@topics" fails the blank test and so counts as an ordinary row.
  return line.substr(0, name.size()) == name &&
         (line.size() == name.size() || IsBlank(line[name.size()]));
}

// Letter case folded by the language's own rule, for texts of any length.
std::string FoldCase(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  // No call gets more than NameLength characters: a text five longer than that takes two calls.
  for (std::size_t at = 0; at < text.size(); at += interp::NameLength)
    folded += interp::UpperCase(text.substr(at, interp::NameLength)).View();
  return folded;
}

}  // namespace

std::string ErrorTopicId(int code) { return "error" + std::to_string(code); }

HelpDocument::HelpDocument(std::string_view source) {
  int lineNumber = 0;
  while (!source.empty()) {
    const std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    // A last line without LF is still parsed, and an LF at the very end adds no empty row.
    source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Tested first, so notes may stand before the first topic. They are already counted, which
    // keeps the reported line numbers true to the source. The mark has to be in the first column;
    // after a blank it is plain text.
    if (line.substr(0, kNoteStart.size()) == kNoteStart) continue;
    if (StartsDirective(line, kTopicDirective)) {
      StartTopic(line.substr(kTopicDirective.size()), lineNumber);
    } else if (StartsDirective(line, kWordsDirective)) {
      AddWords(line.substr(kWordsDirective.size()), lineNumber);
    } else if (topics_.empty()) {
      if (!TrimBlanks(line).empty()) Problem(lineNumber, "text before the first @topic");
    } else {
      AddRow(line, lineNumber);
    }
  }
  // Blank rows at the end of a topic only lengthen its scrolling.
  for (HelpTopic& topic : topics_)
    while (!topic.rows.empty() && TrimBlanks(topic.rows.back()).empty()) topic.rows.pop_back();
}

void HelpDocument::StartTopic(std::string_view rest, int lineNumber) {
  const std::string_view id = TakeWord(rest);
  // No topic is started here, so the rows that follow go to the topic before, if there is one.
  if (!IsTopicId(id)) return Problem(lineNumber, "@topic without a valid ID");
  // The topic is added all the same, but Find returns the earlier one for this ID.
  if (Find(id) >= 0) Problem(lineNumber, "a second topic with the same ID");
  if (rest.empty()) Problem(lineNumber, "@topic without a title");
  topics_.push_back({std::string(id), std::string(rest), {}, {}, {}});
}

void HelpDocument::AddWords(std::string_view rest, int lineNumber) {
  if (topics_.empty()) return Problem(lineNumber, "@words before the first @topic");
  for (std::string_view word = TakeWord(rest); !word.empty(); word = TakeWord(rest))
    topics_.back().words.emplace_back(interp::UpperCase(word).View());
}

void HelpDocument::AddRow(std::string_view line, int lineNumber) {
  HelpTopic& topic = topics_.back();
  // The index this row will have once it is pushed at the end; its links are stored before that.
  const int row = static_cast<int>(topic.rows.size());
  std::string shown;
  while (!line.empty()) {
    // Each turn copies the text up to the next brace, then deals with that brace. "a {{b}}
    // {go|run}" ends as "a {b} go" with a link at column 6, length 2, target "run".
    const std::size_t brace = line.find_first_of("{}");
    shown += line.substr(0, brace);
    if (brace == std::string_view::npos) break;
    const char c = line[brace];
    line.remove_prefix(brace + 1);
    if (!line.empty() && line.front() == c) {  // {{ and }} stand for the braces themselves
      shown += c;
      line.remove_prefix(1);
      continue;
    }
    if (c == '}') {
      Problem(lineNumber, "'}' outside a link");
      continue;
    }
    const std::size_t close = line.find('}');
    const std::size_t bar = line.find('|');
    // A missing bar is npos and thus greater than any real `close`, so one comparison covers both
    // no bar and a bar after the brace. The rest of the row is then shown as it stands, less the
    // opening brace.
    if (close == std::string_view::npos || bar > close) {
      Problem(lineNumber, "a link needs {text|ID}");
      shown += line;
      break;
    }
    const std::string_view text = line.substr(0, bar);
    // Blanks around the ID are dropped, but those in the shown text stay and count in its length.
    const std::string_view target = TrimBlanks(line.substr(bar + 1, close - bar - 1));
    // The link is kept and can be selected, but Find gives -1 for its target, so following it
    // changes nothing.
    if (!IsTopicId(target)) Problem(lineNumber, "a link without a valid ID");
    // Has to come before the text is appended, as the current length is the column where the link
    // starts. Bytes serve as columns because CP866 has one byte per character.
    topic.links.push_back(
        {row, static_cast<int>(shown.size()), static_cast<int>(text.size()), std::string(target)});
    shown += text;
    line.remove_prefix(close + 1);
  }
  topic.rows.push_back(std::move(shown));
}

void HelpDocument::Problem(int lineNumber, std::string_view what) {
  problems_.push_back("line " + std::to_string(lineNumber) + ": " + std::string(what));
}

int HelpDocument::Find(std::string_view id) const {
  for (std::size_t i = 0; i < topics_.size(); ++i)
    if (topics_[i].id == id) return static_cast<int>(i);
  return -1;
}

int HelpDocument::FindWord(std::string_view word) const {
  if (word.empty()) return -1;
  const auto upper = interp::UpperCase(word);
  for (std::size_t i = 0; i < topics_.size(); ++i)
    for (const std::string& w : topics_[i].words)
      if (w == upper.View()) return static_cast<int>(i);
  return -1;
}

std::vector<SearchHit> HelpDocument::Search(std::string_view word) const {
  std::vector<SearchHit> hits;
  const std::string wanted = FoldCase(TrimBlanks(word));
  // An empty string would be found in every title, so it has to be turned away here.
  if (wanted.empty()) return hits;
  for (std::size_t i = 0; i < topics_.size(); ++i) {
    const HelpTopic& topic = topics_[i];
    // A match in the title sets row 0 and skips the rows, so each topic gives at most one hit. The
    // rows no longer hold markup: link IDs are not searched, and a phrase broken across two rows
    // is not found.
    int found = FoldCase(topic.title).find(wanted) != std::string::npos ? 0 : -1;
    for (std::size_t r = 0; found < 0 && r < topic.rows.size(); ++r)
      if (FoldCase(topic.rows[r]).find(wanted) != std::string::npos) found = static_cast<int>(r);
    if (found >= 0) hits.push_back({static_cast<int>(i), found});
  }
  return hits;
}

}  // namespace help

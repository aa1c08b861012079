// The help as the program holds it: topics parsed from the help source text, a
// plain UTF-8 file that a teacher can read and correct. Its markup, line by line:
//
//   ;; ...                a note for whoever edits the file; not shown
//   @topic ID Title       starts a topic; ID is Latin letters, digits and '-'
//   @words WORD WORD ...  words (keywords, function names) whose F1 opens the topic
//   any other line        a row of the topic's text, shown as written
//
// Inside a row, {text|ID} is a link: "text" is shown and leads to topic ID;
// {{ and }} show a brace.
// The topic "contents" is the start page. Texts are held in CP866, like every text of
// the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace help {

// Topics the program opens by their ID.
inline constexpr std::string_view kContentsTopic = "contents";
inline constexpr std::string_view kUsingHelpTopic = "help";  // F1 inside the help

struct HelpLink {
  int row;             // row of the topic's text
  int column;          // first column of the shown text
  int length;          // columns of the shown text
  std::string target;  // ID of the topic it leads to
  int targetRow = 0;   // the row of that topic to bring into sight
};

struct HelpTopic {
  std::string id;
  std::string title;
  std::vector<std::string> words;  // upper-cased as the language compares names
  std::vector<std::string> rows;   // the text with the link markup taken out
  std::vector<HelpLink> links;     // in reading order
};

// A topic found by a search, with the first row that holds the word.
struct SearchHit {
  int topic;
  int row;
};

class HelpDocument {
 public:
  // Parses `source` (CP866). What the markup cannot make sense of is listed in
  // Problems() with its line number, and the line is skipped or shown as text.
  explicit HelpDocument(std::string_view source);

  const std::vector<HelpTopic>& Topics() const { return topics_; }
  const std::vector<std::string>& Problems() const { return problems_; }

  // The index of the topic ID, or -1.
  int Find(std::string_view id) const;
  // The topic of a keyword or function name written in any letter case, or -1.
  int FindWord(std::string_view word) const;
  // The topics whose title or text holds `word` in any letter case, in order.
  std::vector<SearchHit> Search(std::string_view word) const;

 private:
  void StartTopic(std::string_view rest, int lineNumber);
  void AddWords(std::string_view rest, int lineNumber);
  void AddRow(std::string_view line, int lineNumber);
  void Problem(int lineNumber, std::string_view what);

  std::vector<HelpTopic> topics_;
  std::vector<std::string> problems_;
};

// The ID of the topic that explains error `code`.
std::string ErrorTopicId(int code);

}  // namespace help

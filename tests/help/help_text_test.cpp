// The help text the program carries: it is all CP866, it parses cleanly, its
// links lead somewhere, every topic can be reached from the contents, its rows
// fit the window, and it explains every error code, keyword and function.
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "charset/literal.h"
#include "charset/utf8.h"
#include "help/help_source.h"
#include "help/program_help.h"
#include "interpreter/errors.h"
#include "interpreter/lexer.h"

namespace help {
namespace {

// Columns of text between the help window's frame and margin.
constexpr std::size_t kTextWidth = 72;

TEST(HelpText, IsAllCp866AndParsesWithoutProblems) {
  std::string cp866;
  std::size_t badOffset = 0;
  char32_t badChar = 0;
  EXPECT_TRUE(charset::Utf8ToCp866Exact(HelpSourceText(), cp866, badOffset, badChar))
      << "character U+" << std::hex << static_cast<unsigned>(badChar) << " at byte " << std::dec
      << badOffset;
  for (const std::string& problem : ProgramHelp().Problems()) ADD_FAILURE() << problem;
}

TEST(HelpText, EveryLinkLeadsToATopicAndEveryTopicIsReachable) {
  const HelpDocument& doc = ProgramHelp();
  const auto& topics = doc.Topics();
  ASSERT_GE(doc.Find(kContentsTopic), 0);
  ASSERT_GE(doc.Find(kUsingHelpTopic), 0);
  for (const HelpTopic& topic : topics)
    for (const HelpLink& link : topic.links)
      EXPECT_GE(doc.Find(link.target), 0) << topic.id << " links to " << link.target;

  std::vector<bool> reached(topics.size(), false);
  std::deque<int> next{doc.Find(kContentsTopic)};
  reached[next.front()] = true;
  while (!next.empty()) {
    const int at = next.front();
    next.pop_front();
    for (const HelpLink& link : topics[at].links) {
      const int to = doc.Find(link.target);
      if (to >= 0 && !reached[to]) {
        reached[to] = true;
        next.push_back(to);
      }
    }
  }
  for (std::size_t i = 0; i < topics.size(); ++i)
    EXPECT_TRUE(reached[i]) << topics[i].id << " cannot be reached from the contents";
}

TEST(HelpText, EveryRowAndTitleFitsTheWindow) {
  for (const HelpTopic& topic : ProgramHelp().Topics()) {
    EXPECT_LE(topic.title.size(), kTextWidth - 4) << topic.id;
    for (const std::string& row : topic.rows)
      EXPECT_LE(row.size(), kTextWidth) << topic.id << ": " << charset::Cp866ToUtf8(row);
  }
}

// Each error has its topic, which quotes the message exactly as the error
// dialog shows it.
TEST(HelpText, EveryErrorCodeHasATopicQuotingItsMessage) {
  const HelpDocument& doc = ProgramHelp();
  for (int code = 1; code <= interp::LastErrorNumber; ++code) {
    const int topic = doc.Find(ErrorTopicId(code));
    ASSERT_GE(topic, 0) << "no topic for error " << code;
    std::string text;
    for (const std::string& row : doc.Topics()[topic].rows) text += row + "\n";
    const std::string quoted =
        std::string("\"").append(interp::ErrorTable[code].message).append("\"");
    EXPECT_NE(text.find(quoted), std::string::npos)
        << "error " << code << " does not quote " << charset::Cp866ToUtf8(quoted);
  }
}

TEST(HelpText, F1KnowsEveryKeywordAndStandardFunction) {
  const HelpDocument& doc = ProgramHelp();
  for (const interp::KeywordEntry& keyword : interp::KeywordTable)
    EXPECT_GE(doc.FindWord(keyword.word), 0) << charset::Cp866ToUtf8(keyword.word);
  for (std::string_view name :
       {"div", "mod", "abs", "sqrt", "sin", "cos", "ln", "exp", "int", "rnd"})
    EXPECT_GE(doc.FindWord(name), 0) << name;
  for (std::string_view name : {"длин"_cp, "код"_cp, "симв"_cp})
    EXPECT_GE(doc.FindWord(name), 0) << charset::Cp866ToUtf8(name);
}

}  // namespace
}  // namespace help

// Step mode's source rows: moving back a line lands on a line start and stops
// at the first line; following the current line down and back up scrolls one
// whole line per frame, shifts the output with it and stops at the top of the
// text, and OutputRow becomes the current line's row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "interpreter/source_rows.h"
#include "tests/interpreter/recording_screen.h"

namespace interp {
namespace {

using testing::RecordingScreen;

// The start of every line of `text`, as the run reads them.
std::vector<std::uint16_t> LineStarts(const RunState& run) {
  std::vector<std::uint16_t> starts;
  for (std::uint16_t pos = 0; pos < run.SourceLength;) {
    starts.push_back(pos);
    run.ReadLine(pos);
  }
  return starts;
}

TEST(SourceRows, APreviousLineIsAlwaysALineStart) {
  const std::string text = "AB\r\nCD\r\n\r\nEF\r\n";
  RecordingScreen screen;
  RunState run(text, screen, true);
  const struct {
    std::uint16_t from, to;
  } cases[] = {{0, 0}, {1, 0}, {4, 0}, {8, 4}, {10, 8}, {14, 10}};
  for (const auto& c : cases) {
    std::uint16_t pos = c.from;
    SourceRows::ReadPrevLine(run, pos);
    EXPECT_EQ(pos, c.to) << c.from;
  }
}

TEST(SourceRows, FollowingScrollsWholeLinesAndStopsAtTheTop) {
  std::string text;
  for (int k = 0; k < 30; ++k) text.append("L").append(std::to_string(k)).append("\r\n");
  RecordingScreen screen;
  RunState run(text, screen, true, DefaultViewWidth, 5);
  const std::vector<std::uint16_t> starts = LineStarts(run);
  const std::set<std::uint16_t> lineStarts(starts.begin(), starts.end());
  SourceRows rows;
  rows.Follow(run, 5);
  run.OutputLines[0].Assign("first");
  std::vector<std::uint16_t> tops;
  const auto frame = [&](std::uint16_t top) { tops.push_back(top); };

  run.CurrentLinePos = starts[20];  // down: the line comes to rest on the bottom row
  rows.Follow(run, 5, frame);
  EXPECT_EQ(tops.size(), 16u);
  for (const std::uint16_t top : tops) EXPECT_TRUE(lineStarts.count(top)) << top;
  EXPECT_EQ(rows.TopLinePos, starts[16]);
  EXPECT_EQ(run.OutputRow, 4);
  EXPECT_EQ(run.OutputLines[0].View(), "");  // "first" scrolled away upwards

  tops.clear();
  run.OutputLines[1].Assign("second");
  run.CurrentLinePos = starts[2];  // back up: no further than the first line
  rows.Follow(run, 5, frame);
  EXPECT_EQ(tops.size(), 16u);
  for (const std::uint16_t top : tops) EXPECT_TRUE(lineStarts.count(top)) << top;
  EXPECT_EQ(tops.back(), 0);
  EXPECT_EQ(rows.TopLinePos, 0);
  EXPECT_EQ(run.OutputRow, 2);
  EXPECT_EQ(run.OutputLines[1].View(), "");  // moved down past the bottom row

  tops.clear();
  rows.Follow(run, 5, frame);  // visible: nothing moves
  EXPECT_TRUE(tops.empty());
}

}  // namespace
}  // namespace interp

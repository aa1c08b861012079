/*
 * Drives RunState over small program texts and checks what reaches the screen: posted commands,
 * error codes, messages and redraws. A RecordingScreen stands in for the event loop, so each test
 * takes the steps itself, either one by one with Step or in batches with Steps, and goes on while
 * cmNextStep is pending. Other tests call ReadLine, ScanForward, OpenBlock and ErrorDialogText
 * directly to fix their limits and offsets. Positions are byte offsets into the CP866 text, where
 * Program has turned each line end into two bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "interpreter/errors.h"
#include "interpreter/run_state.h"
#include "tests/interpreter/recording_screen.h"

namespace interp {
namespace {

using testing::Cp;
using testing::Program;
using testing::RecordingScreen;
using testing::RunSteps;

// The three leading spaces belong to the message and are compared too.
const std::string kCompleted = Cp("   Исполнение алгоритма завершено");

struct Ran {
  int steps;
  std::vector<int> codes;
  std::vector<std::uint16_t> commands;
  std::vector<std::string> infos;
};

// Runs `text` one Step per posted cmNextStep.
Ran RunText(const std::string& text) {
  RecordingScreen screen;
  RunState run(text, screen, false);
  int steps = 0;
  do {
    // Cleared before each step, because the screen keeps the last command: a step that posts
    // nothing would otherwise look like a request for another and the loop would not end.
    screen.pending = 0;
    run.Step();
    ++steps;
  } while (screen.pending == cmNextStep);
  return {steps, screen.ErrorCodes(), screen.commands, screen.infos};
}

TEST(Step, RunsEndAsTheyShould) {
  // One step each for the header, НАЧ and КОН; the third posts the end instead of another step.
  const std::vector<std::uint16_t> finishedAfter3 = {cmNextStep, cmNextStep, cmRunFinished};
  const struct {
    const char* name;
    std::string text;
    int steps;
    std::vector<int> codes;
    // Every error report posts its own cmRunFinished, so the line with two unknown characters
    // expects the command twice. The last row uses Cp without Program, which leaves a bare LF in
    // the line to be reported as an unknown character.
    std::vector<std::uint16_t> commands;
    bool completed;
  } cases[] = {
      {"empty text", "", 1, {}, {cmRunFinished}, true},
      // The step after the last line reads past the end and finishes.
      {"without КОН",
       Program("АЛГ т()\nНАЧ\nЦЕЛ a"),
       4,
       {},
       {cmNextStep, cmNextStep, cmNextStep, cmRunFinished},
       true},
      {"КОН before more lines", Program("АЛГ т()\nНАЧ\nКОН\n;;;"), 3, {}, finishedAfter3, true},
      {"empty lines",
       Program("\nАЛГ т()\n\n   \nНАЧ\nКОН"),
       6,
       {},
       {cmNextStep, cmNextStep, cmNextStep, cmNextStep, cmNextStep, cmRunFinished},
       true},
      {"error in the first line", Program("НАЧ\nКОН"), 1, {2}, {cmRunFinished}, false},
      {"several reports from one line",
       Program("АЛГ т();?\nНАЧ"),
       1,
       {1, 1},
       {cmRunFinished, cmRunFinished},
       false},
      {"LF inside a line", Cp("АЛГ т()\nНАЧ"), 1, {1}, {cmRunFinished}, false},
  };
  for (const auto& c : cases) {
    const Ran ran = RunText(c.text);
    EXPECT_EQ(ran.steps, c.steps) << c.name;
    EXPECT_EQ(ran.codes, c.codes) << c.name;
    EXPECT_EQ(ran.commands, c.commands) << c.name;
    // A run stopped by an error must not show the completion message.
    EXPECT_EQ(ran.infos,
              c.completed ? std::vector<std::string>{kCompleted} : std::vector<std::string>{})
        << c.name;
  }
}

TEST(Step, StepModeWaitsForTheUserAndMarksTheLine) {
  const std::string text = Program("АЛГ т()\nНАЧ\nКОН");
  RecordingScreen screen;
  RunState run(text, screen, true);
  run.Step();
  EXPECT_EQ(run.CurrentLinePos, 0);
  // The header is 7 bytes and its line end 2, so the second line starts at 9.
  EXPECT_EQ(run.NextLinePos, 9);
  // In step mode no cmNextStep is posted, so the run moves on only when Step is called from
  // outside.
  EXPECT_TRUE(screen.commands.empty());
  run.Step();
  EXPECT_EQ(run.CurrentLinePos, 9);
  EXPECT_TRUE(run.HighlightCurrent);
  run.Step();
  EXPECT_TRUE(run.EndReached);
  EXPECT_FALSE(run.HighlightCurrent);
  EXPECT_EQ(screen.commands, (std::vector<std::uint16_t>{cmRunFinished}));
  EXPECT_EQ(screen.redraws, 4);  // one per step, one at the end
  run.Step();                    // a late cmNextStep does nothing
  // The extra step after the end must not show the message again.
  EXPECT_EQ(screen.infos.size(), 1u);
}

TEST(Steps, TakeInOneBatchWhatOneStepAtATimeWouldTake) {
  const std::string text = Program(
      "АЛГ т()\nНАЧ\nЦЕЛ i, a\nДЛЯ i ОТ 1 ДО 3\nНЦ\nЕСЛИ i = 2\nТО\nВЫВОД (i)\nИНАЧЕ\na := a + "
      "i\nВСЕ\nКЦ\nВВОД (a)\nВЫВОД (a)\nКОН");
  RecordingScreen screen;
  RunState run(text, screen, false);
  // A budget is taken exactly, with one cmNextStep after the batch.
  EXPECT_EQ(run.Steps(5), 5u);
  // Five steps post one command between them, not one each.
  EXPECT_EQ(screen.commands, (std::vector<std::uint16_t>{cmNextStep}));
  // The fifth step took НЦ, so the current position is the combined length of the four lines
  // before it.
  EXPECT_EQ(run.CurrentLinePos, Program("АЛГ т()\nНАЧ\nЦЕЛ i, a\nДЛЯ i ОТ 1 ДО 3\n").size());
  // The batch stops at the input field, which waits for Enter: nothing is posted.
  screen.typed.push_back("7");
  // Emptied so that the checks below see only what the second batch posts.
  screen.commands.clear();
  const std::uint32_t toInput = run.Steps(1000);
  EXPECT_TRUE(run.InputLine);
  EXPECT_TRUE(screen.commands.empty());
  // The variable a is the second one declared, hence index 1. The pass with i = 2 goes to ВЫВОД
  // and adds nothing.
  EXPECT_EQ(run.Variables[1].Storage.Integer, 4);  // a = 1 + 3
  // Enter takes the input and the run goes on to its end.
  const std::uint32_t toEnd = run.Steps(1000);
  EXPECT_TRUE(run.Finished);
  EXPECT_EQ(screen.commands, (std::vector<std::uint16_t>{cmRunFinished}));
  EXPECT_EQ(run.Steps(1000), 0u);  // over

  // One step at a time the same run takes as many steps and shows the same.
  RecordingScreen stepwise;
  // The second screen needs its own typed text, since closing the input field removes the text
  // from the first.
  stepwise.typed.push_back("7");
  RunState again(text, stepwise, false);
  std::uint32_t steps = 0;
  do {
    stepwise.pending = 0;
    again.Step();
    // An open input field posts no command, so the loop condition also goes on while one is open;
    // the next Step then plays the part of Enter.
    ++steps;
  } while (stepwise.pending == cmNextStep || (stepwise.inputOpen && !again.Finished));
  // The 5 is the first batch, taken before the two counted ones.
  EXPECT_EQ(steps, 5 + toInput + toEnd);
  EXPECT_EQ(again.OutputLines, run.OutputLines);
  EXPECT_EQ(again.Variables[1].Storage.Integer, 7);
  // The typed 7 replaces the sum 4 in both runs.
  EXPECT_EQ(run.Variables[1].Storage.Integer, 7);
}

// A batch redraws before its first line and at each value a ВЫВОД writes,
// however the line is taken, so that the panel shows what is written.
TEST(Steps, RedrawAtEveryValueWritten) {
  const std::string text =
      Program("АЛГ т()\nНАЧ\nЦЕЛ i\nДЛЯ i ОТ 1 ДО 50\nНЦ\nВЫВОД (\"i=\", i)\nКЦ\nКОН");
  // Both engines must give the same number of redraws.
  for (const Engine engine : {Engine::Compiled, Engine::Reference}) {
    RecordingScreen screen;
    RunState run(text, screen, false);
    run.UseEngine(engine);
    run.Steps(100000);
    EXPECT_TRUE(run.Finished);
    // Each of the 50 passes writes two values, the text and i, which makes 100 redraws and 102 in
    // all.
    EXPECT_EQ(screen.redraws, 1 + 2 * 50 + 1);  // the first line, the values, the end
  }
}

// The second call must add neither a message nor a command.
TEST(Step, FinishRunShowsItsMessageOnce) {
  RecordingScreen screen;
  RunState run("", screen, false);
  run.FinishRun();
  run.FinishRun();
  EXPECT_EQ(screen.infos, std::vector<std::string>{kCompleted});
  EXPECT_EQ(screen.commands, std::vector<std::uint16_t>{cmRunFinished});
}

TEST(ReadLine, CutsLinesAndStepsOverTheLineEnd) {
  const std::string text = std::string(300, 'x') + "\r\nab\rXcd\r\n\r\nlast";
  RecordingScreen screen;
  RunState run(text, screen, false);
  std::uint16_t pos = 0;
  EXPECT_EQ(run.ReadLine(pos), std::string(255, 'x'));
  // The returned text is cut to 255 characters, but the position passes the whole line: 300
  // letters and 2 bytes of line end.
  EXPECT_EQ(pos, 302);
  EXPECT_EQ(run.ReadLine(pos), "ab");  // the CR swallows the X
  EXPECT_EQ(run.ReadLine(pos), "cd");
  EXPECT_EQ(run.ReadLine(pos), "");
  EXPECT_EQ(run.ReadLine(pos), "last");
  // The last line has no line end, yet the position moves 2 bytes past the text as if it had one.
  // Callers must therefore expect positions beyond the length.
  EXPECT_EQ(pos, text.size() + 2);
  EXPECT_EQ(run.ReadLine(pos), "");  // past the end
}

TEST(ReadLine, OffsetsNeverWrapAround) {
  std::string text(70000, 'a');
  // This CR ends the first line so that stepping over two bytes lands exactly on 65535, the
  // largest 16-bit offset.
  text[65533] = '\r';
  RecordingScreen screen;
  RunState run(text, screen, false);
  EXPECT_EQ(run.SourceLength, 65535);
  std::uint16_t pos = 0;
  EXPECT_EQ(run.ReadLine(pos).size(), 255u);
  EXPECT_EQ(pos, 65535);
  // One byte is left here. Adding the line end would give 65537, which wraps to 1 in 16 bits and
  // would start the text again, so the position must stay at 65535.
  pos = 65534;
  EXPECT_EQ(run.ReadLine(pos), "a");  // the text is read up to its 65535th byte
  EXPECT_EQ(pos, 65535);
  EXPECT_EQ(run.ReadLine(pos), "");
  EXPECT_EQ(pos, 65535);
}

TEST(ScanForward, PassesOverNestedStructures) {
  const std::string text = Program(
      "x := 1\n"  // 0
      "ЕСЛИ y\n"  // 8
      "ТО\n"      // 16
      "ВСЕ\n"     // 20
      "ИНАЧЕ\n"   // 25
      "КЦ\n"      // 32
      "ДО x\n");  // 36
  RecordingScreen screen;
  RunState run(text, screen, false);
  run.BlockDepth = 1;
  // ВСЕ is in the set as well, so the scan has to tell the inner one from its own by depth: ЕСЛИ
  // raises it to 2 and the inner ВСЕ brings it back to 1.
  const KindSet elseOrEnd = {TokenKind::Inache, TokenKind::Vse};
  std::uint32_t depth = 1;
  std::uint16_t pos = 0;
  EXPECT_EQ(run.ScanForward(elseOrEnd, depth, pos), TokenKind::Inache);
  EXPECT_EQ(pos, 25);  // the inner ВСЕ closes the inner ЕСЛИ
  EXPECT_EQ(depth, 1);

  // Depth and position are both changed by the scan, so they are set again before the next one.
  depth = 1;
  pos = 0;
  EXPECT_EQ(run.ScanForward({TokenKind::Povtorit}, depth, pos), TokenKind::None);
  EXPECT_EQ(pos, 36);  // the last line read
  // КЦ lowers the depth from 1 to 0, and ДО must not take the unsigned count below zero, where it
  // would wrap.
  EXPECT_EQ(depth, 0);
  EXPECT_TRUE(screen.errors.empty());
}

TEST(ScanForward, AlwaysStopsAtKon) {
  const std::string text = Program("x := 1\nкон\nВСЕ");
  RecordingScreen screen;
  RunState run(text, screen, false);
  std::uint32_t depth = 0;
  std::uint16_t pos = 0;
  // КОН is not in the set, and in small letters it still stops the scan before the ВСЕ after it.
  EXPECT_EQ(run.ScanForward({TokenKind::Vse}, depth, pos), TokenKind::Kon);
  EXPECT_EQ(pos, 8);
}

TEST(OpenBlock, SeventeenthBlockIsReported) {
  RecordingScreen screen;
  RunState run("", screen, false);
  for (int k = 1; k <= 16; ++k) {
    // Each block gets a different line position, so the check of BlockStarts shows which one was
    // stored.
    run.CurrentLinePos = static_cast<std::uint16_t>(k * 10);
    OpenBlock(run, TokenKind::Poka);
  }
  EXPECT_TRUE(screen.errors.empty());
  EXPECT_EQ(run.BlockDepth, 16);
  // Block starts are indexed by depth from 1: the 16th block was opened at 16 * 10.
  EXPECT_EQ(run.BlockStarts[16], 160);
  OpenBlock(run, TokenKind::Poka);
  EXPECT_EQ(screen.ErrorCodes(), std::vector<int>{17});
  // The refused block leaves the depth as it was.
  EXPECT_EQ(run.BlockDepth, 16);
}

// In this table codes 1, 5, 12 and 13 show the extra text, joined by one space and not trimmed, so
// an extra that begins with a space gives two. The other known codes drop it, and 0 and 99 give an
// empty text.
TEST(ErrorDialogText, ShowsTheExtraTextOnlyForItsCodes) {
  const struct {
    int code;
    const char* extra;
    const char* text;
  } cases[] = {
      {1, "\t", "Неизвестный символ \t"},
      {2, "ignored", "Синтаксическая ошибка"},
      {5, " идентификатор", "Ожидается  идентификатор"},
      {5, "( ИЛИ )", "Ожидается ( ИЛИ )"},
      {12, "'До'", "Пропущен 'До'"},
      {13, " '**'", "Ошибка при выполнении операции  '**'"},
      {15, "x", "Выход из диапазона"},
      {16, "x", "Слишком много переменных"},
      {17, "x", "Слишком глубокая вложенность блоков"},
      {18, "x", "Слишком много лексем в строке"},
      {0, "x", ""},
      {99, "x", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorDialogText(static_cast<std::uint8_t>(c.code), Cp(c.extra)), Cp(c.text))
        << c.code;
}

TEST(Step, AFullTextEndingInALoneCarriageReturnFinishes) {
  std::string text = Program("АЛГ т()\nНАЧ\nЦЕЛ a\n");
  while (text.size() < 16383) text += "\r\n";
  // The three lines take 21 bytes and 8181 line ends fill the text to exactly 16383, so nothing is
  // cut here and the lone CR becomes byte 16384.
  text.resize(16383);
  text += '\r';
  const Ran ran = RunText(text);
  EXPECT_TRUE(ran.codes.empty());
  EXPECT_EQ(ran.infos, std::vector<std::string>{kCompleted});
  // There is no КОН, so the run can finish only by reading past the end of the text.
  EXPECT_EQ(ran.commands.back(), cmRunFinished);
}

// Any bytes as program text: the run ends (normally or with an error) and never
// reads outside the text. The sanitizer build checks the memory side.
TEST(Step, AnyBytesAsProgramTextEndTheRun) {
  // The fixed seed makes every run of the test use the same texts, so a failing round can be
  // repeated.
  std::uint32_t seed = 12345;
  const auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<unsigned char>(seed >> 16);
  };
  // Made of letters and signs from real statements, so that random picks sometimes form tokens and
  // line ends rather than just unknown characters.
  const std::string alphabet = Cp("АЛГ т() НАЧ КОН ЦЕЛ ТАБ a[1:3] := \"x\r\n\r\n");
  for (int round = 0; round < 200; ++round) {
    // Lengths go from 0 to 255 bytes, and in every fifth round up to 255 * 64 = 16320. Odd rounds
    // are then filled with arbitrary bytes, even ones from the alphabet.
    std::string text(static_cast<std::size_t>(next()) * (round % 5 == 0 ? 64 : 1), '\0');
    for (char& c : text)
      c = round % 2 ? static_cast<char>(next()) : alphabet[next() % alphabet.size()];
    RecordingScreen screen;
    RunState run(text, screen, false);
    RunSteps(run, screen, 20000);
    // A run that merely used up its 20000 steps has neither finished nor set an error, so it fails
    // here.
    EXPECT_TRUE(run.Finished || run.ErrorCode != errNone) << round;
  }
}

}  // namespace
}  // namespace interp

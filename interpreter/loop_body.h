// The body of a loop worked out for the fast lines. Between a loop's header and
// its КЦ, the block stack at every line, the positions and the lines that only
// move through the blocks (НЦ, ТО, ИНАЧЕ, ВСЕ, empty lines) depend on nothing but
// the kept lines, their kept skips and the depth the loop stands at. So the body
// is kept as the lines that do something (assignments, ВЫВОД, ЕСЛИ), each with the
// line that follows it and the steps taken on the way there. A pass through the
// body takes each line as the fast lines would, one step each, but writes the
// positions and the block stack only where the pass stops before its КЦ.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "interpreter/lexer.h"

namespace interp {

class RunCache;
struct CachedLine;

// What the lines that only move through the blocks do with the block open
// under them, the same in the fast lines and in a loop body: ИНАЧЕ opens a
// branch of an ЕСЛИ or a ВЫБОР; ВСЕ ends a branch with its ЕСЛИ or ВЫБОР (two
// blocks) or an ЕСЛИ or ВЫБОР without one (one block), and nothing else; КЦ
// ends a ПОКА or a ДЛЯ.
constexpr bool ElseOpensBranch(TokenKind open) {
  return open == TokenKind::Esli || open == TokenKind::Vybor;
}
constexpr std::uint8_t BlocksEndedByVse(TokenKind open) {
  if (open == TokenKind::To || open == TokenKind::Inache || open == TokenKind::Pri) return 2;
  return ElseOpensBranch(open) ? 1 : 0;
}
constexpr bool IsLoopBlock(TokenKind open) {
  return open == TokenKind::Poka || open == TokenKind::Dlya;
}

// What a line of a loop body does in a pass.
enum class BodyStep : std::uint8_t {
  Assignment,  // the line's fast form, without moving the positions
  ElementAssignment,
  Append,
  Output,
  Condition,  // ЕСЛИ: goes on to `next` when it holds, to `alt` when not
  Stop,       // the pass stops before the line, which the fast lines or the step cycle take
  PassEnd,    // the loop's КЦ: the pass is over and the header comes next
};

// `alt` of a Condition whose skip is not kept yet: when it does not hold, the
// pass stops before the ЕСЛИ.
inline constexpr std::uint16_t kStopBefore = UINT16_MAX;

// An open block: the offset of the line that opened it and that line's kind.
struct BlockFrame {
  std::uint16_t start = 0;
  TokenKind kind = TokenKind::None;
};

struct BodyLine {
  BodyStep step = BodyStep::Stop;
  CachedLine* line = nullptr;
  std::uint16_t pos = 0;     // where the line starts
  std::uint16_t before = 0;  // the line executed just before it
  std::uint8_t depth = 0;    // the block depth when it is reached
  std::uint32_t frames = 0;  // its open blocks above the loop's depth, in LoopBody::frames
  // The body line that comes next (when a Condition holds) and, for a
  // Condition, when it does not; each with the steps taken until it, this
  // line's own included.
  std::uint16_t next = 0, alt = kStopBefore;
  std::uint32_t steps = 0, altSteps = 0;
};

struct LoopBody {
  std::vector<BodyLine> lines;
  std::vector<BlockFrame> frames;
  std::uint16_t entry = 0;       // the first body line after the header
  std::uint32_t entrySteps = 0;  // the steps from the header to it (the НЦ)
  std::uint8_t depth = 0;        // the block depth at the header, outside the loop
  std::uint32_t mostSteps = 0;   // the most steps a pass can take, the header's included
  bool usable = false;           // false: the loop's lines are taken one by one
  // Every stop is for good: no line kept, fast form found or skip kept later
  // can take a pass further. Otherwise the body is worked out again once the
  // cache has changed.
  bool complete = true;
  std::uint32_t generation = 0;  // the cache's generation it was worked out in
};

// Works out the body of the loop whose header, `header` at `pos`, is taken at
// block depth `depth`, from what `cache` keeps.
std::unique_ptr<LoopBody> BuildLoopBody(const RunCache& cache, const CachedLine& header,
                                        std::uint16_t pos, std::uint8_t depth);

}  // namespace interp

#include "interpreter/loop_body.h"

#include <array>
#include <unordered_map>

#include "interpreter/run_cache.h"
#include "interpreter/run_state.h"

namespace interp {
namespace {

using K = TokenKind;

// Where a pass stands while the body is followed: the line it comes to, the
// line before, and the block stack by depth.
struct Path {
  std::uint16_t pos = 0;
  std::uint16_t before = 0;
  std::uint8_t depth = 0;
  std::array<BlockFrame, kMaxBlockDepth + 1> stack{};

  TokenKind Header() const { return stack[depth].kind; }
  void Open(TokenKind kind) { stack[++depth] = {before, kind}; }
  // Takes the line at `pos`, which ends at `next`.
  void Pass(std::uint16_t next) {
    before = pos;
    pos = next;
  }
};

// A body line still to be followed, with the path that reaches it.
struct Pending {
  std::uint16_t index;
  Path path;
};

// Follows the body from the header's НЦ, line by line as the fast lines take
// them, through both ways of every ЕСЛИ.
class BodyBuilder {
 public:
  BodyBuilder(const RunCache& cache, LoopBody& body) : cache_(cache), body_(body) {}

  void Build(const CachedLine& header, std::uint16_t pos) {
    Path start;
    start.depth = body_.depth;
    start.pos = pos;
    start.Pass(header.next);
    start.Open(header.fast == FastForm::CountingLoop ? K::Dlya : K::Poka);
    const Reached entry = Follow(start);
    body_.entry = entry.index;
    body_.entrySteps = entry.steps;
    while (!failed_ && !pending_.empty()) {
      const Pending next = pending_.back();
      pending_.pop_back();
      FollowFrom(next.index, next.path);
    }
    body_.usable = !failed_;
    body_.mostSteps = 1 + body_.entrySteps;
    for (const BodyLine& line : body_.lines)
      body_.mostSteps += line.steps > line.altSteps ? line.steps : line.altSteps;
  }

 private:
  struct Reached {
    std::uint16_t index;
    std::uint32_t steps;  // the lines taken on the way
  };

  // The body lines after a line that does something.
  void FollowFrom(std::uint16_t index, const Path& path) {
    const CachedLine& line = *body_.lines[index].line;
    Path after = path;
    after.Pass(line.next);
    if (body_.lines[index].step != BodyStep::Condition) {
      const Reached next = Follow(after);
      body_.lines[index].next = next.index;
      body_.lines[index].steps = 1 + next.steps;
      return;
    }
    after.Open(K::Esli);
    const Reached holds = Follow(after);
    body_.lines[index].next = holds.index;
    body_.lines[index].steps = 1 + holds.steps;
    const std::uint8_t depth = after.depth;
    const CachedScan* const skip = cache_.FindScan(line.next, kToBranch, depth, depth);
    if (!skip) {
      body_.complete = false;
      return;
    }
    after.pos = skip->posOut;
    const Reached fails = Follow(after);
    body_.lines[index].alt = fails.index;
    body_.lines[index].altSteps = 1 + fails.steps;
  }

  // Takes the lines that only move through the blocks from `path` on, as the
  // fast lines do, up to the next line that does something, the loop's КЦ, or
  // a line the fast lines would not take there.
  Reached Follow(Path path) {
    std::uint32_t steps = 0;
    for (;;) {
      const CachedLine* const line = cache_.LineAt(path.pos);
      const FastForm form = line ? line->fast : FastForm::NotYet;
      const TokenKind header = path.Header();
      const bool full = path.depth == kMaxBlockDepth;
      switch (form) {
        case FastForm::Nothing: break;
        case FastForm::Then:
          if (header != K::Esli || full) return {Reach(BodyStep::Stop, path), steps};
          path.Pass(line->next);
          path.Open(K::To);
          ++steps;
          continue;
        case FastForm::Else:
          if (ElseOpensBranch(header)) {
            if (full) return {Reach(BodyStep::Stop, path), steps};
            path.Pass(line->next);
            path.Open(K::Inache);
            ++steps;
            continue;
          }
          if (header != K::To) return {Reach(BodyStep::Stop, path), steps};
          if (!SkipToEnd(*line, path)) {
            body_.complete = false;
            return {Reach(BodyStep::Stop, path), steps};
          }
          ++steps;
          continue;
        case FastForm::EndOfBranches: {
          const std::uint8_t ended = BlocksEndedByVse(header);
          if (ended == 0) return {Reach(BodyStep::Stop, path), steps};
          path.depth -= ended;
          break;
        }
        case FastForm::LoopEnd: {
          // Only the loop's own block can be a loop: the body opens none.
          const bool own = path.depth == body_.depth + 1 && IsLoopBlock(header);
          return {Reach(own ? BodyStep::PassEnd : BodyStep::Stop, path), steps};
        }
        case FastForm::Assignment: return {Reach(BodyStep::Assignment, path), steps};
        case FastForm::ElementAssignment: return {Reach(BodyStep::ElementAssignment, path), steps};
        case FastForm::Append: return {Reach(BodyStep::Append, path), steps};
        case FastForm::Output: return {Reach(BodyStep::Output, path), steps};
        case FastForm::Condition:
          return {Reach(full ? BodyStep::Stop : BodyStep::Condition, path), steps};
        case FastForm::NotYet: body_.complete = false; return {Reach(BodyStep::Stop, path), steps};
        default: return {Reach(BodyStep::Stop, path), steps};
      }
      path.Pass(line->next);
      ++steps;
    }
  }

  // An ИНАЧЕ at the end of a true branch goes on to its ВСЕ within its step,
  // and past it. False while the skip is not kept.
  bool SkipToEnd(const CachedLine& line, Path& path) {
    const CachedScan* const skip =
        cache_.FindScan(line.next, kToEndOfBranches, path.depth, path.depth);
    const CachedLine* const end =
        skip && skip->found == K::Vse ? cache_.LineAt(skip->posOut) : nullptr;
    if (!end || end->fast != FastForm::EndOfBranches) return false;
    path.before = skip->posOut;
    path.pos = end->next;
    path.depth -= 2;
    return true;
  }

  // The body line `path` reaches, doing `step`: a new one, or the one already
  // reached the same way. A line reached at one depth in two ways that differ
  // in what comes before it leaves the body unusable.
  std::uint16_t Reach(BodyStep step, const Path& path) {
    const std::uint32_t key = static_cast<std::uint32_t>(path.pos) << 8 | path.depth;
    const auto [found, added] = reached_.try_emplace(key, body_.lines.size());
    if (!added) {
      const BodyLine& line = body_.lines[found->second];
      if (line.step != step || line.before != path.before || !SameFrames(line, path))
        failed_ = true;
      return found->second;
    }
    if (body_.lines.size() >= kStopBefore) {
      failed_ = true;
      return 0;
    }
    BodyLine& line = body_.lines.emplace_back();
    line.step = step;
    line.line = cache_.LineAt(path.pos);
    line.pos = path.pos;
    line.before = path.before;
    line.depth = path.depth;
    line.frames = static_cast<std::uint32_t>(body_.frames.size());
    for (std::uint8_t depth = body_.depth + 1; depth <= path.depth; ++depth)
      body_.frames.push_back(path.stack[depth]);
    if (step == BodyStep::PassEnd) line.steps = 1;
    if (step != BodyStep::Stop && step != BodyStep::PassEnd)
      pending_.push_back({found->second, path});
    return found->second;
  }

  bool SameFrames(const BodyLine& line, const Path& path) const {
    for (std::uint8_t depth = body_.depth + 1; depth <= path.depth; ++depth) {
      const BlockFrame& kept = body_.frames[line.frames + depth - body_.depth - 1];
      if (kept.start != path.stack[depth].start || kept.kind != path.stack[depth].kind)
        return false;
    }
    return true;
  }

  const RunCache& cache_;
  LoopBody& body_;
  std::unordered_map<std::uint32_t, std::uint16_t> reached_;
  std::vector<Pending> pending_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<LoopBody> BuildLoopBody(const RunCache& cache, const CachedLine& header,
                                        std::uint16_t pos, std::uint8_t depth) {
  auto body = std::make_unique<LoopBody>();
  body->depth = depth;
  body->generation = cache.Generation();
  if (depth < kMaxBlockDepth) BodyBuilder(cache, *body).Build(header, pos);
  return body;
}

}  // namespace interp

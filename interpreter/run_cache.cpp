/*
 * Stores and finds the lines, skips and expressions a run has kept. The entries live in deques and
 * tables indexed by text offset lead to them, so pointers handed out stay valid as more are added.
 * Callers look up first and add on a miss, since adding doesn't test for an existing entry.
 */
#include "interpreter/run_cache.h"

#include <algorithm>

namespace interp {

// ReadLine steps two past a last line without CR LF: a 10-byte text gives offset 12, which KeptAt
// reads unchecked, hence 13 slots.
RunCache::RunCache(std::string_view text)
    : text_(text),
      lineAt_(text.size() + 3, nullptr),
      names_(text.size()),
      scanAt_(text.size(), kNoEntry),
      exprAt_(text.size(), nullptr) {}

CachedLine& RunCache::AddLine(std::uint16_t pos, std::span<const Token> tokens,
                              std::uint16_t next) {
  CachedLine& line = lines_.emplace_back();
  line.tokens = std::make_unique<Token[]>(tokens.size());
  std::copy(tokens.begin(), tokens.end(), line.tokens.get());
  line.count = static_cast<std::uint8_t>(tokens.size());
  line.next = next;
  lineAt_[pos] = &line;
  Grown();
  return line;
}

const CachedScan* RunCache::FindScan(std::uint16_t pos, const KindSet& stopSet, std::uint32_t depth,
                                     std::uint8_t blockDepth) const {
  if (pos >= scanAt_.size()) return nullptr;
  // Links are 1 + index, leaving 0 free to end the chain.
  for (std::uint32_t k = scanAt_[pos]; k != kNoEntry; k = scans_[k - 1].next) {
    const CachedScan& scan = scans_[k - 1];
    if (scan.depthIn == depth && scan.blockDepth == blockDepth && scan.stopSet == stopSet)
      return &scan;
  }
  return nullptr;
}

void RunCache::AddScan(std::uint16_t pos, const CachedScan& scan) {
  if (pos >= scanAt_.size()) return;
  CachedScan& added = scans_.emplace_back(scan);
  added.next = scanAt_[pos];
  scanAt_[pos] = static_cast<std::uint32_t>(scans_.size());
  Grown();
}

CompiledExpression* RunCache::FindExpression(std::span<const Token> tokens, ExpressionPlace place) {
  if (!InText(tokens)) return nullptr;
  for (CompiledExpression* kept = exprAt_[OffsetOf(tokens.front().text)]; kept; kept = kept->next) {
    CompiledExpression& expression = *kept;
    // `a` and `a + b` can start at the same token; the count (1 or 3) and last token tell them
    // apart.
    if (expression.count == tokens.size() && expression.lastText == tokens.back().text.data() &&
        expression.place == place)
      return &expression;
  }
  return nullptr;
}

// Requires InText(tokens), and the compiled tokens already appended: `first` 40 with 45 stored
// gives size 5.
CompiledExpression& RunCache::AddExpression(std::span<const Token> tokens, std::uint32_t first,
                                            bool evaluable, ExpressionPlace place) {
  CompiledExpression*& head = exprAt_[OffsetOf(tokens.front().text)];
  CompiledExpression& expression = expressions_.emplace_back();
  expression.lastText = tokens.back().text.data();
  expression.count = static_cast<std::uint8_t>(tokens.size());
  expression.evaluable = evaluable;
  expression.place = place;
  expression.first = first;
  expression.size = static_cast<std::uint32_t>(compiled_.size() - first);
  expression.next = head;
  head = &expression;
  return expression;
}

}  // namespace interp

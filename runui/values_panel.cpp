/*
 * Builds one line of text per variable record at each reading and compares it with the line kept
 * at the same position, so a change is judged by the displayed text and rows are matched by index,
 * not by name.
 */
#include "runui/values_panel.h"

#include <string_view>

#include "charset/literal.h"
#include "interpreter/console.h"

namespace runui {
namespace {

std::string_view TypeWord(interp::ValueType type) {
  switch (interp::BaseType(type)) {
    case interp::RealType: return "ВЕЩ"_cp;
    case interp::IntegerType: return "ЦЕЛ"_cp;
    case interp::LogicalType: return "ЛОГ"_cp;
    case interp::LiteralType: return "ЛИТ"_cp;
    case interp::CharacterType: return "СИМ"_cp;
    default: return {};
  }
}

// Whether the table whose elements start at record `first` has two indices: one
// of its elements has a second index (the records of a table stand together).
bool HasTwoIndices(const interp::RunState& run, std::size_t first) {
  const interp::Variable& head = run.Variables[first];
  // The first element can't decide alone, as its second index may be 0: with [0, 0] and [0, 1]
  // only the second record tells.
  for (std::size_t k = first; k < run.VariableCount && run.Variables[k].Name == head.Name; ++k)
    if (run.Variables[k].Index2 != 0) return true;
  return false;
}

std::string RowText(const interp::Variable& v, bool twoIndices) {
  std::string text(v.Spelling.View());
  if (v.Type & interp::TableElementFlag) {
    text += '[' + std::to_string(v.Index1);
    if (twoIndices) text += ", " + std::to_string(v.Index2);
    text += ']';
  }
  text += ' ';
  text += TypeWord(v.Type);
  text += " = ";
  interp::OutputLine value;
  interp::AppendValue(value, v);
  text += value.View();
  return text;
}

}  // namespace

void ValueList::Update(const interp::RunState& run) {
  bool twoIndices = false;
  for (std::size_t k = 0; k < run.VariableCount; ++k) {
    const interp::Variable& v = run.Variables[k];
    const bool tableStart =
        (v.Type & interp::TableElementFlag) && (k == 0 || !(run.Variables[k - 1].Name == v.Name));
    // Found once per table and kept for its later elements; a plain variable may leave it stale
    // because RowText reads it only for table elements.
    if (tableStart) twoIndices = HasTwoIndices(run, k);
    std::string text = RowText(v, twoIndices);
    if (k < rows_.size()) {
      // Must come before the move below, which replaces the old text.
      rows_[k].changed = rows_[k].text != text;
      rows_[k].text = std::move(text);
    } else {
      rows_.push_back({std::move(text), true});
    }
  }
}

}  // namespace runui

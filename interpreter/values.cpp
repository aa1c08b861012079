#include "interpreter/values.h"

#include "interpreter/errors.h"
#include "interpreter/run_state.h"

namespace interp {
namespace {

// The first record at or after `from` whose name is `upper`, or kMaxVariables.
// Names are short, so the length and the first byte sort out most records before
// the bytes are compared.
std::size_t FindName(const RunState& run, std::string_view upper, std::size_t from = 0) {
  for (std::size_t k = from; k < run.VariableCount; ++k) {
    const std::string_view name = run.Variables[k].Name.View();
    if (name.size() == upper.size() && (name.empty() || name[0] == upper[0]) && name == upper)
      return k;
  }
  return kMaxVariables;
}

// The first record named `name`, or nullptr. A name that is a token of the
// program text is looked up once it exists and then kept, with the shape of its
// records: records are only ever added, and the records of one name are made by
// one declaration, a table's row after row.
Variable* FirstRecord(const RunState& run, std::string_view name, NameRecords*& kept) {
  kept = run.Cache ? run.Cache->NamesAt(name) : nullptr;
  if (kept && kept->first && kept->length == name.size()) return kept->first;
  const std::size_t k = FindName(run, UpperCase(name).View());
  if (k == kMaxVariables) return nullptr;
  Variable* first = const_cast<Variable*>(&run.Variables[k]);
  if (kept) {
    std::size_t n = 1;
    while (k + n < run.VariableCount && run.Variables[k + n].Name == first->Name) ++n;
    const Variable& last = run.Variables[k + n - 1];
    *kept = NameRecords{first, static_cast<std::uint8_t>(name.size())};
    if (last.Index1 >= first->Index1 && last.Index2 >= first->Index2) {
      const std::size_t rows = last.Index1 - first->Index1 + 1u;
      const std::size_t columns = last.Index2 - first->Index2 + 1u;
      if (rows * columns == n) {
        kept->rows = static_cast<std::uint16_t>(rows);
        kept->columns = static_cast<std::uint16_t>(columns);
        kept->first1 = first->Index1;
        kept->first2 = first->Index2;
      }
    }
  }
  return first;
}

}  // namespace

Variable* KnownElement(const RunState& run, std::string_view name, std::uint8_t index1,
                       std::uint8_t index2) {
  NameRecords* kept = nullptr;
  Variable* const first = FirstRecord(run, name, kept);
  if (!first) return nullptr;
  if (first->Index1 == index1 && first->Index2 == index2) return first;
  return kept ? ElementByShape(*kept, index1, index2) : nullptr;
}

Value NewValue(ValueType type) {
  Value value;
  value.Type = BaseType(type);
  return value;
}

void AssignValue(Value& target, const Value& source) {
  ValueStorage& to = target.Storage;
  const ValueStorage& from = source.Storage;
  const ValueType sourceType = BaseType(source.Type);
  switch (BaseType(target.Type)) {
    case RealType:
      if (sourceType == RealType)
        to.Real = from.Real;
      else if (sourceType == IntegerType)
        to.Real = from.Integer;
      break;
    case IntegerType: to.Integer = from.Integer; break;
    case LogicalType: to.Logical = from.Logical; break;
    case CharacterType: to.Character = from.Character; break;
    case LiteralType:
      if (sourceType == LiteralType)
        to.Literal = from.Literal;
      else if (sourceType == CharacterType) {
        to.Literal.Clear();
        to.Literal.Append(static_cast<char>(from.Character));
      }
      break;
    default: break;
  }
}

bool CanAssign(ValueType target, ValueType value) {
  target = BaseType(target);
  value = BaseType(value);
  if (target == RealType) return IsNumericType(value);
  if (target == LiteralType) return IsTextualType(value);
  return target == value;
}

bool OperandsCompatible(ValueType left, ValueType right) {
  left = BaseType(left);
  right = BaseType(right);
  return (IsNumericType(left) && IsNumericType(right)) ||
         (IsTextualType(left) && IsTextualType(right)) || left == right;
}

Variable* CreateVariable(RunState& run, std::string_view name, TokenKind typeWord, bool element,
                         std::uint8_t index1, std::uint8_t index2) {
  if (run.VariableCount == kMaxVariables) {
    // One report is enough: the line stops after it, however many names follow.
    if (run.ErrorCode != errTooManyVariables) run.ReportError(errTooManyVariables);
    return nullptr;
  }
  Variable& record = run.Variables[run.VariableCount++];
  record.Name = UpperCase(name);
  record.Spelling.Assign(name);
  record.Type = TypeOfWord(typeWord);
  if (element) {
    record.Type = static_cast<ValueType>(record.Type | TableElementFlag);
    record.Index1 = index1;
    record.Index2 = index2;
  }
  return &record;
}

bool IsDeclared(const RunState& run, std::string_view name) {
  NameRecords* kept = nullptr;
  return FirstRecord(run, name, kept) != nullptr;
}

ValueType TypeOf(const RunState& run, std::string_view name) {
  NameRecords* kept = nullptr;
  const Variable* first = FirstRecord(run, name, kept);
  return first ? first->Type : 0;
}

Variable* FindElement(RunState& run, std::string_view name, std::uint8_t index1,
                      std::uint8_t index2) {
  if (Variable* known = KnownElement(run, name, index1, index2)) return known;
  const FixedText<kNameLength> upper = UpperCase(name);
  for (std::size_t k = FindName(run, upper.View()); k < kMaxVariables;
       k = FindName(run, upper.View(), k + 1)) {
    Variable& record = run.Variables[k];
    if (record.Index1 == index1 && record.Index2 == index2) return &record;
  }
  run.ReportError(errOutOfRange);
  return nullptr;
}

}  // namespace interp

// Values and the variable store. Every datum of a run is one record shape: a
// declared simple variable is one Variable, a table is one Variable per element,
// and a computed value is a Value (the same record without name and indices).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interpreter/fixed_text.h"
#include "interpreter/lexer.h"

namespace interp {

class RunState;

// Type code of a record: one of the five value types, plus TableElementFlag in
// the type of a table element.
using ValueType = std::uint8_t;

inline constexpr ValueType RealType = 1;        // ВЕЩ
inline constexpr ValueType IntegerType = 2;     // ЦЕЛ
inline constexpr ValueType LogicalType = 4;     // ЛОГ
inline constexpr ValueType LiteralType = 8;     // ЛИТ
inline constexpr ValueType CharacterType = 16;  // СИМ
inline constexpr ValueType TableElementFlag = 32;

inline constexpr std::size_t kMaxLiteralLength = 255;
inline constexpr std::size_t kMaxVariables = 128;

// The type with TableElementFlag removed.
constexpr ValueType BaseType(ValueType type) {
  return static_cast<ValueType>(type & ~TableElementFlag);
}

// Whether a type (a table element's too) is a number: ВЕЩ or ЦЕЛ.
constexpr bool IsNumericType(ValueType type) {
  const ValueType base = BaseType(type);
  return base == RealType || base == IntegerType;
}

// Whether a type (a table element's too) is a text: ЛИТ or СИМ.
constexpr bool IsTextualType(ValueType type) {
  const ValueType base = BaseType(type);
  return base == LiteralType || base == CharacterType;
}

// The value type a type word declares (ВЕЩ, ЦЕЛ, ЛОГ, ЛИТ, СИМ); 0 for any other kind.
constexpr ValueType TypeOfWord(TokenKind word) {
  switch (word) {
    case TokenKind::Veshch: return RealType;
    case TokenKind::Tsel: return IntegerType;
    case TokenKind::Log: return LogicalType;
    case TokenKind::Lit: return LiteralType;
    case TokenKind::Sim: return CharacterType;
    default: return 0;
  }
}

// The storage of a record. Only the field of the record's base type is
// meaningful; a fresh record holds zeros (0, 0.0, Ложь, "", character 0).
struct ValueStorage {
  double Real = 0.0;           // reals are held as IEEE doubles
  std::int16_t Integer = 0;    // 16-bit two's complement, wraps silently
  std::uint8_t Logical = 0;    // 0 is Ложь, anything else Истина
  std::uint8_t Character = 0;  // one CP866 character
  FixedText<kMaxLiteralLength> Literal;
};

// A computed value: its Type never carries TableElementFlag.
struct Value {
  ValueType Type = 0;
  ValueStorage Storage;
};

// A declared variable or table element.
struct Variable : Value {
  FixedText<kNameLength> Name;      // upper case, significant to kNameLength characters
  FixedText<kNameLength> Spelling;  // the name as the declaration wrote it (shown, never compared)
  std::uint8_t Index1 = 0;          // 0 for a simple variable
  std::uint8_t Index2 = 0;          // 0 for a simple variable and a one-index table
};

// A fresh value of type `type` (its content zero).
Value NewValue(ValueType type);

// Copies the value of `source` into `target`, converting by the target's base
// type: an integer into a real target becomes a real, a character into a literal
// target a one-character literal.
void AssignValue(Value& target, const Value& source);

// Whether a value of type `value` may be stored in a target of base type `target`.
bool CanAssign(ValueType target, ValueType value);

// Whether two values may meet as the operands of an operator.
bool OperandsCompatible(ValueType left, ValueType right);

// The variable store of a run. Names are compared after UpperCase.

// Appends a record for `name` of the type `typeWord` declares: a simple variable,
// or with `element` the table element (index1, index2). When the store is full it
// reports code 16 (once) and returns nullptr.
Variable* CreateVariable(RunState& run, std::string_view name, TokenKind typeWord, bool element,
                         std::uint8_t index1, std::uint8_t index2);

// Whether some record has this name.
bool IsDeclared(const RunState& run, std::string_view name);

// The Type of the first record with this name (flag included); 0 when there is none.
ValueType TypeOf(const RunState& run, std::string_view name);

// The record with this name and exactly this index pair, as far as it is found
// quickly (a kept name's own record or its table shape); nullptr otherwise, with
// nothing reported. FindElement gives the definite answer.
Variable* KnownElement(const RunState& run, std::string_view name, std::uint8_t index1,
                       std::uint8_t index2);

// The record with this name and exactly this index pair; when there is none it
// reports code 15 and returns nullptr.
Variable* FindElement(RunState& run, std::string_view name, std::uint8_t index1,
                      std::uint8_t index2);

}  // namespace interp

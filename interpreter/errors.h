// The numbered errors of a run and their messages. The error dialog (and the
// headless runner) shows the message, followed by the extra text for the codes
// that show it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "charset/literal.h"

namespace interp {

enum ErrorNumber : std::uint8_t {
  errNone = 0,
  errUnknownCharacter = 1,  // extra: the character
  errSyntax = 2,
  errUnexpectedEnd = 3,
  errExpression = 4,
  errExpected = 5,           // extra: what was expected
  errUnknownIdentifier = 6,  // extra: the identifier as written
  errDeclaredTwice = 7,      // extra: the identifier as written
  errType = 8,
  errTypeMismatch = 9,
  errCannotInputType = 10,
  errStatement = 11,
  errMissing = 12,    // extra: "'От'" or "'До'"
  errOperation = 13,  // extra: " '**'"
  errDivisionByZero = 14,
  errOutOfRange = 15,
  errTooManyVariables = 16,
  errTooDeeplyNested = 17,
  errTooManyTokens = 18,
};

inline constexpr ErrorNumber kLastErrorNumber = errTooManyTokens;

struct ErrorEntry {
  std::string_view message;
  bool showsExtra;
};

// Indexed by the error code; entry 0 is unused.
inline constexpr ErrorEntry kErrorTable[] = {
    {"", false},
    {"Неизвестный символ "_cp, true},
    {"Синтаксическая ошибка"_cp, false},
    {"Неожиданный конец программы"_cp, false},
    {"Ошибка в выражении"_cp, false},
    {"Ожидается "_cp, true},
    {"Неизвестный идентификатор "_cp, true},
    {"Идентификатор описан дважды "_cp, true},
    {"Ошибка в типе"_cp, false},
    {"Несоответствие типов"_cp, false},
    {"Нельзя вводить переменные такого типа"_cp, false},
    {"Ошибка в утверждении"_cp, false},
    {"Пропущен "_cp, true},
    {"Ошибка при выполнении операции "_cp, true},
    {"Деление на нуль"_cp, false},
    {"Выход из диапазона"_cp, false},
    {"Слишком много переменных"_cp, false},
    {"Слишком глубокая вложенность блоков"_cp, false},
    {"Слишком много лексем в строке"_cp, false},
};
static_assert(std::size(kErrorTable) == kLastErrorNumber + 1);

// The text of the error dialog for `code`: its message, joined with nothing
// between to `extra` when the code shows its extra text. An unknown code gives
// an empty text.
std::string ErrorDialogText(std::uint8_t code, std::string_view extra);

}  // namespace interp

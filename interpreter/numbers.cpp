#include "interpreter/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace interp {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsSign(char c) { return c == '+' || c == '-'; }

constexpr int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The parts of a decimal number's text, found by its syntax.
struct DecimalParts {
  bool negative = false;
  std::string_view digits;  // the unsigned number as from_chars reads it
  std::size_t integerDigits = 0;
  std::string_view fraction;  // the digits after '.'
  long exponent = 0;          // the exponent's value, capped far beyond any double
};

// Splits `text` by `syntax`; false when it is not such a number.
bool SplitDecimal(std::string_view text, NumberSyntax syntax, DecimalParts& parts) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (syntax == NumberSyntax::Typed && i < n && IsSign(text[i])) parts.negative = text[i++] == '-';
  const std::size_t start = i;
  while (i < n && IsDigit(text[i])) ++i;
  parts.integerDigits = i - start;
  if (parts.integerDigits == 0) return false;
  if (i < n && text[i] == '.') {
    const std::size_t first = ++i;
    while (i < n && IsDigit(text[i])) ++i;
    parts.fraction = text.substr(first, i - first);
  }
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && IsSign(text[i]))
      negativeExponent = text[i++] == '-';
    else if (syntax == NumberSyntax::Source)
      return false;
    const std::size_t first = i;
    for (; i < n && IsDigit(text[i]); ++i)
      if (parts.exponent < 1000000) parts.exponent = parts.exponent * 10 + (text[i] - '0');
    if (i == first) return false;
    if (negativeExponent) parts.exponent = -parts.exponent;
  }
  parts.digits = text.substr(start, i - start);
  return i == n;
}

// Whether a number too large or too small for a double is large: its decimal
// order of magnitude, from its first nonzero digit and its exponent.
bool IsBeyondLargest(const DecimalParts& parts) {
  const std::string_view integer = parts.digits.substr(0, parts.integerDigits);
  const std::size_t significant = integer.find_first_not_of('0');
  if (significant != std::string_view::npos)
    return parts.exponent + static_cast<long>(integer.size() - significant) > 0;
  const std::size_t leadingZeros = parts.fraction.find_first_not_of('0');
  return leadingZeros != std::string_view::npos &&
         parts.exponent - static_cast<long>(leadingZeros) > 0;
}

}  // namespace

bool ReadDecimal(std::string_view text, NumberSyntax syntax, double& value) {
  DecimalParts parts;
  if (!SplitDecimal(text, syntax, parts)) return false;
  const char* end = parts.digits.data() + parts.digits.size();
  const std::from_chars_result read = std::from_chars(parts.digits.data(), end, value);
  if (read.ec == std::errc::result_out_of_range)
    value = IsBeyondLargest(parts) ? std::numeric_limits<double>::infinity() : 0.0;
  else if (read.ec != std::errc{} || read.ptr != end)
    return false;
  if (parts.negative) value = -value;
  return true;
}

bool ReadTypedInteger(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  const bool negative = !text.empty() && IsSign(text[0]) && text[i++] == '-';
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  const std::size_t first = i;
  constexpr std::int64_t kBeyond32Bits = std::int64_t{1} << 32;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = hex ? HexDigitValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0 || (hex && i - first == 8)) return false;
    // Once past 32 bits the exact value no longer matters.
    if (magnitude < kBeyond32Bits) magnitude = magnitude * (hex ? 16 : 10) + digit;
  }
  if (i == first) return false;
  if (hex) {
    // Eight hexadecimal digits are the 32 bits themselves: $FFFFFFFF is -1.
    const auto bits = static_cast<std::uint32_t>(negative ? -magnitude : magnitude);
    value = static_cast<std::int32_t>(bits);
    return true;
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < std::numeric_limits<std::int32_t>::min() ||
      signedValue > std::numeric_limits<std::int32_t>::max())
    return false;
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

}  // namespace interp

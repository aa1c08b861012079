// Numbers read from text, in the program and in typed input, and the range of
// reals. Reals are held as doubles but keep the range of the language's reals:
// larger magnitudes are errors (or 0 when typed), smaller ones become 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace interp {

inline constexpr double kMaxRealMagnitude = 1.7014118346046923e38;
inline constexpr double kMinRealMagnitude = 2.938735877055719e-39;

// Makes a magnitude below kMinRealMagnitude exactly 0 (never -0); false when the
// magnitude exceeds kMaxRealMagnitude. Inline: every real operation ends here.
inline bool FitReal(double& x) {
  if (std::fabs(x) < kMinRealMagnitude) x = 0.0;
  return std::fabs(x) <= kMaxRealMagnitude;
}

enum class NumberSyntax : std::uint8_t {
  Source,  // digits ['.' digits*] [E|e (+|-) digits]: as the lexer reads a number
  Typed,   // [+|-] digits ['.' digits*] [E|e [+|-] digits]
};

// Reads the whole of `text` as a decimal number of `syntax`; false when it is not
// one. A magnitude beyond any double gives an infinity, one below any double 0.
bool ReadDecimal(std::string_view text, NumberSyntax syntax, double& value);

// Reads the whole of `text` as a typed integer: [+|-] decimal digits within the
// signed 32-bit range, or [+|-] '$' and 1 to 8 hexadecimal digits; false when it
// is neither.
bool ReadTypedInteger(std::string_view text, std::int32_t& value);

}  // namespace interp

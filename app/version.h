// The program's name and version, as the about box and --version show them.
#pragma once

#include <string_view>

#include "charset/literal.h"

namespace app {

inline constexpr std::string_view kProgramName = "Кварелон"_cp;
inline constexpr std::string_view kVersionNumber = "1.0.4 Beta";
inline constexpr std::string_view kProgramPurpose = "Среда для школьного языка АЛГ"_cp;

}  // namespace app

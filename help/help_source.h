// The help source text (UTF-8, help/help_text.txt) as the build embedded it.
#pragma once

#include <string_view>

namespace help {

std::string_view HelpSourceText();

}  // namespace help

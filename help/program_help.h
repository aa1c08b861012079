// The program's own help: the embedded help text, converted to CP866 and parsed
// once, on first use.
#pragma once

#include "help/help_document.h"

namespace help {

const HelpDocument& ProgramHelp();

}  // namespace help

/*
 * Returns one function-local object, so the reference stays valid until the program exits.
 */
#include "help/program_help.h"

#include "charset/utf8.h"
#include "help/help_source.h"

namespace help {

const HelpDocument& ProgramHelp() {
  static const HelpDocument document(charset::Utf8ToCp866Lossy(HelpSourceText()));
  return document;
}

}  // namespace help

// Searching the help: the dialog that asks for a word, and the page that lists
// the topics holding it as links.
#pragma once

#include <string>
#include <string_view>

#include "help/help_document.h"

namespace help {

// Asks for the word to find; empty when the user cancels or types nothing.
std::string AskSearchWord();

// A page titled "Поиск" with a link to each topic that holds `word` (which
// opens the topic at the first row holding it), or a notice that none does.
HelpTopic SearchResultsPage(const HelpDocument& document, std::string_view word);

}  // namespace help

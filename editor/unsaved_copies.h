// Copies of unsaved work left beside a file: the temporary file of a save that
// was stopped before it put the new text in place (".NAME.~XXXXXX"), and the
// emergency copy written when the program was ended with unsaved changes
// (NAME.save, or БЕЗЫМЯННЫЙ.save in the working directory for an untitled
// text). Paths are CP866, as everywhere inside the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ed {

// Where the emergency copy of the text of path (empty: untitled) goes: NAME.save,
// or while an earlier copy is still there, the first free of NAME.save2 to
// NAME.save9 (the last when all are taken).
std::string EmergencyCopyPath(std::string_view path);

// The copies of our own found for path, the emergency copies first.
std::vector<std::string> UnsavedCopiesOf(std::string_view path);

}  // namespace ed

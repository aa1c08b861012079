// Compiled with the framework's include paths by the layer test: the framework
// is below the editor and must not see it.
#include "editor/source_editor.h"
#include "framework/view.h"

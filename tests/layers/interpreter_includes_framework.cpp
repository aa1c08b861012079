// Compiled with the interpreter's include paths by the layer test: the first
// include is found, the second must not be, because nothing in the interpreter
// may depend on the screen.
#include "framework/view.h"
#include "interpreter/run_state.h"

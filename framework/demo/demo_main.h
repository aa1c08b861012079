// The main function of the demo programs: opens the real terminal, runs the
// application on it, and says why when the terminal cannot be opened.
#pragma once

#include <cstdio>
#include <string>

#include "framework/terminal/ncurses_terminal.h"

template <class App>
int RunDemo() {
  std::string error;
  auto terminal = fw::NcursesTerminal::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  App app(*terminal);
  app.Run();
  return 0;
}

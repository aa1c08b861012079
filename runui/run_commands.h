// Command numbers of a run inside its dialog, and the step dialog's help context.
// cmNextStep and cmRunFinished are the ones the interpreter posts to itself.
#pragma once

#include <cstdint>

#include "interpreter/run_screen.h"

namespace runui {

using interp::cmNextStep;     // 209: take the next step
using interp::cmRunFinished;  // 212: the run ended, normally or with an error

inline constexpr std::uint16_t cmRunHelp = 206;       // "Помощь" of a run
inline constexpr std::uint16_t cmStart = 210;         // "Старт": the first step
inline constexpr std::uint16_t cmColorOK = 214;       // "OK" of the colour dialog
inline constexpr std::uint16_t cmToggleValues = 215;  // F6: the values panel in place of the output
inline constexpr std::uint16_t cmRunToBreakpoint = 216;  // F9 of the step dialog

// The help context of the step dialog; the status line shows its F6 and F9.
inline constexpr std::uint16_t hcStepDialog = 100;

}  // namespace runui

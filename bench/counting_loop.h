// The counting ПОКА loops both the headless runner's and the run dialog's
// benchmarks measure, so their lines per second compare directly: four lines per
// pass, and the same loop printing on every pass.
#pragma once

inline constexpr const char* kCountingLoop = R"P(АЛГ Счет()
НАЧ
ЦЕЛ i
i := 0
ПОКА i < 30000
НЦ
i := i + 1
КЦ
КОН
)P";

// The counting loop printing on every pass.
inline constexpr const char* kPrintingLoop = R"P(АЛГ Печать()
НАЧ
ЦЕЛ i
i := 0
ПОКА i < 10000
НЦ
i := i + 1
ВЫВОД("i = ", i)
КЦ
КОН
)P";

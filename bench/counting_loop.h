// The counting ПОКА loop both the headless runner's and the run dialog's
// benchmarks measure, so their lines per second compare directly: four lines per
// pass.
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

// The programs the interpreter benchmarks run, each with the same work written in
// Python (the same loops, the same 16-bit wrap of ЦЕЛ, written as ((x + 32768) & 65535) - 32768),
// so that a run can be timed beside CPython's.
#pragma once

#include "bench/counting_loop.h"

struct Workload {
  const char* name;
  const char* program;  // UTF-8, LF
  const char* python;   // the body of a Python function without arguments
};

// Nested ДЛЯ loops writing and reading a two-index table.
inline constexpr const char* kTableLoops = R"P(АЛГ Таблица()
НАЧ
ЦЕЛ ТАБ t[1:10, 1:10]
ЦЕЛ i, j, k, s
s := 0
ДЛЯ k ОТ 1 ДО 20
НЦ
ДЛЯ i ОТ 1 ДО 10
НЦ
ДЛЯ j ОТ 1 ДО 10
НЦ
t[i, j] := i * j + k
s := s + t[j, i]
КЦ
КЦ
КЦ
КОН
)P";

// A string built from characters with +, and a character switched by ЕСЛИ.
inline constexpr const char* kStringBuilding = R"P(АЛГ Строка()
НАЧ
ЛИТ s
СИМ c
ЦЕЛ i, k
ДЛЯ k ОТ 1 ДО 50
НЦ
s := ""
c := "а"
ДЛЯ i ОТ 1 ДО 200
НЦ
s := s + c + "."
ЕСЛИ c = "а"
ТО
c := "б"
ИНАЧЕ
c := "а"
ВСЕ
КЦ
КЦ
КОН
)P";

// A bubble sort of 100 pseudo-random integers, filled and sorted five times.
inline constexpr const char* kBubbleSort = R"P(АЛГ Пузырек()
НАЧ
ЦЕЛ ТАБ a[1:100]
ЦЕЛ i, j, r, t, x
x := 1
ДЛЯ r ОТ 1 ДО 5
НЦ
ДЛЯ i ОТ 1 ДО 100
НЦ
x := x * 75 + 74
a[i] := x
КЦ
ДЛЯ i ОТ 1 ДО 99
НЦ
ДЛЯ j ОТ 1 ДО 100 - i
НЦ
ЕСЛИ a[j] > a[j + 1]
ТО
t := a[j]
a[j] := a[j + 1]
a[j + 1] := t
ВСЕ
КЦ
КЦ
КЦ
КОН
)P";

// Real arithmetic with a literal built by ЕСЛИ … ИНАЧЕ.
inline constexpr const char* kRealArithmetic = R"P(АЛГ Вещественные()
НАЧ
ВЕЩ x
ЛИТ s
ЦЕЛ i, k
ДЛЯ k ОТ 1 ДО 50
НЦ
s := ""
x := 0.5
ДЛЯ i ОТ 1 ДО 100
НЦ
x := x * 1.0001 + 0.25 / x
ЕСЛИ x > 1.2
ТО
s := s + "+"
ИНАЧЕ
s := s + "-"
ВСЕ
КЦ
КЦ
КОН
)P";

inline constexpr Workload kWorkloads[] = {
    {"CountingLoop", kCountingLoop, R"Y(
    i = 0
    while i < 30000:
        i = ((i + 1 + 32768) & 65535) - 32768
)Y"},
    {"BubbleSort", kBubbleSort, R"Y(
    a = [0] * 101
    x = 1
    for r in range(1, 6):
        for i in range(1, 101):
            x = ((x * 75 + 74 + 32768) & 65535) - 32768
            a[i] = x
        for i in range(1, 100):
            for j in range(1, 100 - i + 1):
                if a[j] > a[j + 1]:
                    t = a[j]
                    a[j] = a[j + 1]
                    a[j + 1] = t
)Y"},
    {"TableLoops", kTableLoops, R"Y(
    t = [[0] * 11 for _ in range(11)]
    s = 0
    for k in range(1, 21):
        for i in range(1, 11):
            for j in range(1, 11):
                t[i][j] = ((i * j + k + 32768) & 65535) - 32768
                s = ((s + t[j][i] + 32768) & 65535) - 32768
)Y"},
    {"RealArithmetic", kRealArithmetic, R"Y(
    for k in range(1, 51):
        s = ""
        x = 0.5
        for i in range(1, 101):
            x = x * 1.0001 + 0.25 / x
            if x > 1.2:
                s = s + "+"
            else:
                s = s + "-"
)Y"},
    {"PrintingLoop", kPrintingLoop, R"Y(
    i = 0
    while i < 10000:
        i = ((i + 1 + 32768) & 65535) - 32768
        sink.write("i = " + str(i) + "\n")
)Y"},
};

#!/usr/bin/env python3
"""Generates the recorded program corpus of the runner.

Writes programs.txt beside this script: random algorithms of every statement
kind, most of them valid, many with faults, and each with the lines typed for its
ВВОД statements. The seed is fixed, so the same corpus comes out every time.
`record` then runs kvarelon-run on every program and stores what it gave.
The recordings were made with the interpreter as it stood before the language
gained comments, functions and full conditions: record again only with a runner
built from that state (programs added at the end keep the earlier ones as they are).

Usage: generate.py            write programs.txt
       generate.py record RUN record every program with the runner RUN
"""

import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAMS = os.path.join(HERE, "programs.txt")
RECORDING = os.path.join(HERE, "recorded.txt")
COUNT = 2400
MAX_STEPS = 4000

rng = random.Random(20261225)


def pick(*items):
    return rng.choice(items)


def case(word):
    """A keyword in one of the letter cases a pupil writes."""
    r = rng.random()
    if r < 0.75:
        return word
    if r < 0.9:
        return word.lower()
    return word[0] + word[1:].lower()


class Program:
    def __init__(self):
        self.lines = []
        self.inputs = []
        self.depth = 0
        self.loop_counters = []
        # Names by type; table names with their bounds.
        self.ints = []
        self.reals = []
        self.lits = []
        self.chars = []
        self.logs = []
        self.int_tables = []
        self.real_tables = []
        self.lit_tables = []

    def emit(self, text):
        self.lines.append("  " * self.depth + text)


INT_NAMES = ["i", "j", "k", "n", "s", "Сумма", "счет", "x1", "abs", "mod", "Div",
             "p", "q", "r", "ЧИСЛО", "sqrt", "длин", "int", "m2"]
REAL_NAMES = ["x", "y", "z", "Среднее", "rnd", "sin", "v", "w"]
LIT_NAMES = ["t", "u", "слово", "Имя", "ln"]
CHAR_NAMES = ["c", "d", "буква", "cos"]
LOG_NAMES = ["b", "флаг", "exp"]


def declare(prog):
    used = set()

    def names(pool, lo, hi):
        chosen = []
        for _ in range(rng.randint(lo, hi)):
            name = rng.choice(pool)
            key = name.upper().replace("Ё", "Е")
            if key in used:
                continue
            used.add(key)
            chosen.append(name)
        return chosen

    prog.ints = names(INT_NAMES, 2, 5)
    prog.reals = names(REAL_NAMES, 0, 3)
    prog.lits = names(LIT_NAMES, 0, 2)
    prog.chars = names(CHAR_NAMES, 0, 2)
    prog.logs = names(LOG_NAMES, 0, 1)
    counters = []
    for name in ["л1", "л2", "л3"]:
        counters.append(name)
    prog.loop_counters = counters
    lines = []
    groups = [("ЦЕЛ", prog.ints + counters), ("ВЕЩ", prog.reals), ("ЛИТ", prog.lits),
              ("СИМ", prog.chars), ("ЛОГ", prog.logs)]
    for word, group in groups:
        if not group:
            continue
        if len(group) > 2 and rng.random() < 0.5:
            half = len(group) // 2
            lines.append(case(word) + " " + ", ".join(group[:half]))
            lines.append(case(word) + " " + ",".join(group[half:]))
        else:
            lines.append(case(word) + " " + ", ".join(group))
    if rng.random() < 0.5:
        hi = rng.randint(2, 6)
        prog.int_tables.append(("a", 1, hi))
        lines.append(case("ЦЕЛ") + " " + case("ТАБ") + " a[1:%d]" % hi)
    if rng.random() < 0.3:
        prog.real_tables.append(("мт", 0, 2))
        lines.append(case("ВЕЩ") + " " + case("ТАБ") + " мт[0:2, 0:2]")
    if rng.random() < 0.2:
        prog.lit_tables.append(("сл", 1, 3))
        lines.append(case("ЛИТ") + " " + case("ТАБ") + " сл[1:3]")
    rng.shuffle(lines)
    for line in lines:
        prog.emit(line)


def int_literal():
    r = rng.random()
    if r < 0.7:
        return str(rng.randint(0, 20))
    if r < 0.85:
        return str(rng.randint(0, 400))
    if r < 0.95:
        return pick("32767", "32768", "65535", "256", "1000", "2.0", "1E+3", "0.5E+1")
    return str(rng.randint(0, 99999))


def real_literal():
    return pick("0.5", "2.5", "3.14159", "1.5E+3", "2e-1", "0.001", "12.75",
                "100.25", "7.1")


def int_expr(prog, depth=0):
    r = rng.random()
    if depth > 2 or r < 0.3:
        return int_literal()
    if r < 0.55:
        return rng.choice(prog.ints + prog.loop_counters)
    if r < 0.62 and prog.int_tables:
        name, lo, hi = rng.choice(prog.int_tables)
        index = int_expr(prog, depth + 1) if rng.random() < 0.1 else str(rng.randint(lo, hi))
        return "%s[%s]" % (name, index)
    if r < 0.67:
        return "(" + int_expr(prog, depth + 1) + ")"
    if r < 0.72:
        return "-" + int_expr(prog, depth + 1)
    op = pick("+", "-", "*", "+", "-", " + ", " - ", " * ")
    return int_expr(prog, depth + 1) + op + int_expr(prog, depth + 1)


def real_expr(prog, depth=0):
    r = rng.random()
    if depth > 2 or r < 0.2:
        return real_literal()
    if r < 0.4 and prog.reals:
        return rng.choice(prog.reals)
    if r < 0.5:
        return int_expr(prog, depth + 1)
    if r < 0.55 and prog.real_tables:
        name = prog.real_tables[0][0]
        return "%s[%d, %d]" % (name, rng.randint(0, 2), rng.randint(0, 2))
    if r < 0.65:
        return "(" + real_expr(prog, depth + 1) + ")"
    if r < 0.75:
        return real_expr(prog, depth + 1) + pick(" / ", "/") + pick(
            real_literal(), str(rng.randint(1, 9)), real_expr(prog, depth + 1))
    if r < 0.82:
        return real_expr(prog, depth + 1) + " ** " + pick("2", "0.5", "3", real_literal())
    op = pick(" + ", " - ", " * ")
    return real_expr(prog, depth + 1) + op + real_expr(prog, depth + 1)


def string_literal():
    return '"%s"' % pick("", " ", "А", "да", "нет", "Привет, мир", "x=", ", ", "abc",
                        "Ё", ".", "| не комментарий", "a\tb")


def text_expr(prog, depth=0):
    r = rng.random()
    if depth > 1 or r < 0.35:
        return string_literal()
    if r < 0.55 and prog.lits:
        return rng.choice(prog.lits)
    if r < 0.65 and prog.chars:
        return rng.choice(prog.chars)
    if r < 0.7 and prog.lit_tables:
        return "сл[%d]" % rng.randint(1, 3)
    return text_expr(prog, depth + 1) + " + " + text_expr(prog, depth + 1)


def condition(prog, depth=0, logical_ops=True):
    r = rng.random()
    if logical_ops and depth < 1 and r < 0.2:
        return condition(prog, depth + 1) + " " + case(pick("И", "ИЛИ")) + " " + \
            condition(prog, depth + 1)
    if r < 0.5:
        return int_expr(prog, 2) + pick(" < ", " > ", " = ", " <> ", " <= ", " >= ", "<",
                                        ">=") + int_expr(prog, 2)
    if r < 0.65:
        return real_expr(prog, 2) + pick(" < ", " > ", " >= ") + real_expr(prog, 2)
    if r < 0.75 and (prog.lits or prog.chars):
        return text_expr(prog, 1) + pick(" = ", " < ", " <> ", " > ") + text_expr(prog, 1)
    if r < 0.8 and prog.logs:
        return rng.choice(prog.logs)
    return "(" + int_expr(prog, 2) + pick(" < ", " > ") + int_expr(prog, 2) + ")"


def output_statement(prog):
    args = []
    for _ in range(rng.randint(1, 4)):
        r = rng.random()
        if r < 0.35:
            args.append(int_expr(prog))
        elif r < 0.55:
            args.append(real_expr(prog))
        elif r < 0.85:
            args.append(text_expr(prog))
        elif prog.logs:
            args.append(rng.choice(prog.logs))
        else:
            args.append(string_literal())
    return case("ВЫВОД") + pick("(", " (") + pick(", ", ",").join(args) + ")"


def input_statement(prog):
    targets = []
    typed = []
    for _ in range(rng.randint(1, 3)):
        r = rng.random()
        if r < 0.5:
            targets.append(rng.choice(prog.ints))
            typed.append(pick(str(rng.randint(-50, 50)), "$1F", "70000", "abc", "",
                              str(rng.randint(0, 9))))
        elif r < 0.65 and prog.reals:
            targets.append(rng.choice(prog.reals))
            typed.append(pick("2.5", "-1.25", "1e3", "x", "7"))
        elif r < 0.8 and prog.lits:
            targets.append(rng.choice(prog.lits))
            typed.append(pick("слово", "abc", "Ёж", "два слова"))
        elif r < 0.9 and prog.chars:
            targets.append(rng.choice(prog.chars))
            typed.append(pick("я", "Z", "ё"))
        elif prog.int_tables:
            name, lo, hi = prog.int_tables[0]
            targets.append("%s[%d]" % (name, rng.randint(lo, hi)))
            typed.append(str(rng.randint(0, 99)))
        else:
            targets.append(rng.choice(prog.ints))
            typed.append("5")
    if rng.random() < 0.5:
        prog.inputs.append(" ".join(typed))
    else:
        prog.inputs.extend(typed)
    return case("ВВОД") + "(" + ", ".join(targets) + ")"


def assignment(prog):
    r = rng.random()
    if r < 0.45:
        return rng.choice(prog.ints) + pick(" := ", ":=") + int_expr(prog)
    if r < 0.6 and prog.reals:
        return rng.choice(prog.reals) + " := " + real_expr(prog)
    if r < 0.7 and prog.lits:
        return rng.choice(prog.lits) + " := " + text_expr(prog)
    if r < 0.75 and prog.chars:
        return rng.choice(prog.chars) + " := " + string_literal() if rng.random() < 0.5 \
            else rng.choice(prog.chars) + ' := "%s"' % pick("a", "Я", "ё", " ")
    if r < 0.8 and prog.logs:
        return rng.choice(prog.logs) + " := " + condition(prog, 1, False)
    if r < 0.9 and prog.int_tables:
        name, lo, hi = prog.int_tables[0]
        return "%s[%d] := %s" % (name, rng.randint(lo, hi), int_expr(prog))
    if prog.real_tables:
        return "мт[%d, %d] := %s" % (rng.randint(0, 2), rng.randint(0, 2), real_expr(prog))
    if prog.lit_tables:
        return "сл[%d] := %s" % (rng.randint(1, 3), text_expr(prog))
    return rng.choice(prog.ints) + " := " + int_expr(prog)


def block(prog, budget, nesting):
    for _ in range(budget):
        statement(prog, nesting)


def statement(prog, nesting):
    r = rng.random()
    free = [c for c in prog.loop_counters if c not in prog.busy]
    if nesting >= 3 or r < 0.3:
        prog.emit(assignment(prog))
    elif r < 0.45:
        prog.emit(output_statement(prog))
    elif r < 0.5:
        prog.emit(input_statement(prog))
    elif r < 0.53:
        prog.emit(pick("", "", case("ЗНАЧ"), case("ЗНАЧ") + " x"))
    elif r < 0.65:
        prog.emit(case("ЕСЛИ") + " " + condition(prog))
        if rng.random() < 0.9:
            prog.emit(case("ТО"))
        prog.depth += 1
        block(prog, rng.randint(1, 3), nesting + 1)
        prog.depth -= 1
        if rng.random() < 0.5:
            prog.emit(case("ИНАЧЕ"))
            prog.depth += 1
            block(prog, rng.randint(1, 3), nesting + 1)
            prog.depth -= 1
        prog.emit(case("ВСЕ"))
    elif r < 0.72:
        prog.emit(case("ВЫБОР"))
        for _ in range(rng.randint(1, 3)):
            prog.emit(case("ПРИ") + " " + condition(prog, 1, False) + pick(":", " :"))
            prog.depth += 1
            block(prog, rng.randint(1, 2), nesting + 1)
            prog.depth -= 1
        if rng.random() < 0.5:
            prog.emit(case("ИНАЧЕ"))
            prog.depth += 1
            block(prog, rng.randint(1, 2), nesting + 1)
            prog.depth -= 1
        prog.emit(case("ВСЕ"))
    elif free and r < 0.82:
        counter = free[0]
        prog.busy.add(counter)
        lo = rng.randint(-2, 3)
        hi = lo + rng.randint(-1, 5)
        step = pick("", "", "", " " + case("ШАГ") + " 2", " " + case("ШАГ") + " -1",
                    " " + case("ШАГ") + " 3")
        if step.endswith("-1"):
            lo, hi = hi, lo - 5
        prog.emit("%s %s %s %d %s %d%s" % (case("ДЛЯ"), counter, case("ОТ"), lo, case("ДО"),
                                           hi, step))
        if rng.random() < 0.7:
            prog.emit(case("НЦ"))
        prog.depth += 1
        block(prog, rng.randint(1, 3), nesting + 1)
        prog.depth -= 1
        prog.emit(case("КЦ"))
        prog.busy.discard(counter)
    elif free and r < 0.91:
        counter = free[0]
        prog.busy.add(counter)
        prog.emit(counter + " := 0")
        prog.emit("%s %s < %d" % (case("ПОКА"), counter, rng.randint(0, 5)))
        if rng.random() < 0.7:
            prog.emit(case("НЦ"))
        prog.depth += 1
        block(prog, rng.randint(1, 2), nesting + 1)
        prog.emit(counter + " := " + counter + " + 1")
        prog.depth -= 1
        prog.emit(case("КЦ"))
        prog.busy.discard(counter)
    elif free:
        counter = free[0]
        prog.busy.add(counter)
        prog.emit(counter + " := 0")
        prog.emit(case("ПОВТОРИТЬ"))
        prog.depth += 1
        block(prog, rng.randint(1, 2), nesting + 1)
        prog.emit(counter + " := " + counter + " + 1")
        prog.depth -= 1
        prog.emit("%s %s >= %d" % (case("ДО"), counter, rng.randint(1, 4)))
        prog.busy.discard(counter)
    else:
        prog.emit(output_statement(prog))


def valid_program():
    prog = Program()
    prog.busy = set()
    header = case("АЛГ") + " " + pick("Пример", "задача1", "Test", "Сумма_цифр") + "("
    if rng.random() < 0.2:
        header += case("ЦЕЛ") + " " + pick("пар", "арг")
    header += ")"
    prog.lines.append(header)
    if rng.random() < 0.2:
        prog.lines.append(case("ДАНО") + " " + pick("n > 0", "ничего", ""))
    if rng.random() < 0.15:
        prog.lines.append(case("НАДО") + " " + pick("вывести", "s = n"))
    prog.lines.append(case("НАЧ"))
    prog.depth = 1
    declare(prog)
    block(prog, rng.randint(2, 7), 0)
    prog.depth = 0
    prog.lines.append(case("КОН"))
    if rng.random() < 0.1:
        prog.lines.append("")
    return prog


# Words and characters that a mutation may insert: the vocabulary, the texts
# an extension may give a meaning to, and stray characters.
INSERTS = ["ЕСЛИ", "ТО", "ИНАЧЕ", "ВСЕ", "ПОКА", "НЦ", "КЦ", "ДЛЯ", "ОТ", "ДО", "ШАГ",
           "ВЫБОР", "ПРИ", "ПОВТОРИТЬ", "КОН", "НАЧ", "И", "ИЛИ", "НЕ", "ЦЕЛ", "ТАБ", ":=",
           "(", ")", "[", "]", ",", ":", "**", "+", "-", "*", "/", "=", "<", ">", "<>",
           '"', "0", "1.5", "|", "| комментарий", "\t", "ё", "Ё", "div(7, 2)",
           "mod(-7, 3)", "sqrt(4)", "abs(-3)", "sin(0)", "int(2.5)", "rnd(1)",
           "длин(\"абв\")", "ln(1)", "exp(0)", "cos(0)", ";", ".", "_", "#", "$", "'",
           "{", "}", "!", "?", "\\", "@", "&", "%", "~", "^", "`", "НЕ(", "mod", "div",
           "sqrt", "x", "i", "1E5"]


def mutate(lines):
    lines = list(lines)
    for _ in range(rng.randint(1, 3)):
        k = rng.randrange(len(lines))
        line = lines[k]
        r = rng.random()
        if r < 0.15:
            del lines[k]
            if not lines:
                lines = [""]
        elif r < 0.25:
            lines.insert(k, lines[rng.randrange(len(lines))])
        elif r < 0.35:
            j = rng.randrange(len(lines))
            lines[k], lines[j] = lines[j], lines[k]
        elif r < 0.7:
            p = rng.randint(0, len(line))
            lines[k] = line[:p] + rng.choice(INSERTS) + line[p:]
        elif r < 0.85 and line:
            p = rng.randrange(len(line))
            q = min(len(line), p + rng.randint(1, 4))
            lines[k] = line[:p] + line[q:]
        elif r < 0.95:
            lines[k] = line + " " + rng.choice(INSERTS)
        else:
            p = rng.randint(0, len(line))
            lines[k] = line[:p] + chr(rng.choice([1, 7, 9, 10, 11, 12, 27, 127])) + line[p:]
    return lines


# Small programs aimed at each error and at the forms the language may come to
# accept: every one of them is an error today.
def focused_program():
    prog = Program()
    prog.busy = set()
    prog.ints = ["i", "j", "n"]
    prog.reals = ["x"]
    prog.lits = ["t"]
    prog.chars = ["c"]
    prog.logs = ["b"]
    prog.loop_counters = ["k"]
    head = ["АЛГ Проба()", "НАЧ", "ЦЕЛ i, j, n, k", "ВЕЩ x", "ЛИТ t", "СИМ c", "ЛОГ b",
            "i := 7", "j := 3", "x := 2.5", 't := "абв"', 'c := "ы"', "b := i > j"]
    r = rng.random()
    body = []
    if r < 0.1:
        body = [pick("ВЫВОД(i) | вывод", "| только комментарий", "i := i + 1 | шаг",
                     "\tВЫВОД(i)", "ВЫВОД(i)\t", "ЕСЛИ i > 0 | проверка", "|",
                     "ВЫВОД(\"|\") | а это комментарий")]
        body += ["ВЫВОД(i)"]
    elif r < 0.25:
        f = pick("div", "mod", "DIV", "Mod")
        a = pick("i", "-7", "7", "0", "-32768", "32767", "n")
        b = pick("j", "3", "-3", "0", "1", "-1", "i")
        body = ["n := " + pick("1", "0", "5"),
                pick("ВЫВОД(%s(%s, %s))", "n := %s(%s, %s)", "ВЫВОД(%s(%s,%s), \" \", i)",
                     "x := %s(%s, %s)") % (f, a, b)]
        body += ["ВЫВОД(n)"]
    elif r < 0.45:
        f = pick("abs", "sqrt", "sin", "cos", "ln", "exp", "int", "rnd", "длин", "ДЛИН",
                 "Sqrt", "chr", "ord", "симв", "код", "ABS")
        arg = pick("i", "x", "-2", "-2.5", "0", "1E+10", "t", "c", "1", "b", "", "i, j",
                   "sqrt(4)", "(1 + 2)", "-1")
        body = [pick("ВЫВОД(%s(%s))", "x := %s(%s)", "i := %s(%s)",
                     "ЕСЛИ %s(%s) > 0", "ВЫВОД(\"r\", %s(%s), \"!\")") % (f, arg)]
        if body[0].startswith("ЕСЛИ"):
            body += ["ТО", "ВЫВОД(1)", "ВСЕ"]
    elif r < 0.6:
        cond = pick("i > 0 И j > 0", "i > 0 ИЛИ j < 0", "НЕ (i > 0)", "НЕ b",
                    "b И i > 0", "(i > 0) И (j > 0)", "НЕ i > 0 ИЛИ b", "i > 0 и j < 100")
        kind = pick("ПОКА", "ЕСЛИ", "ДО", "ПРИ")
        if kind == "ПОКА":
            body = ["k := 0", "ПОКА k < 3 И " + cond, "k := k + 1", "ВЫВОД(k)", "КЦ"]
        elif kind == "ЕСЛИ":
            body = ["ЕСЛИ " + cond, "ТО", "ВЫВОД(\"да\")", "ИНАЧЕ", "ВЫВОД(\"нет\")", "ВСЕ"]
        elif kind == "ДО":
            body = ["k := 0", "ПОВТОРИТЬ", "k := k + 1", "ДО k > 2 ИЛИ " + cond, "ВЫВОД(k)"]
        else:
            body = ["ВЫБОР", "ПРИ " + cond + ":", "ВЫВОД(1)", "ИНАЧЕ", "ВЫВОД(2)", "ВСЕ"]
    elif r < 0.68:
        body = [pick('k := 0', 'c := "a"'), "ПОВТОРИТЬ", 'c := "."', "ДО c = \".\"",
                "ВЫВОД(c)", "ВЫБОР", 'ПРИ t = "абв":', "ВЫВОД(t)", "ВСЕ"]
        rng.shuffle(body[:1])
    elif r < 0.78:
        body = ["ВЫВОД(" + pick("0 ** 0.5", "0 ** 0", "0 ** 2", "(0 - 2) ** 3",
                                "(0 - 2) ** 2", "(0-2) ** 0.5", "0 ** (0 - 1)",
                                "(0 - 8) ** (1 / 3)", "2 ** 0.5", "(-2) ** 2", "-2 ** 2",
                                "x ** 2", "(0 - x) ** 2", "10 ** 40", "2 ** 10") + ")"]
    elif r < 0.86:
        name = pick("ёж", "Ёлка", "ёжик", "сёмга", "ЁЖ")
        body = ["ЦЕЛ " + name, name + " := 5", "ВЫВОД(" + name.upper() + ")",
                "ВЫВОД(" + name.replace("ё", "е").replace("Ё", "Е") + ")"]
    else:
        # Deep structures, long lines, many variables, stray words.
        depth = rng.randint(10, 20)
        body = ["ЕСЛИ i < 0"] * depth + ["ВЫВОД(1)"] + ["ВСЕ"] * depth + ["ВЫВОД(2)"]
        if rng.random() < 0.4:
            body = ["ЦЕЛ ТАБ big[1:130]"] if rng.random() < 0.5 else \
                ["ВЫВОД(" + "+".join(["1"] * rng.randint(30, 50)) + ")"]
    prog.lines = head + body + ["КОН"]
    if rng.random() < 0.3:
        prog.lines = mutate(prog.lines)
    prog.inputs = []
    return prog


# Words, calls and symbols in the places of a line that the line check does not
# look at (a ДЛЯ limit, a target's index, the rest of a structure word's line):
# what runs there today must run the same.
PLACES = [
    ["ДЛЯ k ОТ 1 ДО 2 {f}", "ВЫВОД(k)", "КЦ"],
    ["ДЛЯ k ОТ 1 ДО {f} 2", "ВЫВОД(k)", "КЦ"],
    ["ДЛЯ k ОТ 1 ДО 3 ШАГ 2 {f}", "ВЫВОД(k)", "КЦ"],
    ["a[{f} 1] := 5", "ВЫВОД(a[1])"],
    ["a[1 {f}] := 5", "ВЫВОД(a[1])"],
    ["ЕСЛИ i > 0", "ТО {f}", "ВЫВОД(1)", "ИНАЧЕ {f}", "ВЫВОД(2)", "ВСЕ {f}"],
    ["ЕСЛИ i < 0", "ТО", "ВЫВОД(1)", "ИНАЧЕ {f}", "ВЫВОД(2)", "ВСЕ"],
    ["ПОКА k < 2", "НЦ {f}", "k := k + 1", "КЦ {f}", "ВЫВОД(k)"],
    ["ВЫБОР {f}", "ПРИ i = 7:", "ВЫВОД(7)", "ИНАЧЕ", "ВЫВОД(0)", "ВСЕ"],
    ["ПОВТОРИТЬ {f}", "k := k + 1", "ДО k > 1", "ЗНАЧ {f}", "ВЫВОД(k)"],
    ["ВЫВОД(i)", "КОН {f}"],
]
FILLERS = ["НЕ", "И", "ИЛИ", "ТО", "НЕ 1", "sqrt(4)", "div(4, 2)", "| x", "\t", "ё", "(1)",
           ", 2", "mod", "0 ** 2", "|", "ТО НЕ", '"a"', "ДО", "ОТ 0"]


def placed_programs():
    for place in PLACES:
        for filler in FILLERS:
            prog = Program()
            body = [line.replace("{f}", filler) for line in place]
            prog.lines = ["АЛГ Место()", "ДАНО " + filler, "НАЧ", "ЦЕЛ i, k", "ЦЕЛ ТАБ a[0:3]",
                          "i := 7"] + body + ["КОН"]
            yield prog


def encode(lines):
    return "\r\n".join(lines).encode("cp866", errors="replace") + b"\r\n"


def generate():
    records = []
    for number in range(COUNT):
        r = rng.random()
        if r < 0.55:
            prog = valid_program()
        elif r < 0.8:
            prog = valid_program()
            prog.lines = mutate(prog.lines)
        else:
            prog = focused_program()
        # Spare typed lines for ВВОД statements inside loops.
        prog.inputs += [str(rng.randint(0, 9)) for _ in range(rng.randint(0, 6))]
        text = encode(prog.lines).replace(b"\x00", b" ")
        typed = "\n".join(prog.inputs).encode("utf-8") + (b"\n" if prog.inputs else b"")
        records.append((text, typed))
    for prog in placed_programs():
        records.append((encode(prog.lines), b""))
    with open(PROGRAMS, "wb") as out:
        for number, (text, typed) in enumerate(records, 1):
            out.write(b"#program %d %d %d\n" % (number, len(text), len(typed)))
            out.write(text)
            out.write(typed)


def read_records(path, fields):
    """Records of `path`: a header "#NAME number size..." followed by the bytes."""
    with open(path, "rb") as f:
        data = f.read()
    records = []
    pos = 0
    while pos < len(data):
        end = data.index(b"\n", pos)
        header = data[pos:end].split()
        sizes = [int(s) for s in header[2:2 + fields]]
        pos = end + 1
        parts = []
        for size in sizes:
            parts.append(data[pos:pos + size])
            pos += size
        records.append(parts)
    return records


def record(runner):
    programs = read_records(PROGRAMS, 2)
    with tempfile.TemporaryDirectory() as scratch, open(RECORDING, "wb") as out:
        path = os.path.join(scratch, "p.alg")
        for number, (text, typed) in enumerate(programs, 1):
            with open(path, "wb") as f:
                f.write(text)
            run = subprocess.run([runner, "--max-steps=%d" % MAX_STEPS, "p.alg"],
                                 input=typed, capture_output=True, cwd=scratch)
            out.write(b"#run %d %d %d %d\n" % (number, len(run.stdout), len(run.stderr),
                                                run.returncode))
            out.write(run.stdout)
            out.write(run.stderr)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "record":
        record(sys.argv[2])
    else:
        generate()

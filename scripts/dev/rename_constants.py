#!/usr/bin/env python3
"""Renames constants and enumerators to the house style.

House style:
  constants   kUpperCamel   (namespace, class and function scope: kMaxTokens, kCR)
  enumerators UpperCamel    (TokenKind::Identifier, ReadStatus::Ok)
Codes of the prefixed families (cmQuit, evKeyDown, kbEnter, sfFocused, hcNoContext,
errOverflow, wnNoNumber …) are a style of their own and stay as they are.

The tool is a scanner, not a compiler, so it renames only where it can tell what a name
means, and says what it leaves:
  - a constant defined in a .cpp is renamed in that file only; one in a header in the
    header and in every file that includes it, directly or through other headers; one
    defined in a function only in the rest of that block;
  - an occurrence after `.` or `->`, or after `::` with a qualifier the constant does not
    live in, belongs to something else and stays;
  - a name that is also declared as a field of some class is still renamed, but not in the
    files that declare or define members of that class (there a bare name may mean the
    field); a name that is also a function, type or variable is left in every file that
    can see that declaration, and left whole when the constant's own file can;
  - a test's, a suite's or a benchmark's own name in its macro stays;
  - enumerators are renamed where they are written with their enumeration's name (or an
    alias of it) in front, and in the enumeration itself; enumerators of a plain enum
    are reported and left;
  - code written before the rename (a merge brings it) may still use the old spelling of
    a constant or enumerator already in style: those uses are renamed by the same rules;
  - names in NAMES_TO_KEEP, and backticked names of any file given with --keep-names,
    are never renamed;
  - in the Markdown documents, names in backticks follow: a constant of two or more
    words, and an enumerator written with its enumeration's name;
  - text in string literals never changes; comments follow a renamed constant when its
    name has two or more words (MaxTokens), and an enumerator when it is written with
    its enumeration's name.
A changed file that clang-format had laid out is laid out again (--no-format: not).
Running it again on its own output changes nothing, so it can be re-run after a merge.

usage: scripts/dev/rename_constants.py [--dry-run] [--keep-names FILE]... [--verbose]
                                       [--no-format]
"""

import argparse
import collections
import os
import re
import shutil
import subprocess
import sys

FOLDERS = ["charset", "interpreter", "framework", "editor", "runui", "help", "app", "cli",
           "tests", "bench", "fuzz"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")

# Names the team's documents use for these tables and fields: they keep their spelling.
NAMES_TO_KEEP = {
    "CharacterType", "IdentifierChars", "IntegerType", "KeywordTable", "LiteralType",
    "LogicalType", "OperatorTable", "RealType", "TableElementFlag", "plainKeyMap",
    "quickKeyMap", "blockKeyMap",
}

# A lowercase prefix of one to three letters before a capital marks a code of a family.
PREFIXED_CODE = re.compile(r"^[a-z]{1,3}[A-Z0-9]")
HOUSE_CONSTANT = re.compile(r"^k[A-Z0-9]")
TWO_WORDS = re.compile(r"^[A-Z][a-z0-9]+[A-Z]")
# Macros whose first two arguments are names of their own (a test, a suite, a benchmark).
NAMING_MACROS = re.compile(r"^(TEST\w*|TYPED_TEST\w*|INSTANTIATE_\w+|BENCHMARK\w*)$")

# Words after which a name in a declarator position is not being declared.
NOT_A_TYPE = {
    "return", "case", "else", "do", "throw", "sizeof", "alignof", "decltype", "new",
    "delete", "co_return", "co_yield", "not", "and", "or", "goto", "typename", "default",
    "if", "while", "for", "switch", "static_assert", "operator", "public", "private",
    "protected", "template", "constexpr", "const", "static", "inline",
}
AFTER_FUNCTION_HEAD = {"const", "override", "noexcept", "final", "mutable", "try", "else",
                       "do"}

TOKEN = re.compile(r"""
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
  | (?P<preproc>^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<number>\.?[0-9](?:[0-9A-Za-z_.']|[eEpP][+-])*)
  | (?P<ident>[A-Za-z_][A-Za-z0-9_]*)
  | (?P<punct>::|->|\S)
""", re.VERBOSE | re.DOTALL | re.MULTILINE)


class Token:
    __slots__ = ("kind", "text", "start", "end")

    def __init__(self, kind, text, start, end):
        self.kind, self.text, self.start, self.end = kind, text, start, end


class Scope:
    """One brace pair: kind is namespace, class, enum, function, block or init."""
    __slots__ = ("kind", "name", "open", "close", "parent", "is_enum_class")

    def __init__(self, kind, name, open_index, parent):
        self.kind, self.name, self.open, self.close = kind, name, open_index, None
        self.parent, self.is_enum_class = parent, False

    def names(self):
        scope, chain = self, []
        while scope is not None:
            if scope.kind in ("namespace", "class", "enum") and scope.name:
                chain.append(scope.name)
            scope = scope.parent
        return chain[::-1]

    def in_function(self):
        scope = self
        while scope is not None:
            if scope.kind in ("function", "block"):
                return True
            scope = scope.parent
        return False


class SourceFile:
    def __init__(self, root, path):
        self.path = path
        with open(os.path.join(root, path), encoding="utf-8") as f:
            self.text = f.read()
        self.tokens = []
        self.comments = []
        self.includes = []
        for m in TOKEN.finditer(self.text):
            kind = m.lastgroup if m.lastgroup != "delim" else "raw"
            if kind == "comment":
                self.comments.append((m.start(), m.end()))
                continue
            if kind == "preproc":
                inc = re.match(r'\s*#\s*include\s*"([^"]+)"', m.group())
                if inc:
                    self.includes.append(inc.group(1))
                continue
            if kind == "raw":
                kind = "string"
            self.tokens.append(Token(kind, m.group(), m.start(), m.end()))
        self.scope_of = []  # innermost scope of each token
        self.parens = []  # open parentheses and brackets before each token
        self.scopes = []
        self._build_scopes()

    def _build_scopes(self):
        tokens = self.tokens
        root = Scope("namespace", "", -1, None)
        root.close = len(tokens)
        self.scopes.append(root)
        stack = [root]
        head_start = 0
        parens = 0
        for i, tok in enumerate(tokens):
            self.scope_of.append(stack[-1])
            self.parens.append(parens)
            if tok.kind == "punct":
                parens += (tok.text in "([") - (tok.text in ")]")
            if tok.text == "{" and tok.kind == "punct":
                head = [t.text for t in tokens[head_start:i]]
                scope = Scope(self._classify(head, stack[-1]), "", i, stack[-1])
                if scope.kind in ("namespace", "class", "enum"):
                    names = [h for h in head if re.match(r"[A-Za-z_]", h)]
                    skip = {"namespace", "struct", "class", "union", "enum", "final",
                            "inline", "public", "private", "protected", "virtual", "extern",
                            "template", "typename"}
                    if scope.kind == "enum":
                        scope.is_enum_class = "class" in head or "struct" in head
                        colon = head.index(":") if ":" in head else len(head)
                        names = [h for h in head[:colon] if re.match(r"[A-Za-z_]", h)]
                    elif scope.kind == "class" and ":" in head:
                        names = [h for h in head[:head.index(":")] if re.match(r"[A-Za-z_]", h)]
                    names = [n for n in names if n not in skip]
                    scope.name = names[-1] if names else ""
                self.scopes.append(scope)
                stack.append(scope)
                head_start = i + 1
            elif tok.text == "}" and tok.kind == "punct":
                if len(stack) > 1:
                    stack.pop().close = i
                head_start = i + 1
            elif tok.text == ";" or (tok.text == ":" and i > 0 and
                                     tokens[i - 1].text in ("public", "private", "protected")):
                head_start = i + 1
        for scope in stack[1:]:
            scope.close = len(tokens)

    @staticmethod
    def _classify(head, parent):
        if not head:
            return "block" if parent.kind in ("function", "block") else "init"
        core = head
        if core and core[0] == "template":
            depth, j = 0, 1
            while j < len(core):
                depth += core[j] == "<"
                depth -= core[j] == ">"
                j += 1
                if depth == 0:
                    break
            core = core[j:]
        if "namespace" in core or (core[:1] == ["extern"] and len(core) <= 2):
            return "namespace"
        if "enum" in core[:2]:
            return "enum"
        if core and core[0] in ("struct", "class", "union") and "(" not in core:
            return "class"
        last = head[-1]
        if last == ")" or last in AFTER_FUNCTION_HEAD:
            return "function" if parent.kind in ("namespace", "class") else "block"
        if last == "=" or last == "," or last == "(" or last == "return" or \
                re.match(r"[A-Za-z_0-9]", last) or last in (">", "]", "{"):
            return "init"
        return "block" if parent.kind in ("function", "block") else "init"


class Constant:
    def __init__(self, name, file, index, scope, local):
        self.name, self.file, self.index, self.scope, self.local = name, file, index, scope, local
        self.new_name = "k" + name[0].upper() + name[1:]


class Enumeration:
    def __init__(self, name, file, is_class):
        self.name, self.file, self.is_class = name, file, is_class
        self.members = []  # (name, token index)
        self.renames = {}  # old enumerator -> new


def list_files(root, paths, suffixes):
    out = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others",
                          "--exclude-standard", "--"] + paths,
                         check=True, capture_output=True, text=True).stdout
    return sorted(p for p in out.splitlines()
                  if p.endswith(suffixes) and os.path.exists(os.path.join(root, p)))


def list_sources(root):
    return list_files(root, FOLDERS, SOURCE_SUFFIXES)


def rename_in_documents(root, spellings, enum_tables, dry_run):
    """Renames, in the project's Markdown documents, the code names written in
    backticks: constants of two or more words and enumerators with their enumeration's
    name. Returns the documents changed."""
    word = re.compile(r"(?<![\w.>])(?:(\w+)::)?(\w+)\b")

    def in_code(span):
        def one(m):
            qualifier, name = m.group(1), m.group(2)
            if qualifier and name in enum_tables.get(qualifier, {}):
                return "%s::%s" % (qualifier, enum_tables[qualifier][name])
            if not qualifier and name in spellings:
                return spellings[name]
            return m.group(0)
        return "`%s`" % word.sub(one, span.group(1))

    changed = []
    for path in list_files(root, ["*.md"], (".md",)):
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        new = re.sub(r"`([^`\n]+)`", in_code, text)
        if new != text:
            changed.append(path)
            if not dry_run:
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(new)
    return changed


def resolve_include(including, name, known):
    for base in (os.path.dirname(including), ""):
        candidate = os.path.normpath(os.path.join(base, name))
        if candidate in known:
            return candidate
    return None


def include_graph(files):
    """Two maps: each file to the files that include it, and each file to the files it
    includes, directly or not (each set holds the file itself)."""
    known = set(files)
    direct = collections.defaultdict(set)
    for path, f in files.items():
        for name in f.includes:
            target = resolve_include(path, name, known)
            if target:
                direct[path].add(target)
    reverse = collections.defaultdict(set)
    for path, targets in direct.items():
        for target in targets:
            reverse[target].add(path)

    def closure(start, edges):
        seen, todo = {start}, [start]
        while todo:
            for other in edges.get(todo.pop(), ()):
                if other not in seen:
                    seen.add(other)
                    todo.append(other)
        return seen

    return ({p: closure(p, reverse) for p in files}, {p: closure(p, direct) for p in files})


def find_constants(f):
    """Constants defined in f: constexpr variables anywhere, and const variables with an
    initializer at namespace or class scope."""
    found = []
    tokens = f.tokens
    start = 0
    for i, tok in enumerate(tokens):
        if tok.text in (";", "{", "}") or (tok.text == ":" and i > 0 and
                                         tokens[i - 1].text in ("public", "private",
                                                                "protected")):
            start = i + 1
            continue
        if tok.kind != "ident" or i + 1 >= len(tokens) or tok.text == "operator":
            continue
        nxt = tokens[i + 1].text
        if nxt not in ("=", "{", "["):
            continue
        scope = f.scope_of[i]
        if scope.kind not in ("namespace", "class", "function", "block"):
            continue
        if f.parens[i] != (f.parens[scope.open] if scope.open >= 0 else 0):
            continue  # a parameter's default value
        head = [t.text for t in tokens[start:i]]
        if not head or "(" in head or "operator" in head or "using" in head:
            continue
        if head[-1] in ("::", ".", "->") or not (re.match(r"[A-Za-z_]", head[-1]) or
                                                 head[-1] in (">", "*", "&")):
            continue
        local = scope.in_function()
        at_file_scope_const = "const" in head and not local and head[-1] != "*"
        if "constexpr" not in head and not at_file_scope_const:
            continue
        found.append(Constant(tok.text, f.path, i, scope, local))
    return found


def find_enumerations(f):
    found = []
    for scope in f.scopes:
        if scope.kind != "enum":
            continue
        enum = Enumeration(scope.name, f.path, scope.is_enum_class)
        expect_name = True
        depth = 0
        for j in range(scope.open + 1, scope.close):
            t = f.tokens[j]
            if t.text in ("(", "[", "{"):
                depth += 1
            elif t.text in (")", "]", "}"):
                depth -= 1
            elif t.text == "," and depth == 0:
                expect_name = True
                continue
            if expect_name and t.kind == "ident":
                enum.members.append((t.text, j))
                expect_name = False
        found.append(enum)
    return found


def enumerator_name(name):
    return name[0].upper() + name[1:]


def names_in_macro(tokens, i):
    """Whether token i is, alone, the first or second argument of a naming macro."""
    if i < 2 or tokens[i + 1].text not in (",", ")"):
        return False
    before = tokens[i - 1].text
    if before == "(":
        return NAMING_MACROS.match(tokens[i - 2].text) is not None
    return before == "," and i > 3 and tokens[i - 2].kind == "ident" and \
        tokens[i - 3].text == "(" and NAMING_MACROS.match(tokens[i - 4].text) is not None


def formatted(root, path, text):
    """The text as clang-format lays it out, or None without clang-format or a style."""
    if not os.path.exists(os.path.join(root, ".clang-format")) or \
            shutil.which("clang-format") is None:
        return None
    result = subprocess.run(["clang-format", "--assume-filename=" + path], cwd=root,
                            input=text, capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else None


def opens_template(tokens, close):
    """Whether the `>` at index close ends a template argument list."""
    depth = 0
    for j in range(close, -1, -1):
        text = tokens[j].text
        if text == ">":
            depth += 1
        elif text == "<":
            depth -= 1
            if depth == 0:
                return j > 0 and tokens[j - 1].kind == "ident"
        elif text in (";", "{", "}", "(", ")", "&&", "||"):
            return False
    return False


def is_declaration(f, i):
    """Whether token i sits where a name is declared (field, variable, parameter, type,
    function) rather than used."""
    tokens = f.tokens
    prev = tokens[i - 1] if i > 0 else None
    nxt = tokens[i + 1].text if i + 1 < len(tokens) else ""
    if prev is None:
        return False
    if prev.text in ("struct", "class", "union", "enum", "namespace", "using"):
        return True
    if nxt not in (";", "=", "{", ",", ")", "[", "(", ":"):
        return False
    if prev.kind == "ident" and prev.text not in NOT_A_TYPE:
        return True
    if prev.text == ">":
        return opens_template(tokens, i - 1)
    if prev.text in ("*", "&") and i > 2:
        before = tokens[i - 2]
        return (before.kind == "ident" and before.text not in NOT_A_TYPE and
                tokens[i - 3].text in (";", "{", "}", "(", ",", "<", "const", "::"))
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dry-run", action="store_true", help="report, change nothing")
    parser.add_argument("--keep-names", action="append", default=[], metavar="FILE",
                        help="never rename a name written in backticks in FILE")
    parser.add_argument("--verbose", action="store_true", help="list every rename")
    parser.add_argument("--no-format", action="store_true",
                        help="leave the layout of changed files to the developer")
    args = parser.parse_args()

    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], check=True,
                          capture_output=True, text=True,
                          cwd=os.path.dirname(os.path.abspath(__file__))).stdout.strip()
    keep = set(NAMES_TO_KEEP)
    for path in args.keep_names:
        with open(path, encoding="utf-8") as f:
            for quoted in re.findall(r"`([^`\n]+)`", f.read()):
                keep.update(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", quoted))

    files = {p: SourceFile(root, p) for p in list_sources(root)}
    users, sees = include_graph(files)

    edits = collections.defaultdict(dict)  # path -> {start: (end, new text)}
    renamed, skipped = [], []
    survey = collections.Counter()

    # ---- constants ----
    constants = [c for f in files.values() for c in find_constants(f)]
    for c in constants:
        where = "local" if c.local else "scope"
        style = ("house" if HOUSE_CONSTANT.match(c.name) else
                 "prefixed" if PREFIXED_CODE.match(c.name) else
                 "UpperCamel" if c.name[0].isupper() else "lowerCamel")
        survey[(where, style)] += 1
    enumerations = [e for f in files.values() for e in find_enumerations(f)]

    # What to rename: each constant out of style, and the uses of an old spelling that a
    # constant in style still has (a merge brings code written before the rename).
    jobs = []
    for c in constants:
        if c.name in keep:
            continue
        if HOUSE_CONSTANT.match(c.name):
            if not c.local and c.name[1:] not in keep:
                jobs.append((c.name[1:], c.name, c, True))
        elif not PREFIXED_CODE.match(c.name):
            jobs.append((c.name, c.new_name, c, False))

    # Every place a wanted name is declared: (path, index) -> what it declares.
    wanted = {old for old, _, _, _ in jobs} | {new for _, new, _, _ in jobs}
    sites = {}
    for c in constants:
        if c.name in wanted:
            sites[(c.file, c.index)] = ("constant", None)
    for e in enumerations:
        for name, j in e.members:
            if name in wanted:
                sites[(e.file, j)] = ("enumerator" if e.is_class else "other", None)
    occurrences = collections.defaultdict(list)  # name -> [(path, index)]
    declared = collections.defaultdict(list)  # name -> [(path, index)]
    for path, f in files.items():
        for i, t in enumerate(f.tokens):
            if t.kind != "ident" or t.text not in wanted:
                continue
            occurrences[t.text].append((path, i))
            if (path, i) not in sites and is_declaration(f, i):
                scope = f.scope_of[i]
                if f.parens[i] > (f.parens[scope.open] if scope.open >= 0 else 0):
                    sites[(path, i)] = ("parameter", None)
                elif scope.kind == "class" and f.tokens[i + 1].text != "(":
                    sites[(path, i)] = ("field", scope.name)
                else:
                    sites[(path, i)] = ("other", None)
            if (path, i) in sites:
                declared[t.text].append((path, i))

    def line_of(path, i):
        return files[path].text.count("\n", 0, files[path].tokens[i].start) + 1

    def defines_members_of(path, cls):
        toks = files[path].tokens
        return any(t.text == cls and k + 1 < len(toks) and toks[k + 1].text == "::"
                   for k, t in enumerate(toks))

    for old, new, c, leftover in jobs:
        if c.local:
            scope_files, lo, hi = {c.file}, c.index, c.scope.close
        else:
            scope_files = users[c.file] if c.file.endswith((".h", ".hpp")) else {c.file}
            lo, hi = 0, None

        def inside(i):
            return hi is None or lo <= i < hi

        uses = [(p, i) for p, i in occurrences[old] if p in scope_files and inside(i)]
        if leftover and not any(sites.get(u) is None for u in uses):
            continue
        reason = None
        clash = [(p, i) for p, i in declared[new]
                 if p in scope_files and inside(i) and (p, i) != (c.file, c.index)]
        if clash:
            reason = "%s is declared at %s:%d" % (new, clash[0][0], line_of(*clash[0]))
        # Files where the old name may also mean something else.
        blocked = set()
        for p in scope_files:
            for q, i in declared[old]:
                kind, cls = sites[(q, i)]
                if (q, i) == (c.file, c.index) or kind == "enumerator" or \
                        (kind == "constant" and not leftover):
                    continue
                if q not in sees[p] or (q == p and not inside(i)):
                    continue
                if q != p and (c.local or kind == "parameter"):
                    continue  # a local constant or a parameter hides what other files declare
                if kind == "field" and q != p and not defines_members_of(p, cls):
                    continue
                blocked.add(p)
                if p == c.file and reason is None:
                    reason = "%s is also declared at %s:%d" % (old, q, line_of(q, i))
        if reason:
            if not leftover:  # an old spelling that names something else is no rename
                skipped.append("%s (%s): %s" % (old, c.file, reason))
            continue
        owners = set(c.scope.names())
        count = 0
        for p, i in uses:
            g = files[p]
            prev = g.tokens[i - 1].text if i > 0 else ""
            nxt = g.tokens[i + 1].text if i + 1 < len(g.tokens) else ""
            if p in blocked or prev in (".", "->") or nxt == "(" or names_in_macro(g.tokens, i):
                continue
            if sites.get((p, i), ("constant",))[0] != "constant":
                continue
            if prev == "::" and g.tokens[i - 2].kind == "ident" and \
                    g.tokens[i - 2].text not in owners:
                continue
            t = g.tokens[i]
            edits[p][t.start] = (t.end, new)
            count += 1
        if TWO_WORDS.match(old) and not c.local:
            pattern = re.compile(r"(?<![\w.>])%s\b" % re.escape(old))
            for p in scope_files - blocked:
                g = files[p]
                for a, b in g.comments:
                    for m in pattern.finditer(g.text, a, b):
                        edits[p][m.start()] = (m.end(), new)
                        count += 1
        if count:
            renamed.append("%s -> %s (%s, %d places%s)" % (
                old, new, c.file, count,
                "; not in " + ", ".join(sorted(blocked)) if blocked else ""))

    # ---- enumerators ----
    aliases = collections.defaultdict(set)  # enumeration name -> alias names
    for f in files.values():
        toks = f.tokens
        for i, t in enumerate(toks):
            if t.text == "using" and i + 3 < len(toks) and toks[i + 1].kind == "ident" \
                    and toks[i + 2].text == "=":
                j = i + 3
                last = None
                while j < len(toks) and toks[j].text != ";":
                    if toks[j].kind == "ident":
                        last = toks[j].text
                    j += 1
                if last:
                    aliases[last].add(toks[i + 1].text)
    renames_by_enum = collections.defaultdict(dict)  # qualifier -> {old: new}
    for e in enumerations:
        for name, _ in e.members:
            style = ("prefixed" if not e.is_class and PREFIXED_CODE.match(name) else
                     "house" if name[0].isupper() else "lowerCamel")
            survey[("enumerator", style)] += 1
        members = {n for n, _ in e.members}
        for name, j in e.members:
            if name[0].isupper() or (not e.is_class and PREFIXED_CODE.match(name)) \
                    or name in keep:
                continue
            new = enumerator_name(name)
            if new in members:
                skipped.append("%s::%s (%s): %s is already an enumerator" % (
                    e.name, name, e.file, new))
                continue
            if not e.is_class or not e.name:
                skipped.append("%s::%s (%s): unscoped, its uses cannot be told apart" % (
                    e.name, name, e.file))
                continue
            e.renames[name] = new
            t = files[e.file].tokens[j]
            edits[e.file][t.start] = (t.end, new)
        if e.renames:
            for q in {e.name} | aliases.get(e.name, set()):
                renames_by_enum[q].update(e.renames)
            renamed.append("%s: %s (%s)" % (e.name, ", ".join(
                "%s -> %s" % kv for kv in sorted(e.renames.items())), e.file))
    # Uses of an old spelling of an enumerator in style, in code a merge brought in.
    members_by_enum = collections.defaultdict(set)
    for e in enumerations:
        members_by_enum[e.name].update(n for n, _ in e.members)
    for e in enumerations:
        if not e.is_class or not e.name:
            continue
        for name, _ in e.members:
            old = name[0].lower() + name[1:]
            if name[0].isupper() and old != name and old not in members_by_enum[e.name] \
                    and old not in keep:
                for q in {e.name} | aliases.get(e.name, set()):
                    renames_by_enum[q].setdefault(old, name)
    qualified = re.compile(r"\b(\w+)::(\w+)\b")
    applied = collections.Counter()
    for path, f in files.items():
        toks = f.tokens
        for i in range(2, len(toks)):
            t = toks[i]
            if t.kind == "ident" and toks[i - 1].text == "::":
                table = renames_by_enum.get(toks[i - 2].text)
                if table and t.text in table:
                    edits[path][t.start] = (t.end, table[t.text])
                    applied[(toks[i - 2].text, t.text, table[t.text])] += 1
            if t.text == "enum" and toks[i - 1].text == "using":
                name = toks[i + 1].text if i + 1 < len(toks) else ""
                if any(e.renames for e in enumerations if e.name == name):
                    skipped.append("using enum %s in %s: its bare enumerators stay" %
                                   (name, path))
        for a, b in f.comments:
            for m in qualified.finditer(f.text, a, b):
                table = renames_by_enum.get(m.group(1))
                if table and m.group(2) in table:
                    edits[path][m.start(2)] = (m.end(2), table[m.group(2)])

    fresh = {(q, old) for e in enumerations for old in e.renames
             for q in {e.name} | aliases.get(e.name, set())}
    for (q, old, new), count in sorted(applied.items()):
        if (q, old) not in fresh:
            renamed.append("%s::%s -> %s::%s (%d places)" % (q, old, q, new, count))

    # ---- documents ----
    # A constant's old spelling, when nothing in the code declares that name.
    spellings = {old: new for old, new, c, _ in jobs
                 if TWO_WORDS.match(old) and not c.local and not declared[old]}
    documents = rename_in_documents(root, spellings, renames_by_enum, args.dry_run)

    # ---- write ----
    changed = 0
    for path, spans in sorted(edits.items()):
        f = files[path]
        pieces, at = [], 0
        for start in sorted(spans):
            end, new = spans[start]
            if start < at:
                continue
            pieces.append(f.text[at:start])
            pieces.append(new)
            at = end
        pieces.append(f.text[at:])
        text = "".join(pieces)
        # A file laid out as clang-format lays it out stays so: a longer name may
        # push a line past the limit.
        if text != f.text and not args.no_format and formatted(root, path, f.text) == f.text:
            text = formatted(root, path, text) or text
        if text != f.text:
            changed += 1
            if args.verbose:
                print("  changes %s" % path)
            if not args.dry_run:
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(text)

    print("styles found: " + ", ".join("%s %s: %d" % (k[0], k[1], v)
                                       for k, v in sorted(survey.items())))
    print("renamed: %d names, %d files %s" % (len(renamed), changed + len(documents),
                                              "would change" if args.dry_run else "changed"))
    if args.verbose:
        for line in renamed:
            print("  " + line)
    print("left as they are: %d" % len(skipped))
    for line in skipped:
        print("  " + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())

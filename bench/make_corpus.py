#!/usr/bin/env python3
"""A code base of FoxPro programs to measure the batch tools on: by default
5,000 files of 190 MB in all, in a tree of folders, most of them small and a
few large, as many people would have written them over the years.

Each file is written in one author's habits (indentation by TABs or blanks,
right or wrong or none, keyword case, abbreviated keywords, CR LF or LF line
ends, a Ctrl+Z at the end) and is made of procedures drawn from a pool: the
demo project's and the test fixtures' programs with their names changed, and
generated ones of the constructs real code has (nested IF, DO CASE, DO WHILE,
FOR and SCAN, TEXT blocks, continuations, comments, code-page bytes). An
.editorconfig at the top gives the team's style, one application its own.
The same seed gives the same tree byte for byte.

  bench/make_corpus.py DIR [--files N] [--megabytes M] [--seed S]
"""

import argparse
import math
import os
import random
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The project's own FoxPro code; what exists of it is taken.
SOURCES = ["examples/ORDERS.PRG", "examples/REPORT.PRG", "tests/tui/BOXES.PRG", "tests/tui/NOEND.PRG",
           "tests/nvim/workspace/LEDGER.PRG", "tests/nvim/workspace/ARCHIVE.PRG"]

POOL_SIZE = 1500
LARGEST = 12 << 20          # no file larger than this
SMALLEST = 120
SIZE_SPREAD = 1.5           # sigma of the log-normal spread of sizes
APPLICATIONS = 12
FOLDERS_PER_APPLICATION = 20
FOLDERS = ["forms", "reports", "lib", "util", "import", "export", "menus", "old", "test", "batch"]
WORDS = ["cust", "order", "inv", "stock", "ledger", "pay", "post", "print", "calc", "check", "load", "save",
         "list", "find", "open", "close", "total", "tax", "rate", "label", "menu", "mail", "arch", "sort"]
FIELDS = ["m.cust", "m.amount", "m.total", "m.qty", "m.rate", "m.date", "m.code", "m.name", "lnCount", "lcText"]
TABLES = ["customer", "orders", "items", "stock", "ledger", "invoice", "payments", "vendors"]
# Keywords as authors cut them: only the full ones open or close anything.
ABBREVIATED = {"ENDIF": "ENDI", "ENDDO": "ENDD", "ENDCASE": "ENDC", "OTHERWISE": "OTHE", "ENDSCAN": "ENDS",
               "PROCEDURE": "PROC", "FUNCTION": "FUNC", "DO WHILE": "DO WHIL", "ENDFOR": "ENDF", "RETURN": "RETU"}
BOX = "\xda\xc4\xc4\xc4\xbf\xb3\xc0\xc4\xd9\xcd\xba"   # code page 437 lines
ACCENTED = "\x82\x85\x8a\xa4\x81\x94"                # e, a, n, u, o with marks in 437


class Author:
    """One person's habits, applied to a whole file."""

    def __init__(self, r):
        self.unit = r.choice(["\t", "\t", "\t", "   ", "   ", "  ", "    ", "", "sloppy"])
        self.case = r.choice(["upper", "upper", "upper", "lower", "title"])
        self.abbreviates = r.random() < 0.3
        self.crlf = r.random() < 0.75
        self.mixed_ends = r.random() < 0.02
        self.ctrl_z = self.crlf and r.random() < 0.1
        self.no_last_end = r.random() < 0.05
        self.key = (self.unit, self.case, self.abbreviates)


def expression(r):
    a, b = r.choice(FIELDS), r.choice(FIELDS)
    return r.choice([f"{a} > {r.randint(0, 99)}", f"{a} = {b}", f"EMPTY({a})", f"!EOF()", f"LASTKEY() = 27",
                     f"{a} <> {b} AND {b} > 0", f"FOUND()", f"INLIST({a}, 1, 2, 3)", f"'X' $ UPPER({a})"])


def statement(r):
    f = r.choice(FIELDS)
    return r.choice([
        f"{f} = {f} + {r.randint(1, 9)}", f"{f} = {r.choice(FIELDS)}", f"REPLACE total WITH total + {f}",
        f"SELECT {r.choice(TABLES)}", f"USE {r.choice(TABLES)} IN 0 ORDER {r.choice(WORDS)}_id", "SKIP",
        f"SEEK {f}", f"@ {r.randint(1, 24)},{r.randint(0, 70)} SAY \"{r.choice(WORDS).title()}:\" GET {f}",
        "READ", f"WAIT WINDOW \"{r.choice(WORDS)} done\" NOWAIT", f"DO {r.choice(WORDS)}{r.randint(1, 99)}",
        f"DO {r.choice(WORDS)} WITH {f}, {r.randint(0, 9)}", f"= {r.choice(WORDS)}{r.randint(1, 99)}({f})",
        f"? {f}", f"STORE 0 TO {f}", "SET TALK OFF", "SET EXACT ON", f"PRIVATE {f}", "LOOP", "EXIT",
        f"{f} = \"ENDIF \" + {f}   && a keyword in a string", f"COUNT TO {f} FOR deleted()",
        f"{f} = \"{r.choice(ACCENTED)}t{r.choice(ACCENTED)}\"", f"RETURN {f}"])


def comment(r):
    return r.choice([f"* {r.choice(WORDS)} the {r.choice(WORDS)} file", "*", f"NOTE {r.choice(WORDS)}",
                     f"* {BOX[:5]}", f"*{'-' * r.randint(10, 60)}", f"&& {r.choice(WORDS)}"])


def block(r, depth, budget, lines):
    """Appends (depth, text) lines of a nested block; text None at depth -1
    stands for a TEXT body line kept as written."""
    while budget > 0:
        budget -= 1
        roll = r.random()
        if depth > 7 or roll < 0.55:
            lines.append((depth, statement(r) if r.random() < 0.9 else comment(r)))
        elif roll < 0.68:
            lines.append((depth, f"IF {expression(r)}"))
            budget = block(r, depth + 1, r.randint(1, 6), lines)
            if r.random() < 0.4:
                lines.append((depth, "ELSE"))
                budget = block(r, depth + 1, r.randint(1, 4), lines)
            lines.append((depth, "ENDIF"))
        elif roll < 0.75:
            lines.append((depth, "DO CASE"))
            for _ in range(r.randint(1, 5)):
                lines.append((depth + 1, f"CASE {expression(r)}"))
                budget = block(r, depth + 2, r.randint(1, 3), lines)
            if r.random() < 0.5:
                lines.append((depth + 1, "OTHERWISE"))
                budget = block(r, depth + 2, r.randint(1, 2), lines)
            lines.append((depth, "ENDCASE"))
        elif roll < 0.81:
            lines.append((depth, f"DO WHILE {expression(r)}"))
            budget = block(r, depth + 1, r.randint(2, 8), lines)
            lines.append((depth, "ENDDO"))
        elif roll < 0.86:
            lines.append((depth, f"FOR i = 1 TO {r.randint(2, 99)}"))
            budget = block(r, depth + 1, r.randint(1, 5), lines)
            lines.append((depth, r.choice(["ENDFOR", "NEXT", "NEXT i"])))
        elif roll < 0.91:
            lines.append((depth, f"SCAN FOR {expression(r)}" if r.random() < 0.5 else "SCAN"))
            budget = block(r, depth + 1, r.randint(1, 5), lines)
            lines.append((depth, "ENDSCAN"))
        elif roll < 0.95:
            # A continued statement; now and then a line too long for the engine.
            parts = r.randint(1, 4)
            lines.append((depth, f"SELECT {r.choice(FIELDS)}, {r.choice(FIELDS)} ;"))
            for k in range(parts):
                tail = " ;" if k < parts - 1 else ""
                filler = f" AND {r.choice(FIELDS)} = 'x'" * (40 if r.random() < 0.03 else 1)
                lines.append((depth + 1, f"FROM {r.choice(TABLES)} WHERE {expression(r)}{filler}{tail}"))
        else:
            lines.append((depth, "TEXT"))
            margin = " " * r.randint(0, 6)
            for _ in range(r.randint(1, 8)):
                lines.append((-1, margin + r.choice(["<tr><td>&cust</td></tr>", "  SELECT * FROM orders",
                                                     "Dear customer,", "", f"{BOX[:7]}", "    WHERE id = 1",
                                                     "ENDIF is only a word here"])))
            lines.append((depth, "ENDTEXT"))
    return budget


def generated_procedure(r):
    kind = "FUNCTION" if r.random() < 0.4 else "PROCEDURE"
    lines = []
    if r.random() < 0.5:
        lines += [(0, "*" * 60), (0, "* \x01 - " + r.choice(WORDS) + " " + r.choice(WORDS)), (0, "*" * 60)]
    lines.append((0, f"{kind} \x01" + ("(tnA, tnB)" if kind == "FUNCTION" and r.random() < 0.5 else "")))
    if r.random() < 0.4:
        lines.append((1, f"PARAMETERS {r.choice(FIELDS)}, {r.choice(FIELDS)}"))
    size = int(r.expovariate(1 / 35)) + 3
    block(r, 1, size, lines)
    lines.append((1, "RETURN" if kind == "PROCEDURE" else "RETURN .T."))
    lines.append((0, ""))
    return lines


DEFINITION = re.compile(r"^([ \t]*(?:PROCEDURE|FUNCTION|PROC|FUNC)[ \t]+)([A-Za-z_][A-Za-z0-9_]*)", re.I | re.M)


def project_procedures():
    """The project's programs, each a piece with its names made \x01."""
    pieces = []
    for name in SOURCES:
        path = os.path.join(ROOT, name)
        if not os.path.exists(path):
            continue
        with open(path, "rb") as f:
            text = f.read().decode("latin-1").replace("\r\n", "\n")
        if not text.endswith("\n"):
            text += "\n"
        pieces.append([(-1, line) for line in DEFINITION.sub(lambda m: m.group(1) + "\x01", text).split("\n")[:-1]])
    return pieces


KEYWORD = re.compile(r"\b(IF|ELSE|ENDIF|DO|WHILE|ENDDO|CASE|OTHERWISE|ENDCASE|FOR|ENDFOR|NEXT|SCAN|ENDSCAN|"
                     r"TEXT|ENDTEXT|PROCEDURE|FUNCTION|RETURN|PARAMETERS|PRIVATE|SELECT|REPLACE|WITH|SAY|GET|READ|"
                     r"SKIP|SEEK|STORE|WAIT|WINDOW|NOWAIT|SET|USE|ORDER|FROM|WHERE|AND|LOOP|EXIT|COUNT)\b")


def render(piece, author, r):
    """The piece's lines in the author's habits, one line end each (LF)."""
    out = []
    for depth, text in piece:
        if depth < 0:
            out.append(text)
            continue
        if author.unit == "sloppy":
            lead = r.choice(["", " ", "\t", "  ", "\t\t", "    ", " \t"]) * min(depth, 3)
        else:
            lead = author.unit * depth
        if author.abbreviates:
            head = text.split(" ", 1)[0]
            if head in ABBREVIATED and r.random() < 0.5:
                text = ABBREVIATED[head] + text[len(head):]
            elif text.startswith("DO WHILE") and r.random() < 0.5:
                text = "DO WHIL" + text[8:]
        out.append(lead + text)
    text = "\n".join(out) + "\n"
    if author.case == "lower":
        text = KEYWORD.sub(lambda m: m.group(0).lower(), text)
    elif author.case == "title":
        text = KEYWORD.sub(lambda m: m.group(0).title(), text)
    return text


class Pool:
    """The pieces files are made of, each rendered once for every author's habits."""

    def __init__(self, r):
        self.r = r
        self.pieces = project_procedures() + [generated_procedure(r) for _ in range(POOL_SIZE)]
        self.rendered = {}

    def piece(self, author):
        index = self.r.randrange(len(self.pieces))
        key = (index, author.key)
        text = self.rendered.get(key)
        if text is None:
            text = self.rendered[key] = render(self.pieces[index], author, self.r)
        return text


def sizes(r, count, total):
    raw = [r.lognormvariate(0, SIZE_SPREAD) for _ in range(count)]
    scale = total / sum(raw)
    out = [max(SMALLEST, min(LARGEST, int(x * scale))) for x in raw]
    # What the bounds took or gave goes to the files in between.
    middle = [i for i, s in enumerate(out) if SMALLEST < s < LARGEST]
    spare, weight = total - sum(out), max(1, sum(out[i] for i in middle))
    for i in middle:
        out[i] = max(SMALLEST, out[i] + spare * out[i] // weight)
    return out


def folders(r):
    """The tree: a dozen applications, each with folders a few levels deep."""
    out = []
    for app in range(APPLICATIONS):
        out.append(f"app{app:02d}")
        for _ in range(FOLDERS_PER_APPLICATION):
            depth = r.choice([1, 1, 2, 2, 3])
            out.append(os.path.join(f"app{app:02d}", *(r.choice(FOLDERS) for _ in range(depth))))
    return sorted(set(out))


def program(r, pool, size, serial):
    author = Author(r)
    chunks, length, names = [], 0, 0
    while length < size:
        text = pool.piece(author)
        # Every definition a name of its own across the tree.
        while "\x01" in text:
            names += 1
            text = text.replace("\x01", f"{r.choice(WORDS).title()}{serial}_{names}", 1)
        chunks.append(text)
        length += len(text)
    text = "".join(chunks)
    if len(text) > size + 4096:
        cut = text.rfind("\n", 0, size)
        text = text[:cut + 1] if cut > 0 else text
    if r.random() < 0.01:
        text = text.replace("\n", " \x00\n", 1)
    if author.mixed_ends:
        text = "".join(line + r.choice(["\r\n", "\n", "\r\n", "\r"]) for line in text.split("\n")[:-1])
    elif author.crlf:
        text = text.replace("\n", "\r\n")
    if author.no_last_end:
        text = text.rstrip("\r\n")
    if author.ctrl_z:
        text += "\x1a"
    return text.encode("latin-1")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("dir")
    parser.add_argument("--files", type=int, default=5000)
    parser.add_argument("--megabytes", type=float, default=190)
    parser.add_argument("--seed", type=int, default=1994)
    args = parser.parse_args()
    r = random.Random(args.seed)
    pool = Pool(r)
    tree = folders(r)
    # Some folders hold many programs, most a few.
    weights = [r.paretovariate(1.2) for _ in tree]
    total = planned = 0
    for serial, size in enumerate(sizes(r, args.files, int(args.megabytes * (1 << 20)))):
        folder = os.path.join(args.dir, r.choices(tree, weights)[0])
        os.makedirs(folder, exist_ok=True)
        name = f"{r.choice(WORDS)}{serial:04d}" + r.choice([".prg", ".PRG", ".PRG", ".Prg"])
        # A file ends with a whole piece: what it ran over comes off the next ones.
        planned += size
        data = program(r, pool, max(SMALLEST, planned - total), serial)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        total += len(data)
    # The team's style at the top, one application its own.
    with open(os.path.join(args.dir, ".editorconfig"), "w") as f:
        f.write("root = true\n\n[*]\nindent_style = tab\n\n[*.{prg,PRG,Prg}]\nvork_case_lines = true\n")
    with open(os.path.join(args.dir, "app03", ".editorconfig"), "w") as f:
        f.write("[*]\nindent_style = space\nindent_size = 3\n")
    # What a real tree holds beside its programs, passed over by -R.
    for k in range(20):
        folder = os.path.join(args.dir, r.choice(tree))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"notes{k}.txt"), "wb") as f:
            f.write(b"IF this were a program\r\n")
    print(f"{args.files} files, {total} bytes in {args.dir}", file=sys.stderr)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The one-way rule of the source tree, checked on its #include lines.

Layers: basic <- platform <- budget, convert <- export, import. A file includes only its own
layer and those below it; budget and convert never include each other, export reaches into
budget only for its pure file readers and its model (the tables and money rules), import (the
bank statements) only for the budget program's files (whose import queue the entry forms read
too) and its model, and nothing under src/ includes test code. Inside budget the floors
(BUDGET_FLOOR) go one way as well. A module is a header with its source (files/config_file.h
and .cpp); no chain of includes leads from a module back to itself, so no two modules include
each other either.
Exits 1 and names each breach."""

import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[1])
SRC = ROOT / "src"
RANK = {"basic": 0, "platform": 1, "budget": 2, "convert": 2, "export": 3, "import": 3}
# What the exporter may use of the budget program: the readers of its files, nothing with a
# screen behind it.
EXPORT_READS = {"budget/files/file_parsers.h", "budget/files/transaction_record.h",
                "budget/files/file_names.h", "budget/files/backup_sets.h",
                "budget/files/protected_files.h"}
# The floors inside the budget program, lowest first: the tables and money rules, the data
# files, what changes the books, what the screens share, the screens (one folder per menu,
# none of which uses another), and the shell on top. A file includes its own floor and those
# below; the screen folders share a floor but never include each other.
BUDGET_FLOOR = {"model": 0, "files": 1, "books": 2, "ui": 3, "entry": 4, "balances": 4,
                "lists": 4, "reports": 4, "utilities": 4, "shell": 5, "main.cpp": 6}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer(path: str) -> str:
    return path.split("/", 1)[0]


def floor(path: str) -> str:
    """The floor of a file under budget/: its folder (main.cpp stands on its own)."""
    return path.split("/")[1]


def module(path: str) -> str:
    return path.rsplit(".", 1)[0]


def main() -> int:
    faults = []
    edges: dict[str, set[str]] = {}
    for file in sorted(SRC.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        here = file.relative_to(SRC).as_posix()
        edges.setdefault(module(here), set())
        for target in INCLUDE.findall(file.read_text(encoding="utf-8")):
            if not (SRC / target).is_file():
                faults.append(f"{here}: includes {target}, which is not a file under src/")
                continue
            mine, theirs = layer(here), layer(target)
            if RANK[theirs] > RANK[mine] or (RANK[theirs] == RANK[mine] and theirs != mine):
                faults.append(f"{here}: {mine} must not include {target} ({theirs})")
            if mine == theirs == "budget":
                low, high = floor(target), floor(here)
                if low not in BUDGET_FLOOR or high not in BUDGET_FLOOR:
                    faults.append(f"{here}: {target} is on no floor of the budget program")
                elif BUDGET_FLOOR[low] > BUDGET_FLOOR[high] or (
                        BUDGET_FLOOR[low] == BUDGET_FLOOR[high] and low != high):
                    faults.append(f"{here}: {high}/ must not include {target} ({low}/)")
            if (mine == "import" and theirs == "budget"
                    and not target.startswith(("budget/files/", "budget/model/"))):
                faults.append(f"{here}: import uses only the budget program's files and model, "
                              f"not {target}")
            if (mine == "export" and theirs in ("budget", "convert") and target not in EXPORT_READS
                    and not target.startswith("budget/model/")):
                faults.append(f"{here}: export uses only the budget program's file readers, "
                              f"not {target}")
            if module(target) != module(here):
                edges[module(here)].add(module(target))

    # Modules on a cycle: Tarjan's strongly connected components.
    index: dict[str, int] = {}
    low: dict[str, int] = {}
    stack: list[str] = []
    on_stack: set[str] = set()
    counter = [0]

    def visit(node: str) -> None:
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                faults.append("include cycle among: " + ", ".join(sorted(group)))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)

    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"{len(edges)} modules, layers one way, no include cycles")
    return 0


if __name__ == "__main__":
    sys.exit(main())

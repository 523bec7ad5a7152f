#!/usr/bin/env python3
"""Whether a tmux pane (capture-pane -p -e -N, on standard input) shows a golden screen: each
cell's character, and its colours and attributes as the terminal shows the cell's attribute
(foreground + 16 x background, CGA colours) at the colour depth the program chose. The screen
sits at row TOP, column LEFT of the pane (0-based); every other cell of the pane must be blank
in the normal colours.

Usage: pane_matches.py GOLDEN DEPTH TOP LEFT < pane
  GOLDEN  a golden screen of tests/fixtures: 25 rows of text, an empty line, 25 rows of
          attributes in hexadecimal
  DEPTH   16: one pair per foreground and background; 8: bright foregrounds in bold;
          mono: bold and reverse video only
Prints the cells that differ and exits 1 when there are any.
"""

import re
import sys

DEFAULT = -1
SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def cga_to_ansi(c):
    return (c & 1) << 2 | (c & 2) | (c & 4) >> 2 | (c & 8)


def expected_look(attr, depth):
    """(foreground, background, bold, blink, reverse) of an attribute at a depth."""
    fg, bg, blink = attr & 15, (attr >> 4) & 7, bool(attr & 0x80)
    if depth == "16":
        return (cga_to_ansi(fg), cga_to_ansi(bg), False, blink, False)
    if depth == "8":
        return (cga_to_ansi(fg & 7), cga_to_ansi(bg), bool(fg & 8), blink, False)
    return (DEFAULT, DEFAULT, bool(fg & 8), blink, bg != 0)


def shown(ch, look):
    """What a cell looks like: a blank shows no foreground, bold or blink."""
    fg, bg, bold, blink, reverse = look
    if ch == " " and not reverse:
        return (" ", (None, bg, False, False, False))
    return (ch, look)


def pane_cells(text):
    """The pane's rows of (character, look), the SGR state carried across rows."""
    fg, bg, bold, blink, reverse = DEFAULT, DEFAULT, False, False, False
    rows = []
    for line in text.split("\n"):
        cells, pos = [], 0
        for m in SGR.finditer(line):
            for ch in line[pos:m.start()]:
                cells.append((ch, (fg, bg, bold, blink, reverse)))
            pos = m.end()
            args = [int(a) if a else 0 for a in m.group(1).replace(":", ";").split(";")]
            k = 0
            while k < len(args):
                a = args[k]
                if a == 0:
                    fg, bg, bold, blink, reverse = DEFAULT, DEFAULT, False, False, False
                elif a == 1:
                    bold = True
                elif a == 5:
                    blink = True
                elif a == 7:
                    reverse = True
                elif a == 22:
                    bold = False
                elif a == 25:
                    blink = False
                elif a == 27:
                    reverse = False
                elif 30 <= a <= 37:
                    fg = a - 30
                elif 90 <= a <= 97:
                    fg = a - 90 + 8
                elif a == 39:
                    fg = DEFAULT
                elif 40 <= a <= 47:
                    bg = a - 40
                elif 100 <= a <= 107:
                    bg = a - 100 + 8
                elif a == 49:
                    bg = DEFAULT
                elif a in (38, 48) and k + 2 < len(args) and args[k + 1] == 5:
                    if a == 38:
                        fg = args[k + 2]
                    else:
                        bg = args[k + 2]
                    k += 2
                k += 1
        for ch in line[pos:]:
            cells.append((ch, (fg, bg, bold, blink, reverse)))
        rows.append(cells)
    return rows


def main(argv):
    golden_path, depth, top, left = argv[1], argv[2], int(argv[3]), int(argv[4])
    with open(golden_path, encoding="utf-8") as f:
        golden = f.read().split("\n")
    text, attrs = golden[:25], golden[26:51]
    pane = pane_cells(sys.stdin.read())
    wrong = []
    for r, row in enumerate(pane):
        for c, (ch, look) in enumerate(row):
            inside = top <= r < top + 25 and left <= c < left + 80
            if inside:
                want_ch = text[r - top][c - left]
                want = expected_look(int(attrs[r - top][2 * (c - left):2 * (c - left) + 2], 16),
                                     depth)
            else:
                want_ch, want = " ", (DEFAULT, look[1] if look[1] in (DEFAULT, 0) else 0,
                                      False, False, False)
            if shown(ch, look) != shown(want_ch, want):
                wrong.append("row %d column %d: %r %s, not %r %s"
                             % (r + 1, c + 1, ch, look, want_ch, want))
    for r in range(top, top + 25):
        have = len(pane[r]) if r < len(pane) else 0
        for c in range(max(have, left), left + 80):
            if text[r - top][c - left] != " ":
                wrong.append("row %d column %d: missing, not %r" % (r + 1, c + 1,
                                                                     text[r - top][c - left]))
    for line in wrong[:10]:
        print(line)
    if len(wrong) > 10:
        print("... %d cells in all" % len(wrong))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

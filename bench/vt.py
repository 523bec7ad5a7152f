"""A small terminal emulator for the benchmark: it plays the bytes a program wrote to an xterm-like
terminal and keeps what each cell shows (its character, colours and attributes) and where the
cursor is, so that two programs' output can be compared cell by cell.

It knows what ncurses and pursekep send to the terminal types of the benchmark: cursor moves
(absolute, relative, along a row or a column), erasing (ED, EL, ECH), inserting and deleting
characters and lines, scrolling regions, REP, SGR with 8, 16 and 256 colours, the DEC
line-drawing character set, the alternate screen and cursor visibility. Other sequences are
read whole and ignored.
"""

DEFAULT = -1  # the terminal's default colour

# The DEC special graphics set (ESC ( 0) as Unicode.
DEC_GRAPHICS = dict(zip("`abcdefghijklmnopqrstuvwxyz{|}~",
                        "◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·"))


class Pen:
    __slots__ = ("fg", "bg", "bold", "blink", "reverse", "underline", "dim")

    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = self.bg = DEFAULT
        self.bold = self.blink = self.reverse = self.underline = self.dim = False

    def look(self):
        return (self.fg, self.bg, self.bold, self.blink, self.reverse, self.underline, self.dim)


BLANK_LOOK = (DEFAULT, DEFAULT, False, False, False, False, False)

# Where a terminal's bytes go, for the benchmark's account of them.
CATEGORIES = ("text", "text resent", "cursor moves", "attributes", "erasing", "scrolling",
              "modes and other")


def category_of(sequence):
    """The category of a control character or an escape sequence (bytes)."""
    if sequence[0] != 0x1B:
        return "cursor moves" if sequence[0] in b"\r\n\b\t" else \
            "attributes" if sequence[0] in b"\x0e\x0f" else "modes and other"
    if len(sequence) < 2:
        return "modes and other"
    if sequence[1] == ord("["):
        final = chr(sequence[-1])
        if sequence[2:3] in (b"?", b">", b"=", b"<"):
            return "modes and other"
        if final in "ABCDEFGHfd`ae":
            return "cursor moves"
        if final == "m":
            return "attributes"
        if final in "JKX":
            return "erasing"
        if final in "LMPST@r":
            return "scrolling"
        if final == "b":
            return "text"
        return "modes and other"
    if sequence[1] in b"78MDE":
        return "cursor moves" if sequence[1] in b"78" else "scrolling"
    if sequence[1] in b"()*+":
        return "attributes"
    return "modes and other"


def shown(cell):
    """What a cell looks like: a blank shows no foreground, bold or blink."""
    ch, (fg, bg, bold, blink, reverse, underline, dim) = cell
    if ch in (" ", "\u00a0") and not reverse and not underline:
        return (" ", (None, bg, False, False, False, False, False))
    return (ch, (fg, bg, bold, blink, reverse, underline, dim))


class Terminal:
    def __init__(self, rows=25, cols=80):
        self.rows, self.cols = rows, cols
        self.pen = Pen()
        self.cursor_visible = True
        self.g0_graphics = False
        self.alternate = False
        self._pending = b""
        self._utf8 = bytearray()
        self._last = " "
        self._saved = (0, 0)
        self.counts = dict.fromkeys(CATEGORIES, 0)
        self.resize(rows, cols, keep=False)

    # --- the screen -------------------------------------------------------------------------

    def resize(self, rows, cols, keep=True):
        old = getattr(self, "cells", None)
        self.rows, self.cols = rows, cols
        self.cells = [[(" ", BLANK_LOOK) for _ in range(cols)] for _ in range(rows)]
        if keep and old:
            for r in range(min(rows, len(old))):
                for c in range(min(cols, len(old[r]))):
                    self.cells[r][c] = old[r][c]
        self.row = min(getattr(self, "row", 0), rows - 1)
        self.col = min(getattr(self, "col", 0), cols - 1)
        self.wrap_pending = False
        self.top, self.bottom = 0, rows - 1

    def blank(self):
        # Erased cells take the colours of the pen, not its other attributes. (Only the
        # background shows; the foreground is kept as the Linux console keeps it, so that a
        # blank erased shows the colours of the blank it stands for.)
        return (" ", (self.pen.fg, self.pen.bg, False, False, False, False, False))

    def shows(self, text):
        return any(text in self.text(r) for r in range(self.rows))

    def text(self, row):
        return "".join(ch for ch, _ in self.cells[row])

    def region(self, top, left, rows, cols):
        """The cells of a rectangle, rows of (character, look)."""
        return [self.cells[top + r][left:left + cols] for r in range(rows)]

    # --- input --------------------------------------------------------------------------------

    def feed(self, data):
        data = self._pending + bytes(data)
        self._pending = b""
        i, n = 0, len(data)
        while i < n:
            b = data[i]
            if b == 0x1B:
                end = self._escape(data, i)
                if end is None:  # incomplete: wait for the rest
                    self._pending = data[i:]
                    return
                self.counts[category_of(data[i:end])] += end - i
                i = end
                continue
            if b < 0x20 or b == 0x7F:
                self.counts[category_of(data[i:i + 1])] += 1
                self._control(b)
                i += 1
                continue
            self._utf8.append(b)
            i += 1
            try:
                ch = self._utf8.decode("utf-8")
            except UnicodeDecodeError as e:
                if e.reason == "unexpected end of data" and len(self._utf8) < 4:
                    continue
                ch = "\ufffd"
            size = len(self._utf8)
            self._utf8.clear()
            self.counts["text" if self._print(ch) else "text resent"] += size

    def _control(self, b):
        if b == 0x0D:
            self.col, self.wrap_pending = 0, False
        elif b == 0x0A or b == 0x0B or b == 0x0C:
            self._line_feed()
        elif b == 0x08:
            if self.wrap_pending:
                self.wrap_pending = False
            elif self.col > 0:
                self.col -= 1
        elif b == 0x09:
            self.col, self.wrap_pending = min(self.cols - 1, (self.col // 8 + 1) * 8), False
        elif b == 0x0E:
            self.g0_graphics = True
        elif b == 0x0F:
            self.g0_graphics = False

    def _line_feed(self):
        self.wrap_pending = False
        if self.row == self.bottom:
            self._scroll_up(self.top, self.bottom, 1)
        elif self.row < self.rows - 1:
            self.row += 1

    def _reverse_index(self):
        self.wrap_pending = False
        if self.row == self.top:
            self._scroll_down(self.top, self.bottom, 1)
        elif self.row > 0:
            self.row -= 1

    def _scroll_up(self, top, bottom, n):
        for _ in range(min(n, bottom - top + 1)):
            del self.cells[top]
            self.cells.insert(bottom, [self.blank() for _ in range(self.cols)])

    def _scroll_down(self, top, bottom, n):
        for _ in range(min(n, bottom - top + 1)):
            del self.cells[bottom]
            self.cells.insert(top, [self.blank() for _ in range(self.cols)])

    def _print(self, ch):
        """Writes a character at the cursor; True when the cell shows something else now."""
        if self.g0_graphics:
            ch = DEC_GRAPHICS.get(ch, ch)
        if self.wrap_pending:
            self.col = 0
            self._line_feed()
        before = self.cells[self.row][self.col]
        self.cells[self.row][self.col] = (ch, self.pen.look())
        changed = shown(before) != shown(self.cells[self.row][self.col])
        self._last = ch
        if self.col == self.cols - 1:
            self.wrap_pending = True
        else:
            self.col += 1
        return changed

    def _escape(self, data, i):
        """Plays the sequence at data[i] (ESC); returns the index after it, None if cut short."""
        n = len(data)
        if i + 1 >= n:
            return None
        kind = data[i + 1]
        if kind == ord("["):
            j = i + 2
            while j < n and 0x30 <= data[j] <= 0x3F:
                j += 1
            k = j
            while k < n and 0x20 <= data[k] <= 0x2F:
                k += 1
            if k >= n:
                return None
            self._csi(data[i + 2:j].decode("latin-1"), data[j:k].decode("latin-1"), chr(data[k]))
            return k + 1
        if kind == ord("]") or kind == ord("P") or kind == ord("_") or kind == ord("^"):
            j = i + 2
            while j < n:
                if data[j] == 0x07:
                    return j + 1
                if data[j] == 0x1B and j + 1 < n and data[j + 1] == ord("\\"):
                    return j + 2
                j += 1
            return None
        if kind in b"()*+":
            if i + 2 >= n:
                return None
            if kind == ord("("):
                self.g0_graphics = data[i + 2] == ord("0")
            return i + 3
        if kind == ord("#") or kind == ord("%") or kind == ord(" "):
            return i + 3 if i + 2 < n else None
        if kind == ord("7"):
            self._saved = (self.row, self.col)
        elif kind == ord("8"):
            self.row, self.col = self._saved
            self.wrap_pending = False
        elif kind == ord("M"):
            self._reverse_index()
        elif kind == ord("D"):
            self._line_feed()
        elif kind == ord("E"):
            self.col = 0
            self._line_feed()
        elif kind == ord("c"):
            self.pen.reset()
            self.resize(self.rows, self.cols, keep=False)
        return i + 2

    def _csi(self, params, inter, final):
        private = params[:1] if params[:1] in ("?", ">", "=", "<") else ""
        body = params[len(private):]
        args = [int(p) if p.isdigit() else None for p in body.replace(":", ";").split(";")] \
            if body else []

        def arg(k, default=1):
            v = args[k] if k < len(args) else None
            return default if v is None or (v == 0 and default == 1) else v

        if inter:
            return
        if private:
            if final in "hl" and private == "?":
                on = final == "h"
                for mode in args:
                    if mode == 25:
                        self.cursor_visible = on
                    elif mode in (1049, 1047, 47):
                        if mode == 1049 and on:
                            self._saved = (self.row, self.col)
                        if on != self.alternate:
                            self.alternate = on
                            self.cells = [[(" ", BLANK_LOOK) for _ in range(self.cols)]
                                          for _ in range(self.rows)]
                        if mode == 1049 and not on:
                            self.row, self.col = self._saved
            return
        if final not in "mb":
            self.wrap_pending = False
        if final == "A":
            self.row = max(self.top if self.row >= self.top else 0, self.row - arg(0))
        elif final == "B" or final == "e":
            self.row = min(self.bottom if self.row <= self.bottom else self.rows - 1,
                           self.row + arg(0))
        elif final == "C" or final == "a":
            self.col = min(self.cols - 1, self.col + arg(0))
        elif final == "D":
            self.col = max(0, self.col - arg(0))
        elif final == "E":
            self.row, self.col = min(self.rows - 1, self.row + arg(0)), 0
        elif final == "F":
            self.row, self.col = max(0, self.row - arg(0)), 0
        elif final == "G" or final == "`":
            self.col = min(self.cols - 1, arg(0) - 1)
        elif final == "d":
            self.row = min(self.rows - 1, arg(0) - 1)
        elif final == "H" or final == "f":
            self.row = min(self.rows - 1, arg(0) - 1)
            self.col = min(self.cols - 1, arg(1) - 1)
        elif final == "J":
            how = arg(0, 0)
            rows = range(self.row + 1, self.rows) if how == 0 else \
                range(0, self.row) if how == 1 else range(self.rows)
            for r in rows:
                self.cells[r] = [self.blank() for _ in range(self.cols)]
            if how == 0:
                self._erase(self.row, self.col, self.cols)
            elif how == 1:
                self._erase(self.row, 0, self.col + 1)
        elif final == "K":
            how = arg(0, 0)
            if how == 0:
                self._erase(self.row, self.col, self.cols)
            elif how == 1:
                self._erase(self.row, 0, self.col + 1)
            else:
                self._erase(self.row, 0, self.cols)
        elif final == "X":
            self._erase(self.row, self.col, self.col + arg(0))
        elif final == "P":
            line = self.cells[self.row]
            count = min(arg(0), self.cols - self.col)
            del line[self.col:self.col + count]
            line.extend(self.blank() for _ in range(count))
        elif final == "@":
            line = self.cells[self.row]
            count = min(arg(0), self.cols - self.col)
            for _ in range(count):
                line.insert(self.col, self.blank())
            del line[self.cols:]
        elif final == "L" or final == "M":
            if self.top <= self.row <= self.bottom:
                if final == "L":
                    self._scroll_down(self.row, self.bottom, arg(0))
                else:
                    self._scroll_up(self.row, self.bottom, arg(0))
                self.col = 0
        elif final == "S":
            self._scroll_up(self.top, self.bottom, arg(0))
        elif final == "T":
            self._scroll_down(self.top, self.bottom, arg(0))
        elif final == "r":
            top = arg(0) - 1
            bottom = (args[1] if len(args) > 1 and args[1] else self.rows) - 1
            if top < bottom:
                self.top, self.bottom = top, min(bottom, self.rows - 1)
                self.row, self.col = 0, 0
        elif final == "b":
            for _ in range(arg(0)):
                self._print(self._last)
        elif final == "m":
            self._sgr(args or [0])
        elif final == "s":
            self._saved = (self.row, self.col)
        elif final == "u":
            self.row, self.col = self._saved

    def _erase(self, row, start, end):
        line = self.cells[row]
        for c in range(max(0, start), min(self.cols, end)):
            line[c] = self.blank()

    def _sgr(self, args):
        p = self.pen
        k = 0
        while k < len(args):
            a = args[k] if args[k] is not None else 0
            if a == 0:
                p.reset()
            elif a == 1:
                p.bold = True
            elif a == 2:
                p.dim = True
            elif a == 4:
                p.underline = True
            elif a == 5:
                p.blink = True
            elif a == 7:
                p.reverse = True
            elif a == 22:
                p.bold = p.dim = False
            elif a == 24:
                p.underline = False
            elif a == 25:
                p.blink = False
            elif a == 27:
                p.reverse = False
            elif 30 <= a <= 37:
                p.fg = a - 30
            elif 40 <= a <= 47:
                p.bg = a - 40
            elif 90 <= a <= 97:
                p.fg = a - 90 + 8
            elif 100 <= a <= 107:
                p.bg = a - 100 + 8
            elif a == 39:
                p.fg = DEFAULT
            elif a == 49:
                p.bg = DEFAULT
            elif a in (38, 48):
                if k + 2 < len(args) and args[k + 1] == 5:
                    if a == 38:
                        p.fg = args[k + 2]
                    else:
                        p.bg = args[k + 2]
                    k += 2
                elif k + 4 < len(args) and args[k + 1] == 2:
                    k += 4
            k += 1

"""The screen tour of the benchmark: pursekep is taken through the changes a user makes (the first
frame, highlight moves in the main menu, characters typed in the fields of the debit form, moves
to the next field, a message box opened and closed, pages of the transaction browser, and a
whole repaint after each of two resizes), and the bytes each change sends to the terminal are
counted. Every screen it showed is played through bench/vt.py and written down; the baseline
(bench/baseline.cpp) then draws the same screens, one for each of the same keys and resizes,
and its bytes are counted the same way. The two terminals must show the same cells after each
step, or the comparison is refused.
"""

import os
import re
import struct
import subprocess
import time

import ptydrive
import vt

ESC, ENTER = b"\x1b", b"\r"


class Keys:
    """What the terminal type's keys send (in keypad-transmit mode, where it has one), from its
    terminfo entry, where both programs find them."""

    def __init__(self, term):
        out = subprocess.run(["infocmp", "-1", "-x", term], capture_output=True, text=True,
                             check=True).stdout
        caps = {}
        for line in out.splitlines():
            line = line.strip().rstrip(",")
            if "=" in line:
                name, value = line.split("=", 1)
                caps[name] = value.replace("\\E", "\x1b").replace("\\e", "\x1b").encode()
        # An entry without them: what xterm sends, which pursekep and curses both know.
        self.down = caps.get("kcud1", b"\x1bOB")
        self.up = caps.get("kcuu1", b"\x1bOA")
        self.page_up = caps.get("kpp", b"\x1b[5~")
        self.page_down = caps.get("knp", b"\x1b[6~")
        self.colours = "colors#" in out and int(out.split("colors#")[1].split(",")[0], 0) >= 8

FIRST = "the first frame"
HIGHLIGHT = "a highlight move in a menu"
CHARACTER = "a character typed in a field"
NEXT_FIELD = "a move to the next field"
BOX_OPENED = "a message box opened"
BOX_CLOSED = "a message box closed"
PAGE = "a page of the transaction browser"
REPAINT = "a whole repaint after a resize"
SCREEN = "another screen opened"
KINDS = [FIRST, HIGHLIGHT, CHARACTER, NEXT_FIELD, BOX_OPENED, BOX_CLOSED, PAGE, REPAINT, SCREEN]


def typed(text):
    return [(CHARACTER, bytes([c]), None) for c in text.encode()]


def tour(month, keys):
    """Each step: its kind, the key (or ("resize", rows, cols)), and a text to wait for. The date
    typed in the debit form is in `month`, the month begun."""
    return (
    [(FIRST, None, b"Exit Program")]
    + [(HIGHLIGHT, keys.down, None)] * 4 + [(HIGHLIGHT, keys.up, None)] * 4
    + [(SCREEN, b"c", b"Account No.")]
    + typed("101") + [(NEXT_FIELD, ENTER, None)]
    + typed("%") + [(BOX_OPENED, ENTER, b"Invalid Data Entry!"), (BOX_CLOSED, b" ", None)]
    + typed("%02d/15" % month) + [(NEXT_FIELD, ENTER, None)]
    + typed("grocer") + [(NEXT_FIELD, ENTER, None)]
    + [(SCREEN, ESC, b"Exit Program"), (SCREEN, b"l", b"All Transactions"),
       (SCREEN, b"a", b"Page Down")]
    + [(PAGE, keys.page_up, None)] * 3 + [(PAGE, keys.page_down, None)]
    + [(REPAINT, ("resize", 30, 100), None), (REPAINT, ("resize", 25, 80), None)]
    )

# From the browser back to the main menu, Exit Program, and no backup.
LEAVE = [(ESC, b"Return to Main Menu"), (ESC, b"Exit Program"), (b"e", b"Do you want to backup"),
         (b"n", None)]

QUIET = 0.05  # a program has finished a step once nothing has come for this long


class Step:
    def __init__(self, kind, size, counts, screen, cursor, rows, cols):
        self.kind, self.size, self.counts = kind, size, counts
        self.screen, self.cursor, self.rows, self.cols = screen, cursor, rows, cols


def frames(steps, term_cells_of):
    """The 80x25 screens of the steps, as the baseline reads them."""
    out = bytearray()
    for step, cells in zip(steps, term_cells_of):
        top, left = (step.rows - 25) // 2, (step.cols - 80) // 2
        for r in range(25):
            for cell in cells[top + r][left:left + 80]:
                out += packed(cell)
        visible, row, col = step.cursor
        inside = top <= row < top + 25 and left <= col < left + 80
        out += struct.pack("<BBBx", 1 if visible and inside else 0, row - top + 1, col - left + 1)
        # What the terminal shows around a screen smaller than itself.
        out += packed(cells[0][0] if top > 0 or left > 0 else (" ", vt.BLANK_LOOK))
    return bytes(out)


def packed(cell):
    ch, (fg, bg, bold, blink, reverse, underline, dim) = cell
    flags = bold | blink << 1 | reverse << 2 | underline << 3 | dim << 4
    return struct.pack("<IBBBx", ord(ch), colour(fg), colour(bg), flags)


def colour(c):
    if c is None or c == vt.DEFAULT:
        return 255
    if not 0 <= c < 16:
        raise RuntimeError("a colour outside the 16 the baseline draws: %r" % c)
    return c


def resident(session):
    """Where the program's resident memory is now (KiB by mapping: the program's own file, each
    library, the heap, the stack, the locale's files, anonymous memory), the program being the
    launcher's child."""
    with open("/proc/%d/task/%d/children" % (session.pid, session.pid)) as f:
        child = int(f.read().split()[0])
    binary = os.path.realpath("/proc/%d/exe" % child)
    where, name = {}, ""
    with open("/proc/%d/smaps" % child) as f:
        for line in f:
            fields = line.split()
            if "-" in fields[0] and len(fields) >= 5 and ":" in fields[3]:
                path = fields[5] if len(fields) > 5 else ""
                name = ("the program" if path == binary else
                        "locale files" if path.startswith("/usr/lib/locale/") else
                        "anonymous" if not path else
                        re.sub(r"\.so[.0-9]*$", "", os.path.basename(path)))
            elif fields[0] == "Rss:":
                where[name] = where.get(name, 0) + int(fields[1])
    return where


def tour_pursekep(binary, folder, env, launcher, month):
    keys = Keys(env["TERM"])
    """pursekep through the tour and out; its steps, the screens (as played), its peak memory
    (KiB), where its memory was at the end of the tour, and its session."""
    s = ptydrive.Session([binary], folder, env, launcher=launcher)
    try:
        steps, cells = [], []
        term = vt.Terminal(25, 80)
        for kind, action, wait in tour(month, keys):
            step, term = _step(s, term, kind, action, wait)
            if keys.colours:
                explicit_colours(term, kind)
            steps.append(step)
            cells.append([row[:] for row in term.cells])
        where = resident(s)
        for key, wait in LEAVE:
            settle(s, term, s.send(key), wait)
        s.wait_exit()
        return steps, cells, s.peak_kib(), where, s
    except Exception:
        s.kill()
        raise


def tour_baseline(binary, frames_file, folder, env, launcher, month):
    keys = Keys(env["TERM"])
    """The baseline through the same keys and resizes; its steps, peak memory, where its memory
    was at the end and its session."""
    s = ptydrive.Session([binary, frames_file], folder, env, launcher=launcher)
    try:
        steps = []
        term = vt.Terminal(25, 80)
        for kind, action, wait in tour(month, keys):
            step, term = _step(s, term, kind, action, wait if action is None else None)
            steps.append(step)
        where = resident(s)
        s.send(b"q")
        s.wait_exit()
        return steps, s.peak_kib(), where, s
    except Exception:
        s.kill()
        raise


def _step(session, term, kind, action, wait):
    before = dict(term.counts)
    if action is None:
        # The start is timed: nothing but reading until the frame is there.
        mark = 0
        session.wait_for(wait or b"", 0)
        session.quiet(QUIET)
        term.feed(session.output)
    else:
        if action[0] == "resize":
            mark = session.resize(action[1], action[2])
            term.resize(action[1], action[2])
        else:
            mark = session.send(action)
        settle(session, term, mark, wait)
    counts = {k: term.counts[k] - before[k] for k in vt.CATEGORIES}
    cursor = (term.cursor_visible, term.row, term.col)
    shown = [[vt.shown(c) for c in row] for row in term.cells]
    size = len(session.output) - mark
    return Step(kind, size, counts, shown, cursor, term.rows, term.cols), term


def settle(session, term, mark, wait, timeout=10.0):
    """Plays what comes after offset `mark` until the terminal shows `wait` (or, without it,
    until something has come), then until the program is quiet."""
    if isinstance(wait, bytes):
        wait = wait.decode()
    fed = mark
    deadline = time.perf_counter() + timeout
    while True:
        term.feed(session.output[fed:])
        fed = len(session.output)
        if (wait is None and fed > mark) or (wait and term.shows(wait)):
            break
        if time.perf_counter() > deadline or not session.read_some(0.05):
            raise ptydrive.Timeout("no %r on the screen:\n%s"
                                   % (wait, "\n".join(term.text(r) for r in range(term.rows))))
    session.quiet(QUIET)
    term.feed(session.output[fed:])


def explicit_colours(term, kind):
    """On a terminal with colours pursekep sets the colours of every cell of its screen: one in
    the terminal's default colours is a fault of its painter."""
    top, left = (term.rows - 25) // 2, (term.cols - 80) // 2
    for r in range(25):
        for c in range(80):
            ch, look = vt.shown(term.cells[top + r][left + c])
            if look[1] == vt.DEFAULT or look[0] == vt.DEFAULT:
                raise RuntimeError("after %s, row %d column %d shows %r in the terminal's "
                                   "default colours" % (kind, r + 1, c + 1, ch))


def same_screens(ours, base):
    """The first step after which the two terminals show different cells or cursors, with the
    number of cells; None when every step agrees."""
    for i, (a, b) in enumerate(zip(ours, base)):
        differ = sum(1 for ra, rb in zip(a.screen, b.screen) for ca, cb in zip(ra, rb)
                     if ca != cb)
        cursor_a = a.cursor if a.cursor[0] else (False,)
        cursor_b = b.cursor if b.cursor[0] else (False,)
        if differ or cursor_a != cursor_b or (a.rows, a.cols) != (b.rows, b.cols):
            return i, differ
    return None

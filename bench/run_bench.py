#!/usr/bin/env python3
"""The performance figures of pursekep, each as a ratio against its target, measured in one
run against a baseline program built beside it.

For each size of data (10 %, 50 % and 100 % of a year's capacity, made by gen_year.py) and
each of the runs, in an 80x25 pseudo-terminal with TERM=xterm-256color (or --term):

  tour       pursekep through the screen tour of bench/screens.py (the first frame, highlight
             moves, characters typed and moves to the next field in the debit form, a message
             box opened and closed, pages of the transaction browser, a whole repaint after two
             resizes) and out: the bytes of each step, the time to its first frame (at once,
             and over a simulated 9600-baud line), its peak memory;
  baseline   the bare ncurses program (bench/baseline.cpp) drawing the screens pursekep showed
             in the same run, one for each of the same keys and resizes: the same figures, and
             the terminal must show the same cells after each step;
  journey    pursekep: start, Reports, Monthly Budget Report, the last full month, printed to
             a file, back to the main menu, Exit Program, No; from process start to its end,
             against the first frame of the same process; its peak memory.

Peak memory is the kernel's count for the child (wait4's ru_maxrss), each program run under
bench/peak_memory.cpp.
  export     pursekep-export (with --export), on the full year only: process start to its end
             for each format, written to a file, against pursekep's start to first frame;
             and html and journal --all-years on three full years (two year-end sets in
             drive A:'s history/ beside the full year), against three times that start.
  import     pursekep-import (with --import), on the full year only: an OFX statement of a
             year's 2,000 entries (FITIDs, check numbers, names and memos over the twelve
             months) into a fresh copy of the folder, process start to its end, against
             pursekep's start to first frame in the same run.

Prints one table: medians with min-max over the runs, and the ratio of each figure to its
target. Exit status 1 when a target is missed.
"""

import argparse
import hashlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ptydrive  # noqa: E402
import screens  # noqa: E402
import vt  # noqa: E402

SIZES = [0.1, 0.5, 1.0]
MENU = b"Exit Program"
BAUD = 9600
START_LIMIT = 1.1  # start to first frame, against the baseline's
MEMORY_LIMIT = 1.2  # peak memory at a full year, against the baseline's


def environment(printer, drive_a, term):
    env = {
        "TERM": term,
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": os.environ.get("HOME", "/tmp"),
        "LANG": "C.UTF-8",
        "PURSEKEEP_PRINTER": printer,
        "PURSEKEEP_DRIVE_A": drive_a,
    }
    return env


def digest(folder):
    h = hashlib.sha256()
    for name in sorted(os.listdir(folder)):
        if name.endswith(".prn"):
            continue
        with open(os.path.join(folder, name), "rb") as f:
            h.update(name.encode() + b"\0" + f.read())
    return h.hexdigest()


def report_month(folder):
    with open(os.path.join(folder, "debits.idx"), "rb") as f:
        numbers = [int(line) for line in f.read().split(b"\r\n") if line.strip()]
    count = numbers[0]
    months = {}
    for i in range(count):
        month = numbers[1 + 3 * i] // 100
        months[month] = months.get(month, 0) + 1
    # the latest month that is full (a partly entered last month is passed over), and the
    # month begun
    most = max(months.values())
    return max(m for m, n in months.items() if n >= 0.9 * most), max(months), count


def leave(s):
    """From the main menu: Exit Program, then No to the backup question; the time at the end."""
    mark = s.send(b"e")
    s.wait_for(b"Do you want to backup", mark)
    s.send(b"n")
    return s.wait_exit()


def run_tours(pursekep, baseline, launcher, folder, env, frames_file, month):
    """pursekep and the baseline through the screen tour; the steps of each, the first frame
    of each (at once and over the slow line, in seconds) and their peak memory (KiB)."""
    ours, cells, ours_peak, ours_where, s = screens.tour_pursekep(pursekep, folder, env,
                                                                  launcher, month)
    with open(frames_file, "wb") as f:
        f.write(screens.frames(ours, cells))
    base, base_peak, base_where, b = screens.tour_baseline(baseline, frames_file, folder, env,
                                                            launcher, month)
    differ = screens.same_screens(ours, base)
    if differ:
        raise RuntimeError("after step %d (%s) the baseline shows %d other cells (or the "
                           "cursor elsewhere)" % (differ[0], ours[differ[0]].kind, differ[1]))
    first = [(x.line_time(steps[0].size, float("inf")), x.line_time(steps[0].size, BAUD))
             for x, steps in ((s, ours), (b, base))]
    return ours, base, first, ours_peak, base_peak, (ours_where, base_where)


def run_journey(binary, folder, env, month, printer, launcher):
    if os.path.exists(printer):
        os.unlink(printer)
    s = ptydrive.Session([binary], folder, env, launcher=launcher)
    try:
        first = s.wait_for(MENU)
        mark = s.send(b"r")
        s.wait_for(b"Individual Account Report", mark)
        mark = s.send(b"m")
        s.wait_for(b"Report Month?", mark)
        mark = s.send(b"%d\r" % month)
        s.wait_for(b"Return to Main Menu", mark)  # highlighted once the report has printed
        mark = s.send(b"r")
        s.wait_for(MENU, mark)
        end = leave(s)
        rss = s.peak_kib()
    except Exception:
        s.kill()
        raise
    with open(printer, "rb") as f:
        lines = f.read().count(b"\n")
    if lines == 0 or lines % 66:
        raise RuntimeError("the report has %d lines, not whole pages of 66" % lines)
    return end, first, rss, lines


EXPORT_FORMATS = ["csv", "csv-balances", "journal", "html"]


def run_export(binary, folder, fmt, out):
    start = time.perf_counter()
    subprocess.run([binary, fmt, "-C", folder, "--year", "2026", "-o", out], check=True,
                   stdin=subprocess.DEVNULL)
    return time.perf_counter() - start


def run_all_years(binary, folder, drive_a, fmt, out):
    start = time.perf_counter()
    subprocess.run([binary, fmt, "--all-years", "-C", folder, "--drive-a", drive_a, "-o", out],
                   check=True, stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


# The two years before the working one, as drive A:'s history keeps them after two ends of year.
KEPT_YEARS = [("2025-01-04 10.00 year-end", 1994), ("2026-01-03 09.30 year-end", 1995)]


def write_statement(path, entries, year=2026):
    """An OFX statement of a year of entries, as a bank's SGML download writes it."""
    out = ["OFXHEADER:100", "DATA:OFXSGML", "VERSION:102", "SECURITY:NONE", "ENCODING:USASCII",
           "CHARSET:1252", "COMPRESSION:NONE", "OLDFILEUID:NONE", "NEWFILEUID:NONE", "",
           "<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STMTRS><CURDEF>USD<BANKTRANLIST>"]
    payees = ["GROCER", "GARAGE", "PHARMACY", "CAFE", "BOOK SHOP", "POWER CO", "WATER",
              "PHONE", "SCHOOL", "EMPLOYER"]
    for i in range(entries):
        month = 1 + i * 12 // entries
        day = 1 + (i * 7) % 28
        payee = payees[i % len(payees)]
        amount = "%d.%02d" % (1000 + i * 37 % 2000, i % 100) if payee == "EMPLOYER" else \
            "-%d.%02d" % (1 + i * 13 % 400, i * 7 % 100)
        out.append("<STMTTRN><TRNTYPE>%s<DTPOSTED>%04d%02d%02d120000<TRNAMT>%s<FITID>%08d"
                   "<CHECKNUM>%d<NAME>%s<MEMO>ENTRY %d OF THE YEAR</STMTTRN>"
                   % ("CREDIT" if amount[0] != "-" else "CHECK", year, month, day, amount,
                      i + 1, 1000 + i, payee, i + 1))
    out.append("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>")
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")


def run_import(binary, statement, folder, scratch):
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.copytree(folder, scratch)
    start = time.perf_counter()
    done = subprocess.run([binary, statement, "-C", scratch], capture_output=True,
                          stdin=subprocess.DEVNULL)
    took = time.perf_counter() - start
    if done.returncode != 0:
        raise RuntimeError("pursekep-import failed: %s" % done.stderr.decode(errors="replace"))
    return took, done.stdout.decode(errors="replace")


def spread(values, fmt):
    return "%s (%s–%s)" % (fmt % statistics.median(values), fmt % min(values), fmt % max(values))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pursekep", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--peak-memory", required=True, dest="launcher",
                        help="bench/peak_memory.cpp, built")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--term", default="xterm-256color",
                        help="the terminal type both programs are told (default xterm-256color)")
    parser.add_argument("--export", help="pursekep-export, to time its formats on the full year")
    parser.add_argument("--import", dest="importer",
                        help="pursekep-import, to time a year's statement on the full year")
    parser.add_argument("--keep", help="folder for the generated data (default: temporary)")
    args = parser.parse_args(argv)
    if args.runs < 1:
        parser.error("--runs must be at least 1")
    here = os.path.dirname(os.path.abspath(__file__))
    args.pursekep = os.path.abspath(args.pursekep)
    args.baseline = os.path.abspath(args.baseline)
    args.launcher = os.path.abspath(args.launcher)
    if args.export:
        args.export = os.path.abspath(args.export)
    exports = {fmt: [] for fmt in EXPORT_FORMATS}
    all_years = {fmt: [] for fmt in ("html", "journal")}
    if args.importer:
        args.importer = os.path.abspath(args.importer)
    imports, import_ratio, import_said = [], [], ""
    work = args.keep or tempfile.mkdtemp(prefix="pursekep-bench-")
    os.makedirs(work, exist_ok=True)
    statement = os.path.join(work, "year.ofx")
    write_statement(statement, 2000)
    drive_a = os.path.join(work, "no-drive-a")  # missing: "not ready", never written
    years_drive_a = os.path.join(work, "years-drive-a")
    if args.export:
        shutil.rmtree(years_drive_a, ignore_errors=True)
        for name, seed in KEPT_YEARS:
            subprocess.run([sys.executable, os.path.join(here, "gen_year.py"),
                            os.path.join(years_drive_a, "history", name), "--seed", str(seed)],
                           check=True, stdout=subprocess.DEVNULL)

    sizes = []
    for fraction in SIZES:
        folder = os.path.join(work, "year-%d" % round(fraction * 100))
        shutil.rmtree(folder, ignore_errors=True)
        subprocess.run([sys.executable, os.path.join(here, "gen_year.py"), folder,
                        "--fraction", str(fraction)], check=True, stdout=subprocess.DEVNULL)
        month, begun, debits = report_month(folder)
        credits = os.path.getsize(os.path.join(folder, "credits.dat")) // 65
        sizes.append({"fraction": fraction, "folder": folder, "month": month, "begun": begun,
                      "debits": debits, "credits": credits, "digest": digest(folder),
                      "printer": os.path.join(work, "report-%d.prn" % round(fraction * 100)),
                      "base": [], "start": [], "ratio": [], "slow": [], "slow_base": [],
                      "slow_ratio": [], "steps": None, "base_steps": None, "highlight": [],
                      "journey": [], "journey_ratio": [], "rss": [], "base_rss": [],
                      "rss_ratio": [], "where": [], "lines": 0})

    for run in range(args.runs):
        for size in sizes:
            env = environment(size["printer"], drive_a, args.term)
            ours, base, first, peak, base_peak, where = run_tours(
                args.pursekep, args.baseline, args.launcher, size["folder"], env,
                os.path.join(work, "frames.bin"), size["begun"])
            end, journey_first, rss2, lines = run_journey(args.pursekep, size["folder"], env,
                                                          size["month"], size["printer"],
                                                          args.launcher)
            (start, slow), (base_start, base_slow) = first
            size["base"].append(base_start * 1000)
            size["start"].append(start * 1000)
            size["ratio"].append(start / base_start)
            size["slow"].append(slow)
            size["slow_base"].append(base_slow)
            size["slow_ratio"].append(slow / base_slow)
            size["steps"], size["base_steps"] = ours, base
            size["where"].append(where)
            size["highlight"].append(max(x.size for x in ours if x.kind == screens.HIGHLIGHT))
            size["journey"].append(end * 1000)
            size["journey_ratio"].append(end / journey_first)
            size["rss"].append(max(peak, rss2) / 1024)
            size["base_rss"].append(base_peak / 1024)
            size["rss_ratio"].append(max(peak, rss2) / base_peak)
            size["lines"] = lines
            if args.export and size["fraction"] == 1.0:
                for fmt in EXPORT_FORMATS:
                    out = os.path.join(work, "export." + fmt)
                    exports[fmt].append(run_export(args.export, size["folder"], fmt, out) * 1000)
                for fmt in all_years:
                    out = os.path.join(work, "all-years." + fmt)
                    all_years[fmt].append(run_all_years(args.export, size["folder"],
                                                        years_drive_a, fmt, out) * 1000)
            if args.importer and size["fraction"] == 1.0:
                took, import_said = run_import(args.importer, statement, size["folder"],
                                               os.path.join(work, "import-scratch"))
                imports.append(took * 1000)
                import_ratio.append(took / start)
        print("run %d of %d done" % (run + 1, args.runs), file=sys.stderr, flush=True)

    for size in sizes:
        if digest(size["folder"]) != size["digest"]:
            raise RuntimeError("a run changed the data files in %s" % size["folder"])

    full = sizes[-1]
    rows = []
    met_all = True

    def row(what, measured, target, ratio, met):
        nonlocal met_all
        met_all = met_all and met
        rows.append((what, measured, target, ratio, "yes" if met else "NO"))

    for size in sizes:
        pct = "%d %%" % round(size["fraction"] * 100)
        row("start to first frame, %s (ms)" % pct, spread(size["start"], "%.1f"),
            "≤ %.1f× baseline %s" % (START_LIMIT, spread(size["base"], "%.1f")),
            spread(size["ratio"], "%.2f") + " ×",
            statistics.median(size["ratio"]) <= START_LIMIT)
    row("first frame over a %d-baud line, full year (s)" % BAUD, spread(full["slow"], "%.2f"),
        "≤ %.1f× baseline %s" % (START_LIMIT, spread(full["slow_base"], "%.2f")),
        spread(full["slow_ratio"], "%.2f") + " ×",
        statistics.median(full["slow_ratio"]) <= START_LIMIT)
    for kind in screens.KINDS:
        pairs = [(a.size, b.size) for a, b in zip(full["steps"], full["base_steps"])
                 if a.kind == kind]
        ours_total, base_total = sum(a for a, _ in pairs), sum(b for _, b in pairs)
        worst = max(a / b for a, b in pairs)
        row("terminal bytes: %s, full year (%d)" % (kind, len(pairs)),
            "%d (%d–%d a step)" % (ours_total, min(a for a, _ in pairs),
                                   max(a for a, _ in pairs)),
            "≤ baseline %d, each" % base_total, "%.2f (worst %.2f)" % (ours_total / base_total,
                                                                     worst), worst <= 1)
    for size in sizes:
        pct = "%d %%" % round(size["fraction"] * 100)
        row("monthly report journey, %s, month %d, %d lines (ms)"
            % (pct, size["month"], size["lines"]), spread(size["journey"], "%.1f"),
            "≤ 2× its first frame", spread(size["journey_ratio"], "%.2f") + " ×",
            statistics.median(size["journey_ratio"]) <= 2)
    for size in sizes:
        pct = "%d %%" % round(size["fraction"] * 100)
        full_year = size is full
        row("peak memory, %s (MiB)" % pct, spread(size["rss"], "%.2f"),
            ("≤ %.1f× baseline %s" % (MEMORY_LIMIT, spread(size["base_rss"], "%.2f")))
            if full_year else "(baseline %s)" % spread(size["base_rss"], "%.2f"),
            spread(size["rss_ratio"], "%.2f") + " ×",
            statistics.median(size["rss_ratio"]) <= MEMORY_LIMIT or not full_year)
    if args.export:
        start = statistics.median(full["start"])
        for fmt in EXPORT_FORMATS:
            ratio = [t / start for t in exports[fmt]]
            row("export %s, full year (ms)" % fmt, spread(exports[fmt], "%.1f"),
                "≤ 2× start to first frame %.1f" % start, spread(ratio, "%.2f") + " ×",
                statistics.median(exports[fmt]) <= 2 * start)
        for fmt in all_years:
            ratio = [t / (3 * start) for t in all_years[fmt]]
            row("export %s --all-years, three full years (ms)" % fmt,
                spread(all_years[fmt], "%.1f"), "≤ 3× start to first frame %.1f" % start,
                spread(ratio, "%.2f") + " ×", statistics.median(all_years[fmt]) <= 3 * start)
    if args.importer:
        row("import of a year's statement, 2,000 OFX entries, full year (ms)",
            spread(imports, "%.1f"), "≤ 2× pursekep's start in the same run",
            spread(import_ratio, "%.2f") + " ×", statistics.median(import_ratio) <= 2)
    entries = full["debits"] / sizes[0]["debits"]
    for what, key in (("start", "start"), ("journey", "journey"), ("peak memory", "rss"),
                      ("bytes of a highlight move", "highlight")):
        growth = statistics.median(full[key]) / statistics.median(sizes[0][key])
        row("growth 10 %% → 100 %%, %s" % what, "%.2f ×" % growth,
            "≤ %.1f × (the entries)" % entries, "%.2f" % (growth / entries), growth <= entries)

    print()
    print("pursekep %s; TERM=%s; %d runs; data 10/50/100 %%: %s debit and %s credit records"
          % (os.path.basename(args.pursekep), args.term, args.runs,
             "/".join(str(s["debits"]) for s in sizes),
             "/".join(str(s["credits"]) for s in sizes)))
    print()
    header = ("figure", "median (min–max)", "target", "ratio to target", "met")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(5)]
    print("| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
    print()
    print("Where the terminal bytes go, full year: pursekep / baseline, by kind of change")
    print()
    header = ["kind of change"] + list(vt.CATEGORIES)
    lines = []
    for kind in screens.KINDS:
        cells = [kind]
        for category in vt.CATEGORIES:
            a = sum(x.counts[category] for x in full["steps"] if x.kind == kind)
            b = sum(x.counts[category] for x in full["base_steps"] if x.kind == kind)
            cells.append("%d / %d" % (a, b))
        lines.append(cells)
    widths = [max(len(r[i]) for r in lines + [header]) for i in range(len(header))]
    print("| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in lines:
        print("| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |")
    print()
    print("Where the memory is at the end of the tour, full year: resident KiB, median over the "
          "runs")
    print()
    names = sorted({n for pair in full["where"] for side in pair for n in side},
                   key=lambda n: -statistics.median(pair[0].get(n, 0) for pair in full["where"]))
    print("| mapping | pursekep | baseline |")
    print("|---|---|---|")
    for n in names + ["in all"]:
        a = [sum(p[0].values()) if n == "in all" else p[0].get(n, 0) for p in full["where"]]
        b = [sum(p[1].values()) if n == "in all" else p[1].get(n, 0) for p in full["where"]]
        print("| %s | %d | %d |" % (n, statistics.median(a), statistics.median(b)))
    if import_said:
        print("\nthe import said:\n" + import_said.rstrip())
    if shutil.which("hledger") is None:
        print("\n(hledger is not installed: the optional comparison with hledger is left out)")
    else:
        print("\n(hledger is installed, but this benchmark does not compare with it yet)")
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if met_all else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

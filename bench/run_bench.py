#!/usr/bin/env python3
"""The performance figures of pursekep, each as a ratio against its target, measured in one
run against a baseline program built beside it.

For each size of data (10 %, 50 % and 100 % of a year's capacity, made by gen_year.py) and
each of the runs, in an 80x25 pseudo-terminal with TERM=xterm-256color:

  baseline   the minimal ncurses program: process start to its menu drawn;
  start      pursekep: process start to the main menu drawn; then the highlight is moved
             through the whole menu (Down eight times, Up eight times) and the bytes that
             each key sends to the terminal are counted; then peak RSS;
  journey    pursekep: start, Reports, Monthly Budget Report, the last full month, printed to
             a file, back to the main menu, Exit Program, No; from process start to its end,
             against the first frame of the same process; peak RSS before the exit.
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

SIZES = [0.1, 0.5, 1.0]
MENU = b"Exit Program"
DOWN, UP = b"\x1bOB", b"\x1bOA"  # what the terminal sends in keypad-transmit mode
CLEARS = (b"\x1b[2J", b"\x1b[H\x1b[J", b"\x1b[J")


def environment(printer, drive_a):
    env = {
        "TERM": "xterm-256color",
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
    # the latest month that is full (a partly entered last month is passed over)
    most = max(months.values())
    return max(m for m, n in months.items() if n >= 0.9 * most), count


def run_baseline(binary, folder, env):
    s = ptydrive.Session([binary], folder, env)
    try:
        t = s.wait_for(MENU)
        s.send(b"q")
        s.wait_exit()
        return t
    except Exception:
        s.kill()
        raise


def leave(s):
    """From the main menu: Exit Program, then No to the backup question."""
    mark = s.send(b"e")
    s.wait_for(b"Do you want to backup", mark)
    rss = s.peak_rss_kib()
    s.send(b"n")
    return rss, s.wait_exit()


def run_start(binary, folder, env):
    s = ptydrive.Session([binary], folder, env)
    try:
        t = s.wait_for(MENU)
        s.quiet(0.03)
        per_key, repaints = [], 0
        for key in [DOWN] * 8 + [UP] * 8:
            s.send(key)
            sent = s.quiet(0.03)
            if not sent:
                raise RuntimeError("a key sent nothing to the terminal")
            per_key.append(len(sent))
            repaints += any(c in sent for c in CLEARS)
        rss, _ = leave(s)
        return t, max(per_key), repaints, rss
    except Exception:
        s.kill()
        raise


def run_journey(binary, folder, env, month, printer):
    if os.path.exists(printer):
        os.unlink(printer)
    s = ptydrive.Session([binary], folder, env)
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
        rss, end = leave(s)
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
    parser.add_argument("--runs", type=int, default=15)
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
        month, debits = report_month(folder)
        credits = os.path.getsize(os.path.join(folder, "credits.dat")) // 65
        sizes.append({"fraction": fraction, "folder": folder, "month": month,
                      "debits": debits, "credits": credits, "digest": digest(folder),
                      "printer": os.path.join(work, "report-%d.prn" % round(fraction * 100)),
                      "base": [], "start": [], "ratio": [], "bytes": [], "repaints": 0,
                      "journey": [], "journey_ratio": [], "rss": [], "lines": 0})

    for run in range(args.runs):
        for size in sizes:
            env = environment(size["printer"], drive_a)
            base = run_baseline(args.baseline, size["folder"], env)
            start, most_bytes, repaints, rss1 = run_start(args.pursekep, size["folder"], env)
            end, first, rss2, lines = run_journey(args.pursekep, size["folder"], env,
                                                  size["month"], size["printer"])
            size["base"].append(base * 1000)
            size["start"].append(start * 1000)
            size["ratio"].append(start / base)
            size["bytes"].append(most_bytes)
            size["repaints"] += repaints
            size["journey"].append(end * 1000)
            size["journey_ratio"].append(end / first)
            size["rss"].append(max(rss1, rss2) / 1024)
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
            "≤ 2× baseline %s" % spread(size["base"], "%.1f"),
            spread(size["ratio"], "%.2f") + " ×", statistics.median(size["ratio"]) <= 2)
    for size in sizes:
        pct = "%d %%" % round(size["fraction"] * 100)
        med = statistics.median(size["bytes"])
        row("terminal bytes per key, %s" % pct, spread(size["bytes"], "%.0f"),
            "≤ 100, no repaint (%d seen)" % size["repaints"], "%.2f" % (med / 100),
            med <= 100 and size["repaints"] == 0)
    for size in sizes:
        pct = "%d %%" % round(size["fraction"] * 100)
        row("monthly report journey, %s, month %d, %d lines (ms)"
            % (pct, size["month"], size["lines"]), spread(size["journey"], "%.1f"),
            "≤ 2× its first frame", spread(size["journey_ratio"], "%.2f") + " ×",
            statistics.median(size["journey_ratio"]) <= 2)
    for size in sizes:
        pct = "%d %%" % round(size["fraction"] * 100)
        med = statistics.median(size["rss"])
        row("peak RSS, %s (MiB)" % pct, spread(size["rss"], "%.2f"), "≤ 8 MiB",
            "%.2f" % (med / 8), med <= 8)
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
    for what, key in (("start", "start"), ("journey", "journey"), ("peak RSS", "rss"),
                      ("bytes per key", "bytes")):
        growth = statistics.median(full[key]) / statistics.median(sizes[0][key])
        row("growth 10 %% → 100 %%, %s" % what, "%.2f ×" % growth,
            "≤ %.1f × (the entries)" % entries, "%.2f" % (growth / entries), growth <= entries)

    print()
    print("pursekep %s; %d runs; data 10/50/100 %%: %s debit and %s credit records"
          % (os.path.basename(args.pursekep), args.runs,
             "/".join(str(s["debits"]) for s in sizes),
             "/".join(str(s["credits"]) for s in sizes)))
    print()
    header = ("figure", "median (min–max)", "target", "ratio to target", "met")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(5)]
    print("| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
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

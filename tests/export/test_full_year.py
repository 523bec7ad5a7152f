#!/usr/bin/env python3
"""pursekep-export on the full year of bench/gen_year.py, checked with the real tools.

- csv: every live record of both files appears once, with its kind, sign, ISO date and amount,
  and the rows marked as counting sum to each month's deposits less its debits;
- journal: `hledger check` (balance assertions included) and `ledger bal` pass, and both give
  each envelope the balance of $account.bal to the cent; with --all-years, beside two year-end
  sets of full years (and a backup) in drive A:'s history, `hledger check --strict` passes and
  both tools give each year's envelopes, that year without its closing, to the cent;
- html: well-formed (xmllint) and holds each account's name and balance;
- csv-balances: each named account and Expendable with its balance;
- the exit statuses: 0 done, 1 an unfinished action, 2 a usage error; and no file of the
  folder changed.

Usage: test_full_year.py PURSEKEP_EXPORT. Exits 77 ("skipped") without hledger, ledger or
xmllint.
"""

import csv
import hashlib
import io
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GEN_YEAR = os.path.join(HERE, "..", "..", "bench", "gen_year.py")


def digest(folder):
    h = hashlib.sha256()
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            h.update(name.encode() + b"\0" + f.read())
    return h.hexdigest()


def numbers(path):
    with open(path, "rb") as f:
        return [int(v) for v in f.read().split(b"\r\n") if v.strip()]


def records(path):
    with open(path, "rb") as f:
        data = f.read()
    return [data[i:i + 65].decode("cp437") for i in range(0, len(data) - 64, 65)]


def cents(text):
    return round(float(text.strip() or 0) * 100)


def expected_rows(folder, year):
    """(kind, date, amount in cents, account) of every live entry, from the files."""
    rows = []
    debits = records(os.path.join(folder, "debits.dat"))
    idx = numbers(os.path.join(folder, "debits.idx"))
    for i in range(idx[0]):
        r = debits[idx[3 + 3 * i] - 1]
        receiving, ident, date, amount, account = r[0:2], r[2:6], r[6:11], r[55:63], r[63:65]
        iso = "%d-%s-%s" % (year, date[0:2], date[3:5])
        if ident == "-+-+":
            rows.append(("month begun", iso, 0, ""))
        elif ident in ("++++", "----"):
            rows.append(("carried balance", iso, cents(amount), str(int(receiving))))
        elif ident == "****" and receiving == "99":
            rows.append(("surplus", iso, cents(amount), "40"))
        elif ident == "****" and receiving == "00":
            rows.append(("shortfall", iso, -cents(amount), "40"))
        elif ident == "****":
            rows.append(("transfer", iso, -cents(amount), str(int(account))))
        else:
            rows.append(("check/debit", iso, -cents(amount), str(int(account))))
    credits = records(os.path.join(folder, "credits.dat"))
    idx = numbers(os.path.join(folder, "credits.idx"))
    for i in range(idx[0]):
        r = credits[idx[3 + 3 * i] - 1]
        iso = "%d-%s-%s" % (year, r[6:8], r[9:11])
        rows.append(("deposit/credit", iso, cents(r[55:63]), str(int(r[63:65]))))
    return rows


def run(binary, *args, cwd=None):
    return subprocess.run([binary, *args], cwd=cwd, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)


def envelope_balances(report):
    out = {}
    for line in report.splitlines():
        if "budget:" in line and "$" in line:
            amount, account = line.split("budget:", 1)
            out["budget:" + account.strip()] = round(
                float(amount.strip().replace("$", "").replace(",", "")) * 100)
    return out


def stored_balances(folder):
    """Each account's balance and Expendable's, in cents, as the folder's $account.bal holds
    them."""
    with open(os.path.join(folder, "$account.bal"), "rb") as f:
        return [cents(v) for v in f.read().split(b"\r\n")[:40]]


def tool_balances(journal, hledger_query=(), ledger_query=()):
    """(tool, status, error output, envelope balances) of hledger's and ledger's flat balance
    reports of budget: (with the query given to each)."""
    for command in (["hledger", "-f", journal, "bal", "--flat", "-N", "budget", *hledger_query],
                    ["ledger", "-f", journal, "bal", "--flat", "--no-total", *ledger_query,
                     "budget", *(("and", "not", "@Closing balances") if ledger_query else ())]):
        out = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        yield command[0], out.returncode, out.stderr.decode()[:2000], envelope_balances(
            out.stdout.decode())


def main():
    binary = os.path.abspath(sys.argv[1])
    for tool in ("hledger", "ledger", "xmllint"):
        if shutil.which(tool) is None:
            print("skipped: %s is not installed" % tool)
            return 77
    work = tempfile.mkdtemp(prefix="pk-export-")
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)
            print("FAIL:", what)

    try:
        folder = os.path.join(work, "year")
        subprocess.run([sys.executable, GEN_YEAR, folder], check=True, stdout=subprocess.DEVNULL)
        before = digest(folder)

        # csv: each live record once.
        got = run(binary, "csv", "--year", "2026", cwd=folder)
        check(got.returncode == 0, "csv exits 0: %s" % got.stderr.decode())
        check(b"\r\n" in got.stdout, "csv rows end in CRLF")
        table = list(csv.reader(io.StringIO(got.stdout.decode("utf-8"), newline="")))
        rows = sorted((r[0], r[1], cents(r[5]), r[6]) for r in table[1:])
        want = sorted(expected_rows(folder, 2026))
        check(len(want) == 2540, "the full year holds 2540 live entries, not %d" % len(want))
        check(rows == want, "csv rows equal the live records (%d rows, %d records)"
              % (len(rows), len(want)))
        # SUMIF over the rows that count: each month's deposits less its debits, to the cent
        for month in range(1, 13):
            date = "2026-%02d" % month
            summed = sum(cents(r[5]) for r in table[1:] if r[10] == "yes" and r[1][:7] == date)
            money = sum(amount for kind, iso, amount, _ in want
                        if kind in ("check/debit", "deposit/credit") and iso[:7] == date)
            check(summed == money, "SUMIF of %s: %d cents, the records give %d"
                  % (date, summed, money))

        # balances as stored
        stored = stored_balances(folder)
        names = {}
        got = run(binary, "csv-balances", "-C", folder)
        for r in list(csv.reader(io.StringIO(got.stdout.decode(), newline="")))[1:]:
            names[int(r[0])] = r[1]
            check(cents(r[5]) == stored[int(r[0]) - 1], "csv-balances: account %s" % r[0])
        check(len(names) == 40, "csv-balances lists 39 accounts and Expendable")

        # journal, with both tools
        journal = os.path.join(work, "year.journal")
        got = run(binary, "journal", "-C", folder, "--year", "2026", "-o", journal)
        check(got.returncode == 0, "journal exits 0: %s" % got.stderr.decode())
        hl = subprocess.run(["hledger", "-f", journal, "check"], stderr=subprocess.PIPE)
        check(hl.returncode == 0, "hledger check: %s" % hl.stderr.decode()[:2000])
        for tool, status, error, balances in tool_balances(journal):
            check(status == 0, "%s: %s" % (tool, error))
            for account, name in names.items():
                have = balances.get("budget:" + name, 0)
                check(have == stored[account - 1], "%s bal: budget:%s is %d cents, "
                      "$account.bal holds %d" % (tool, name, have, stored[account - 1]))

        # journal --all-years: the full year beside two year-end sets of full years in drive
        # A:'s history (and a backup, which is no year)
        drive_a = os.path.join(work, "drive-a")
        for name, seed in (("2025-01-04 10.00 year-end", 1994), ("2026-01-03 09.30 year-end", 1995),
                           ("2026-01-03 09.31 backup", 1996)):
            subprocess.run([sys.executable, GEN_YEAR, os.path.join(drive_a, "history", name),
                            "--seed", str(seed)], check=True, stdout=subprocess.DEVNULL)
        kept_before = {path: digest(path) for path in
                       (os.path.join(drive_a, "history", n) for n in os.listdir(
                           os.path.join(drive_a, "history")))}
        years = os.path.join(work, "years.journal")
        got = run(binary, "journal", "--all-years", "-C", folder, "--drive-a", drive_a,
                  "--year", "2026", "-o", years)
        check(got.returncode == 0 and got.stderr == b"",
              "journal --all-years exits 0 without a warning: %s" % got.stderr.decode())
        hl = subprocess.run(["hledger", "-f", years, "check", "--strict"], stderr=subprocess.PIPE)
        check(hl.returncode == 0, "hledger check of the years: %s" % hl.stderr.decode()[:2000])
        for year, source in (("2024", os.path.join(drive_a, "history", "2025-01-04 10.00 year-end")),
                             ("2025", os.path.join(drive_a, "history", "2026-01-03 09.30 year-end")),
                             ("2026", folder)):
            kept = stored_balances(source)
            # a year alone, without its closing
            for tool, status, error, balances in tool_balances(
                    years, ("-p", year, "not:desc:closing balances"), ("-p", year)):
                check(status == 0, "%s: %s" % (tool, error))
                for account, name in names.items():
                    have = balances.get("budget:" + name, 0)
                    check(have == kept[account - 1], "%s bal of %s: budget:%s is %d cents, its "
                          "$account.bal holds %d" % (tool, year, name, have, kept[account - 1]))

        check(all(digest(path) == d for path, d in kept_before.items()),
              "the export of every year changed no set of drive A:")

        # html
        page = os.path.join(work, "year.html")
        got = run(binary, "html", "-C", folder, "-o", page)
        check(got.returncode == 0, "html exits 0")
        lint = subprocess.run(["xmllint", "--noout", page], stderr=subprocess.PIPE)
        check(lint.returncode == 0, "xmllint: %s" % lint.stderr.decode()[:2000])
        with open(page, encoding="utf-8") as f:
            text = f.read()
        for account, name in names.items():
            balance = stored[account - 1]
            shown = "%s$%s.%02d" % ("-" if balance < 0 else "", "{:,}".format(abs(balance) // 100),
                                    abs(balance) % 100)
            check(("<td>%s</td>" % name) in text and shown in text,
                  "html shows %s with %s" % (name, shown))

        # exit statuses, and a refused folder changes nothing
        check(run(binary, "--help").returncode == 0, "--help exits 0")
        check(run(binary, "pdf").returncode == 2, "an unknown format exits 2")
        with open(os.path.join(folder, "pursekep.jnl"), "wb") as f:
            f.write(b"\0" * 10)
        with_journal = digest(folder)
        got = run(binary, "csv", "-C", folder)
        check(got.returncode == 1 and got.stdout == b"", "an unfinished action exits 1, no output")
        check(got.stderr.decode().count("\n") == 1 and
              "start pursekep once in this folder to finish it" in got.stderr.decode(),
              "one line names the unfinished action: %s" % got.stderr.decode())
        check(digest(folder) == with_journal, "the refusal changed nothing")
        os.remove(os.path.join(folder, "pursekep.jnl"))
        check(digest(folder) == before, "no export changed the folder")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/: the files of a first
start and of a month of entries, full-size month indexes (2040 and 500 entries), version 1.x and
2.x folders for the converter, a real journal, and hostile variants of each (the cases of the
hostile-files table). Run it again after changing it; the corpus is kept in the repository."""
import hashlib
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FIX = os.path.join(HERE, "..", "tests", "fixtures")
SEP = b"\n@@\n"


def read(*parts):
    with open(os.path.join(FIX, *parts), "rb") as f:
        return f.read()


def crlf(lines):
    return b"".join(l + b"\r\n" for l in lines)


def lines(data):
    return [l for l in data.split(b"\r\n")][:-1] if data.endswith(b"\r\n") else data.split(b"\r\n")


def index(count, groups, records):
    out = [str(count).encode()]
    for i in range(groups):
        day = 1 + i % 28
        out += [str(100 * (1 + i % 12) + day).encode(), str(1 + i % 39).encode(),
                str(1 + i % records).encode()]
    return crlf(out)


def hostile(text):
    """Variants of a CR LF text file, as in the hostile-files table."""
    ls = lines(text)
    out = [b"", b"\0" * 400, crlf(ls[:-1]), crlf(ls + [b"0"]), crlf(ls)[:-2],
           b"\n".join(ls) + b"\n", b"\r".join(ls) + b"\r", crlf(ls) + b"\x1a"]
    for bad in [b"", b"-", b"12abc", b"12345678901234567890", b"70000", b"1\x002", b"1" * 4096]:
        out.append(crlf([bad] + ls[1:]))
        if len(ls) > 3:
            out.append(crlf(ls[:3] + [bad] + ls[4:]))
    return out


def journal(entries):
    out = b"PKJRNL1\n"
    for kind, name, rest in entries:
        payload = kind + struct.pack("<H", len(name)) + name + rest
        out += struct.pack("<II", len(payload), zlib.crc32(payload)) + payload
    return out


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    for seed in seeds:
        name = hashlib.sha1(seed).hexdigest()
        with open(os.path.join(folder, name), "wb") as f:
            f.write(seed)


first = {n: read("first_start", n) for n in os.listdir(os.path.join(FIX, "first_start"))
         if not n.endswith(".py") and not n.startswith(".")}
march = {n: read("reports", "march-data", n)
         for n in os.listdir(os.path.join(FIX, "reports", "march-data"))}

full_debits = index(2040, 2040, 40)
full_credits = index(500, 500, 40)

write("fuzz_config", [first["$config.dat"], march["$config.dat"]] + hostile(march["$config.dat"]))
write("fuzz_memos", [first["$account.inf"], march["$account.inf"]] + hostile(march["$account.inf"]))
write("fuzz_balances", [first["$account.bal"], march["$account.bal"]] +
      hostile(march["$account.bal"]))
write("fuzz_debit_index", [first["debits.idx"], march["debits.idx"], full_debits,
                           index(2041, 2041, 40), index(-1, 0, 1), index(99999, 1, 1),
                           index(1, 1, 41), crlf([b"1", b"315", b"1", b"0"])] +
      hostile(march["debits.idx"]))
write("fuzz_credit_index", [first["credits.idx"], full_credits, index(501, 501, 40),
                            index(3, 5, 40), index(1, 1, 41)] + hostile(full_credits))

order = ["$config.dat", "$account.bal", "debits.dat", "credits.dat", "debits.idx", "credits.idx",
         "$account.inf"]
def folder(files):
    return SEP.join(files[n] for n in order)
full = dict(march)
full["debits.dat"] = march["debits.dat"] * 140
full["debits.idx"] = index(2040, 2040, 2040)
full["credits.dat"] = march["debits.dat"][:65] * 500
full["credits.idx"] = index(500, 500, 500)
odd = dict(march)
odd["debits.dat"] = march["debits.dat"] + b"1234"
pending = folder(march) + SEP + b"D 612 1 1\r\nC 612 1 1\r\nD 613 2 99\r\nX junk\r\n"
write("fuzz_budget_folder", [folder(first), folder(march), folder(full), folder(odd), pending] +
      [folder(dict(march, **{"debits.idx": h})) for h in hostile(march["debits.idx"])[:8]])

write("fuzz_journal", [
    b"", b"PKJRNL1\n",
    journal([(b"T", b"$account.bal", b"1\r\n"), (b"L", b"debits.dat", struct.pack("<Q", 65)),
             (b"R", b"debits.dat", struct.pack("<Q", 0) + b"x" * 65), (b"A", b"new.dat", b"")]),
    journal([(b"T", b"../neighbour.txt", b"gone")]),
    journal([(b"A", b"$account.bal", b"")])[:-3],
    b"F" + SEP.join([b"T\x0c\x00$account.bal1\r\n",
                     b"L\x0a\x00debits.dat" + struct.pack("<Q", 65),
                     b"R\x0a\x00debits.dat" + struct.pack("<Q", 65) + b"y" * 65,
                     b"A\x07\x00new.dat"]),
])

v1 = {n: read("convert", "v1", n) for n in os.listdir(os.path.join(FIX, "convert", "v1"))}
v2 = {n: read("convert", "v2", n) for n in os.listdir(os.path.join(FIX, "convert", "v2"))}
write("fuzz_convert_config", [v1["config.dat"], v2["config.dat"]] + hostile(v2["config.dat"]))
write("fuzz_convert_balances", [v1["accounts.bal"], v2["accounts.bal"]] +
      hostile(v2["accounts.bal"]))
write("fuzz_convert_index", [v2["debits.idx"], b"\0" + v2["debits.idx"], index(2000, 2000, 40),
                             b"\x01" + index(500, 500, 40)] + hostile(v2["debits.idx"]))
old = ["config.dat", "accounts.bal", "debits.dat", "credits.dat", "debits.idx"]
write("fuzz_convert_folder", [b"\0" + SEP.join(v1.get(n, b"") for n in old),
                              b"\1" + SEP.join(v2.get(n, b"") for n in old)])


def add(target, seeds):
    """Seeds beside those kept in the target's corpus already."""
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for seed in seeds:
        with open(os.path.join(folder, hashlib.sha1(seed).hexdigest()), "wb") as f:
            f.write(seed)


# Statements shaped like real banks' exports (tests/fixtures/statements), and for the CSV
# target the same with the options its first byte gives: "~" names the dates' column and the
# values of a sign column; 0x90 and 0xB0 give --columns with a sign column; "+" and "=" give
# --amounts charges-positive and charges-negative, 0xC0 and above --columns with it.
statements = {n: read("statements", n) for n in sorted(os.listdir(os.path.join(FIX, "statements")))}
for ext, target in (("csv", "fuzz_csv_statement"), ("ofx", "fuzz_ofx_statement"),
                    ("qif", "fuzz_qif_statement")):
    add(target, [data for name, data in statements.items() if name.endswith("." + ext)])
add("fuzz_csv_statement", [
    b"~\nValuta,Buchungstag,Payee,Type,Amount\n01.07.2026,30.06.2026,A,Sale,5\n"
    b"02.07.2026,01.07.2026,B,Payment,6\n",
    b"\x90\n2026-06-01;A;5;out;10;T1\n2026-06-02;B;6;in;16;T1\nTotal;;;;16;\n",
    b"\xb0\n2026-06-01;A;5;D;10;T1\n2026-06-02;B;-6;C;4;T2\n",
    b"+\n" + statements["amex.csv"],
    b"+\n" + statements["discover.csv"],
    b"=\n" + statements["discover.csv"],
    b"\xc0\n2026-06-01;Cafe;4.50;104.50;\n2026-06-02;Refund;-4.50;100.00;x\n",
])

#!/usr/bin/env python3
"""1 GiB files in place of each file of a folder: how long pursekep takes to refuse each, and
its peak memory meanwhile. Each file in turn is made a sparse 1 GiB file in a folder of a first
start (drive A: beside it), pursekep is started on it in an 80x25 pseudo-terminal, and the
time runs from process start to the screen that refuses the file: the bad-or-missing-file
screen or the error box for the files read at start, "Damaged journal kept as damaged.jnl"
for pursekep.jnl, and "Backup to drive A: failed!" for the record files, which the start does
not read while the indexes are empty (Esc, y, Enter from the main menu). Peak RSS is VmHWM.

Usage: huge_files.py --pursekep build/pursekep [--limit-seconds 1] [--limit-mib 16]
Exit status 1 when a file takes longer or more memory than the limits.
"""

import argparse
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptydrive import Session  # noqa: E402

FILES = ["$config.dat", "$account.bal", "debits.dat", "credits.dat", "debits.idx",
         "credits.idx", "$account.inf", "pursekep.pnd", "pursekep.jnl"]
REFUSED = [b"A bad or missing file", b"E R R O R !", b"Damaged journal kept",
           b"Backup to drive A: failed!"]
GIB = 1 << 30


def environment(root):
    env = {k: v for k, v in os.environ.items() if not k.startswith("PURSEKEEP_")}
    env.update(TERM="xterm-256color", PURSEKEEP_DRIVE_A=os.path.join(root, "drive-a"),
               PURSEKEEP_PRINTER=os.path.join(root, "out.prn"))
    return env


def first_start(program, work, env):
    s = Session([program], work, env)
    s.wait_for(b"Exit Program")
    s.send(b"\x1b")
    s.wait_for(b"Press (y)es or (N)o")
    s.send(b"n")
    s.wait_exit()


def refuse(program, work, env, name):
    s = Session([program], work, env)
    try:
        if name.endswith(".dat") and not name.startswith("$"):
            s.wait_for(b"Exit Program")
            s.send(b"\x1b")
            s.wait_for(b"Press (y)es or (N)o")
            s.send(b"y")
            s.wait_for(b"Place disk to receive")
            s.send(b"\r")
        while True:
            found = [t for t in REFUSED if t in s.output]
            if found:
                break
            s._read(10.0)
            if s.elapsed() > 30:
                raise RuntimeError("no refusal of %s: %r" % (name, bytes(s.output[-200:])))
        seconds = s.elapsed()
        rss = s.peak_rss_kib()
        return seconds, rss, found[0].decode()
    finally:
        s.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pursekep", required=True)
    parser.add_argument("--limit-seconds", type=float, default=1.0)
    parser.add_argument("--limit-mib", type=float, default=16.0)
    args = parser.parse_args()
    program = os.path.abspath(args.pursekep)
    worst = 0
    print("%-14s %9s %10s  %s" % ("1 GiB file", "seconds", "peak MiB", "refused with"))
    for name in FILES:
        root = tempfile.mkdtemp(prefix="pk-huge-")
        try:
            work = os.path.join(root, "work")
            os.makedirs(work)
            os.makedirs(os.path.join(root, "drive-a"))
            env = environment(root)
            first_start(program, work, env)
            with open(os.path.join(work, name), "wb") as f:
                f.truncate(GIB)
            seconds, rss, how = refuse(program, work, env, name)
            ok = seconds <= args.limit_seconds and rss / 1024 <= args.limit_mib
            worst |= not ok
            print("%-14s %9.3f %10.1f  %s%s" % (name, seconds, rss / 1024, how,
                                                "" if ok else "  OVER THE LIMIT"))
        finally:
            shutil.rmtree(root, ignore_errors=True)
    return 1 if worst else 0


if __name__ == "__main__":
    sys.exit(main())

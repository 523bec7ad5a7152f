"""A small pseudo-terminal driver: starts a program in an 80x25 pty, waits for texts in what
it writes, sends keys, resizes the terminal, counts the bytes it receives (and when each came),
and reads its peak resident set size.

Times come from time.perf_counter(), taken just before the fork, so a start-up figure runs
from process start to the moment the awaited text has arrived.

With `launcher` (bench/peak_memory.cpp) the program runs as the launcher's child, and
peak_kib() gives its peak resident set as the kernel counts it for a child once it has ended.
"""

import fcntl
import os
import pty
import select
import signal
import struct
import tempfile
import termios
import time


class Timeout(Exception):
    pass


class Session:
    def __init__(self, argv, cwd, env, rows=25, cols=80, launcher=None):
        self.output = bytearray()
        self.arrivals = []  # (seconds since the start, bytes read then)
        self.exit_status = None
        self.report = None
        if launcher:
            handle, self.report = tempfile.mkstemp(prefix="peak-", suffix=".kib")
            os.close(handle)
            argv = [launcher, self.report] + list(argv)
        self.t0 = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:  # the child: the pty is its terminal
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
                os.chdir(cwd)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd

    def elapsed(self):
        return time.perf_counter() - self.t0

    def _read(self, timeout):
        """Reads what is there within `timeout` seconds; False at end of output."""
        ready, _, _ = select.select([self.fd], [], [], max(0.0, timeout))
        if not ready:
            return True
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # EIO: the program has closed the terminal
            return False
        if not data:
            return False
        self.arrivals.append((self.elapsed(), len(data)))
        self.output += data
        return True

    def wait_for(self, text, start=0, timeout=10.0):
        """Waits until `text` (bytes) shows in the output from offset `start`; returns the
        elapsed time since the process start at that moment."""
        deadline = time.perf_counter() + timeout
        while self.output.find(text, start) < 0:
            left = deadline - time.perf_counter()
            if left <= 0:
                raise Timeout("no %r after %.1f s; last output: %r"
                              % (text, timeout, bytes(self.output[-300:])))
            if not self._read(left):
                if self.output.find(text, start) >= 0:
                    break
                raise Timeout("the program ended before %r: %r"
                              % (text, bytes(self.output[-300:])))
        return self.elapsed()

    def read_some(self, timeout):
        """Reads what comes within `timeout` seconds; False once the output has ended."""
        return self._read(timeout)

    def wait_for_any(self, start, timeout=10.0):
        """Waits until something has come after offset `start`."""
        deadline = time.perf_counter() + timeout
        while len(self.output) <= start:
            left = deadline - time.perf_counter()
            if left <= 0 or not self._read(left):
                raise Timeout("nothing came after %.1f s; last output: %r"
                              % (timeout, bytes(self.output[-300:])))

    def quiet(self, gap=0.1, timeout=5.0):
        """Reads until nothing has come for `gap` seconds; returns the bytes received."""
        start = len(self.output)
        deadline = time.perf_counter() + timeout
        while time.perf_counter() < deadline:
            before = len(self.output)
            if not self._read(gap) or len(self.output) == before:
                break
        return bytes(self.output[start:])

    def send(self, data):
        os.write(self.fd, data)
        return len(self.output)

    def resize(self, rows, cols):
        """Gives the terminal another size; the program is told by SIGWINCH."""
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        return len(self.output)

    def line_time(self, until, baud):
        """When the first `until` bytes of the output would have arrived over a serial line of
        `baud` bits a second (ten bits a byte), each byte leaving once it is written and the
        line is free."""
        free, done = 0.0, 0
        for at, size in self.arrivals:
            if done >= until:
                break
            size = min(size, until - done)
            free = max(free, at) + size * 10.0 / baud
            done += size
        return free

    def peak_kib(self):
        """The program's peak resident set (KiB) as the kernel counted it, once it has ended
        under the launcher."""
        with open(self.report) as report:
            return int(report.read())
    def peak_rss_kib(self):
        """VmHWM of the running program: the peak resident set of its own image (ru_maxrss
        would also count the forked driver before exec)."""
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        raise RuntimeError("no VmHWM")

    def wait_exit(self, timeout=10.0):
        """Drains the output until the program ends; returns the elapsed time at its end."""
        deadline = time.perf_counter() + timeout
        while self._read(deadline - time.perf_counter()):
            if time.perf_counter() > deadline:
                self.kill()
                raise Timeout("the program did not end: %r" % bytes(self.output[-300:]))
        _, self.exit_status = os.waitpid(self.pid, 0)
        end = self.elapsed()
        self.close()
        return end

    def kill(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        self.close()

    def close(self):
        if self.fd >= 0:
            os.close(self.fd)
            self.fd = -1

    def __del__(self):
        if self.report and os.path.exists(self.report):
            os.unlink(self.report)

"""A terminal on a pty that answers the program's colour question as told:
never, with the device attributes alone, or as xterm does, at once or late.
It runs the program with TERM=xterm and no variable that tells colours,
measures how long the first frame waited, types the keys of the case, and
afterwards catches whatever input the program left for the shell.

Usage: answering_terminal.py PROGRAM CASE
Prints one line of figures; exits 1, with the reason, when the case fails
(one that fails only a bound on time, three times in a row).
"""

import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time

QUESTION = b"\x1b]4;255;?\x1b\\\x1b[c"
FIRST_FRAME = b"\x1b[2J"
XTERM_ANSWER = b"\x1b]4;255;rgb:eeee/eeee/eeee\x1b\\\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"
DA_ONLY = b"\x1b[?1;2c"
MOUSE_OFF = b"\x1b[?1000l"
CLICK = b"\x1b[<0;10;10M\x1b[<0;10;10m"

# case: (answer, seconds after the question it is sent, how the program
# ends, the colour codes wanted)
CASES = {
    "xterm": (XTERM_ANSWER, 0, "ctrl-l", "256"),
    "da-only": (DA_ONLY, 0, "ctrl-l", "8"),
    "silent": (None, 0, "ctrl-l", "8"),
    # A slow link: the answer comes after the first frame, in two pieces,
    # while the name field would show any key.
    "late": (XTERM_ANSWER, 0.4, "ctrl-l", "8"),
    # The program ends before the late answer comes.
    "late-after-ctrl-l": (XTERM_ANSWER, 0.4, "ctrl-l-first", "8"),
    "late-after-ctrl-c": (XTERM_ANSWER, 0.4, "ctrl-c-first", "8"),
    "late-after-sigterm": (XTERM_ANSWER, 0.4, "sigterm-first", "8"),
    # A click the terminal sent just before it read that reports are off.
    "silent-click-at-end": (None, 0, "ctrl-l", "8"),
}

TIMEOUT = 10
SHADE = "▒".encode()
# A run that fails only on how long it waited runs again, this many times
# in all: a loaded machine may hold any process up once for a while.
TIMED_TRIES = 3


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


class TooSlow(Exception):
    """A bound on time was passed."""


class Terminal:
    def __init__(self, fd):
        self.fd = fd
        self.output = b""

    def read_for(self, seconds):
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return
            ready, _, _ = select.select([self.fd], [], [], left)
            if not ready:
                return
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                return
            if not data:
                return
            self.output += data

    def wait_for(self, marker, since=0):
        """The time marker came after the first since bytes (it stays in output)."""
        deadline = time.monotonic() + TIMEOUT
        while marker not in self.output[since:]:
            left = deadline - time.monotonic()
            if left <= 0:
                fail("timed out waiting for %r; got %r" % (marker, self.output[-300:]))
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:
                    data = b""
                if not data:
                    fail("the terminal closed waiting for %r" % marker)
                self.output += data
        return time.monotonic()

    def send(self, data):
        os.write(self.fd, data)


def run_case(program, case, work):
    answer, delay, ending, wanted = CASES[case]
    os.mkdir(os.path.join(work, "slowniki"))
    leftover = os.path.join(work, "leftover")
    pidfile = os.path.join(work, "pid")
    unset = ("COLORTERM", "XTERM_VERSION", "NO_COLOR", "ZAPAMIX_COLOURS", "ZAPAMIX_MOUSE")
    env = {k: v for k, v in os.environ.items() if k not in unset}
    env.update(TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    # After the program, what it left unread is what the shell would get.
    script = (
        "cd '%s' || exit 1; sh -c 'echo $$ > %s; exec \"$0\"' '%s' 2>/dev/null; echo \"EXIT=$?\";"
        " stty -icanon -echo min 0 time 10; cat > '%s'; echo DONE" % (work, pidfile, program, leftover)
    )
    pid, fd = pty.fork()
    if pid == 0:
        os.execve("/bin/sh", ["sh", "-c", script], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    term = Terminal(fd)
    asked = term.wait_for(QUESTION)
    if answer is not None and delay == 0:
        term.send(answer)
        answered = time.monotonic()
    framed = term.wait_for(FIRST_FRAME)
    term.wait_for("Wybierz".encode())
    program_pid = int(open(pidfile).read())

    if ending.endswith("-first"):
        if ending == "ctrl-l-first":
            term.send(b"\x0c")
        elif ending == "ctrl-c-first":
            term.send(b"\x03")
        else:
            os.kill(program_pid, signal.SIGTERM)
    elif answer is not None and delay > 0:
        # The name field, where a key would show.
        term.send(b"\x0e")
        term.wait_for("Podaj".encode())
    if answer is not None and delay > 0:
        time.sleep(max(0, asked + delay - time.monotonic()))
        before = len(term.output)
        half = len(answer) // 2
        term.send(answer[:half])
        time.sleep(0.02)
        term.send(answer[half:])
        term.read_for(0.3)
        if not ending.endswith("-first") and len(term.output) > before:
            fail("the late answer changed the screen: %r" % term.output[before:])
        if not ending.endswith("-first"):
            # A key does.
            term.send(b"x")
            term.wait_for(b"x", before)
            # Esc closes the box, and the desktop shows again; only then
            # Ctrl+L, which right after Esc would make Alt+Ctrl+L.
            before = len(term.output)
            term.send(b"\x1b")
            term.wait_for(SHADE, before)
    if not ending.endswith("-first"):
        term.send(b"\x0c")
    if case == "silent-click-at-end":
        term.wait_for(MOUSE_OFF)
        term.send(CLICK)
    term.wait_for(b"DONE")
    os.waitpid(pid, 0)

    exits = {"ctrl-c-first": b"EXIT=255", "sigterm-first": b"EXIT=143"}
    if exits.get(ending, b"EXIT=0") not in term.output:
        fail("the program ended otherwise: %r" % term.output[-200:])
    frame = term.output[term.output.find(FIRST_FRAME):]
    codes = "256" if b"38;5;" in frame else "8"
    if codes != wanted:
        fail("%s colour codes, wanted %s" % (codes, wanted))
    left = open(leftover, "rb").read()
    if left:
        fail("the shell got %r" % left)
    waited = (framed - asked) * 1000
    line = "%s: first frame %.1f ms after the question" % (case, waited)
    if answer is not None and delay == 0:
        line += ", %.1f ms after the answer" % ((framed - answered) * 1000)
    # The program waits at most 150 ms, and not at all beyond an answer.
    if waited > 1000:
        raise TooSlow("the first frame waited %.1f ms" % waited)
    if answer is not None and delay == 0 and (framed - answered) * 1000 > 120:
        raise TooSlow("the first frame came %.1f ms after the answer" % ((framed - answered) * 1000))
    return line + ", %s colours, nothing left for the shell" % codes


def main():
    program, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    for _ in range(TIMED_TRIES):
        work = tempfile.mkdtemp(prefix="zapamix-pty.")
        try:
            print(run_case(program, case, work))
            return
        except TooSlow as slow:
            print("slow: %s" % slow)
            too_slow = slow
        finally:
            shutil.rmtree(work, ignore_errors=True)
    fail("%s, %d times" % (too_slow, TIMED_TRIES))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The interactive mode of ravix-cli driven through a pseudo terminal: the
prompt, an answer, variables across lines, history recall with the up arrow,
Tab completion of a variable and of a zone name, `help` and `help units`,
Ctrl-C on a half-typed line and during a line that waits for exchange rates
(a server that never answers), the session going on with its variables, the
history file kept private and refused where others could aim it, and leaving
with `exit` and with Ctrl-D. Reads wait generously for what they expect; the
one time measured is how soon an interrupted line answers, against a wait
that would otherwise last seconds.

    interactive_cli_test.py PATH/TO/ravix-cli
"""

import os
import pty
import select
import socket
import stat
import sys
import tempfile
import termios
import time

TIMEOUT = 20  # seconds to wait for an expected text; only a broken program waits that long


class Terminal:
    def __init__(self, cli, env):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execve(cli, [cli], env)
        self.seen = b""
        self.log = b""  # everything read, expected or not

    def expect(self, text):
        """Reads until `text` has appeared after what earlier expects consumed."""
        text = text.encode()
        deadline = time.monotonic() + TIMEOUT
        while text not in self.seen:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"waited for {text!r}, saw {self.seen!r}")
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.fd, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise AssertionError(f"the program ended before {text!r}; saw {self.seen!r}")
                self.seen += chunk
                self.log += chunk
        self.seen = self.seen[self.seen.index(text) + len(text):]

    def send(self, text):
        os.write(self.fd, text.encode())

    def wait_for_editor(self):
        """Waits until the line editor has the terminal in raw mode: a key
        typed while the terminal is still in line mode (between two lines)
        is taken by the terminal driver. A pty's two ends share their
        settings, so this side can see the mode."""
        deadline = time.monotonic() + TIMEOUT
        while termios.tcgetattr(self.fd)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                raise AssertionError("the terminal never left line mode")
            time.sleep(0.01)

    def send_eof(self):
        self.wait_for_editor()
        self.send("\x04")

    def wait(self):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                return os.waitstatus_to_exitcode(status)
            try:  # keep the terminal drained
                if select.select([self.fd], [], [], 0.1)[0]:
                    self.seen += os.read(self.fd, 4096)
            except OSError:
                pass
        raise AssertionError(f"the program did not end; it wrote {self.seen!r}")


def one_line_session(cli, env, typed="2 + 3\r", answer="5"):
    """Starts a session, computes one line and leaves; returns what it wrote
    up to the first prompt."""
    t = Terminal(cli, env)
    t.expect("> ")
    before = t.log
    t.send(typed)
    t.expect(answer + "\r\n")
    t.expect("> ")
    t.send("exit\r")
    status = t.wait()
    assert status == 0, f"exit status {status}"
    return before


def history_refused_where_others_could_aim_it(cli, base_env):
    """A history folder others could write, or a history path that is not a
    regular file: the session runs without a history file and says why once;
    nothing is written through a link."""

    def open_folder(state):
        os.makedirs(os.path.join(state, "ravix"))
        os.chmod(os.path.join(state, "ravix"), 0o755)

    def linked_folder(state):
        os.makedirs(state)
        os.mkdir(os.path.join(state, "elsewhere"), 0o700)
        os.symlink(os.path.join(state, "elsewhere"), os.path.join(state, "ravix"))

    def fifo(state):
        os.makedirs(os.path.join(state, "ravix"), 0o700)
        os.mkfifo(os.path.join(state, "ravix", "history"), 0o600)

    def linked_file(state):
        os.makedirs(os.path.join(state, "ravix"), 0o700)
        with open(os.path.join(state, "victim"), "w") as f:
            f.write("keep\n")
        os.symlink(os.path.join(state, "victim"), os.path.join(state, "ravix", "history"))

    cases = [
        ("a folder open to others", open_folder, "ravix is open to other users"),
        ("a symlinked folder", linked_folder, "ravix is a symbolic link"),
        # Opened without waiting: a FIFO must not hold start-up.
        ("a FIFO", fifo, "history is not a regular file"),
        ("a symlinked file", linked_file, "history is a symbolic link"),
    ]
    for what, prepare, why in cases:
        with tempfile.TemporaryDirectory() as home:
            state = os.path.join(home, "state")
            env = dict(base_env, HOME=home, TMPDIR=home, XDG_STATE_HOME=state)
            prepare(state)
            before = one_line_session(cli, env).decode(errors="replace")
            notice = f"ravix-cli: history is not kept: {state}/ravix"
            assert before.count(notice) == 1 and why in before, f"{what}: {before!r}"
            folder = os.path.join(state, "ravix")
            if what == "a folder open to others":
                assert os.listdir(folder) == [], f"{what}: {os.listdir(folder)}"
            if what == "a symlinked folder":
                assert os.listdir(os.path.join(state, "elsewhere")) == [], what
            if what == "a symlinked file":
                assert open(os.path.join(state, "victim")).read() == "keep\n", what


def history_replaced_whole_never_through_a_link(cli, base_env):
    """A link put in the history's place during a session is replaced, not
    written through."""
    with tempfile.TemporaryDirectory() as home:
        state = os.path.join(home, "state")
        env = dict(base_env, HOME=home, TMPDIR=home, XDG_STATE_HOME=state)
        history = os.path.join(state, "ravix", "history")
        victim = os.path.join(home, "bashrc")
        with open(victim, "w") as f:
            f.write("keep\n")
        t = Terminal(cli, env)
        t.expect("> ")
        t.send("2 + 3\r")
        t.expect("5\r\n")
        t.expect("> ")
        os.remove(history)
        os.symlink(victim, history)
        t.send("7 * 6\r")
        t.expect("42\r\n")
        t.expect("> ")
        t.send("exit\r")
        assert t.wait() == 0
        assert open(victim).read() == "keep\n", "written through the link"
        st = os.lstat(history)
        assert stat.S_ISREG(st.st_mode) and stat.S_IMODE(st.st_mode) == 0o600, oct(st.st_mode)
        assert "7 * 6" in open(history, encoding="utf-8", errors="replace").read().replace("\\040", " ")
        leftovers = [n for n in os.listdir(os.path.dirname(history)) if n != "history"]
        assert leftovers == [], leftovers


def main():
    cli = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "TERM": "xterm",
               "TMPDIR": home, "RAVIX_RATES_URL": "", "RAVIX_CRYPTO_URL": "", "RAVIX_LOCALES_URL": "",
               "XDG_STATE_HOME": os.path.join(home, "state"), "PAGER": "cat"}

        # What is typed, and what the answer line then reads (None: no answer
        # line); each answer is followed by the next prompt.
        steps = [
            ("2 + 3\r", "5"),
            ("subtotal_a = 20\r", "20"),
            # Tab completes the session's variable; the line computes with it.
            ("subt\t * 2\r", "40"),
            # The up arrow brings the last line back.
            ("\x1b[A\r", "40"),
            # A comment shows nothing and leaves the totals as they were.
            ("# 1000 + 1\r", None),
            # The running totals span the session.
            ("sum\r", "105"),
            # Tab completes a zone name from the vocabulary.
            ("2024-07-01 12:00 in Europe/Berl\t\r", "2024-07-01 14:00:00"),
            ("1/0\r", "error"),
        ]
        t = Terminal(cli, env)
        t.expect("> ")
        for typed, answer in steps:
            t.send(typed)
            if answer is not None:
                t.expect(answer + "\r\n")
            t.expect("> ")
        # help: the summary, and a list (through the pager).
        t.send("help\r")
        t.expect("Lists of what can be written")
        t.expect("> ")
        t.send("help units\r")
        t.expect("ft\tft\tlength\tft, feet")
        t.expect("> ")
        # Ctrl-C on a half-typed line drops it; the session goes on.
        t.wait_for_editor()
        t.send("subtotal_a * 100")
        t.expect("subtotal_a * 100")
        t.send("\x03")
        t.expect("^C\r\n> ")
        t.send("subtotal_a + 1\r")
        t.expect("21\r\n")
        t.expect("> ")
        # The last line of the history, for the next session to recall.
        t.send("1/0\r")
        t.expect("error\r\n")
        t.expect("> ")
        t.send("exit\r")
        status = t.wait()
        assert status == 0, f"exit status {status}"

        history = os.path.join(home, "state", "ravix", "history")
        mode = stat.S_IMODE(os.stat(history).st_mode)
        assert mode == 0o600, f"history file mode {oct(mode)}"
        text = open(history, encoding="utf-8", errors="replace").read()
        assert "subtotal" in text, text

        # A new session recalls the last one's lines; Ctrl-D leaves.
        t = Terminal(cli, env)
        t.expect("> ")
        t.send("\x1b[A\r")
        t.expect("error\r\n")
        t.expect("> ")
        t.send_eof()
        status = t.wait()
        assert status == 0, f"exit status {status} after Ctrl-D"
        # Ctrl-C during a line: a currency line waits for rates from a
        # server that accepts and never answers (seconds, to its time-out).
        # The line answers `error`, reason `interrupted`, at once; the
        # variables stay.
        with socket.socket() as server:
            server.bind(("127.0.0.1", 0))
            server.listen(4)
            stalled = dict(env, RAVIX_RATES_URL=f"https://127.0.0.1:{server.getsockname()[1]}/rates")
            t = Terminal(cli, stalled)
            t.expect("> ")
            t.send("price = 12\r")
            t.expect("12\r\n")
            t.expect("> ")
            t.send("30 USD in EUR\r")
            t.expect("30 USD in EUR\r\n")
            time.sleep(0.3)  # the download is under way
            sent = time.monotonic()
            t.send("\x03")
            t.expect("error\r\n")
            t.expect("interrupted\r\n")
            answered = time.monotonic() - sent
            assert answered < 2, f"the interrupted line answered after {answered:.2f} s"
            t.expect("> ")
            t.send("price * 2\r")
            t.expect("24\r\n")
            t.expect("> ")
            t.send("quit\r")
            status = t.wait()
            assert status == 0, f"exit status {status} after quit"

        history_refused_where_others_could_aim_it(cli, env)
        history_replaced_whole_never_through_a_link(cli, env)
    print("interactive mode: ok")


if __name__ == "__main__":
    main()

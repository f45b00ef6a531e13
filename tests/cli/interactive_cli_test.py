#!/usr/bin/env python3
"""The interactive mode of ravix-cli driven through a pseudo terminal: the
prompt, an answer, variables across lines, history recall with the up arrow,
Tab completion of a variable and of a zone name, `help` and `help units`,
Ctrl-C on a half-typed line and during a line that waits for exchange rates
(a server that never answers), the session going on with its variables, the
history file kept private, and leaving with `exit` and with Ctrl-D. Reads
wait generously for what they expect; the one time measured is how soon an
interrupted line answers, against a wait that would otherwise last seconds.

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


def main():
    cli = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "TERM": "xterm",
               "TMPDIR": home, "RAVIX_RATES_URL": "", "RAVIX_CRYPTO_URL": "", "RAVIX_LOCALES_URL": "",
               "XDG_STATE_HOME": os.path.join(home, "state"), "PAGER": "cat"}

        # What is typed, and what the answer line then reads; each answer is
        # followed by the next prompt.
        steps = [
            ("2 + 3\r", "5"),
            ("subtotal_a = 20\r", "20"),
            # Tab completes the session's variable; the line computes with it.
            ("subt\t * 2\r", "40"),
            # The up arrow brings the last line back.
            ("\x1b[A\r", "40"),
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
    print("interactive mode: ok")


if __name__ == "__main__":
    main()

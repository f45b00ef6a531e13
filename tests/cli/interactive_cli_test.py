#!/usr/bin/env python3
"""The interactive mode of ravix-cli driven through a pseudo terminal: the
prompt, an answer, variables across lines, history recall with the up arrow,
Tab completion of a variable and of a zone name, the history file kept
private, and leaving with `exit` and with Ctrl-D. Reads wait generously for
what they expect; nothing here measures time.

    interactive_cli_test.py PATH/TO/ravix-cli
"""

import os
import pty
import select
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

    def send_eof(self):
        """Sends Ctrl-D once the line editor has the terminal in raw mode: one
        typed while the terminal is still in line mode (between two lines)
        is taken by the terminal driver and never reaches the program. A pty's
        two ends share their settings, so this side can see the mode."""
        deadline = time.monotonic() + TIMEOUT
        while termios.tcgetattr(self.fd)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                raise AssertionError("the terminal never left line mode")
            time.sleep(0.01)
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
               "XDG_STATE_HOME": os.path.join(home, "state")}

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
    print("interactive mode: ok")


if __name__ == "__main__":
    main()

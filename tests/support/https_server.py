#!/usr/bin/env python3
"""A small HTTPS server for the download tests.

Serves the files of a document root: GET /name answers with the bytes of
root/name. Optional side files shape the answer: root/name.status holds the
status code, root/name.headers holds extra "Name: value" lines (Content-Type
defaults to text/plain without a charset; "X-Omit-Length: 1" sends the body
without a length and closes the connection after it; "X-Trickle: N" sends the first N
bytes of the body one a second, then the rest; "X-Reset-After: N" sends N bytes of the
body and then resets the connection). A missing file answers 404 with a body. GET /hang accepts and never answers. Every request path is appended to
root/requests.log. Prints the chosen port on the first line of stdout.
"""

import argparse
import http.server
import os
import socket
import ssl
import struct
import threading
import time

LOG_LOCK = threading.Lock()


def make_handler(root):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_GET(self):
            with LOG_LOCK, open(os.path.join(root, "requests.log"), "a") as log:
                log.write(self.path + "\n")
            if self.path == "/hang":
                time.sleep(3600)
                return
            name = self.path.lstrip("/").split("?", 1)[0]
            path = os.path.join(root, name)
            if not name or "/" in name or not os.path.isfile(path):
                self.answer(404, b"<html>not found</html>", [("Content-Type", "text/html")])
                return
            with open(path, "rb") as f:
                body = f.read()
            status = 200
            if os.path.isfile(path + ".status"):
                with open(path + ".status") as f:
                    status = int(f.read().strip())
            headers = [("Content-Type", "text/plain")]
            if os.path.isfile(path + ".headers"):
                with open(path + ".headers") as f:
                    extra = [line.split(":", 1) for line in f.read().splitlines() if ":" in line]
                extra = [(k.strip(), v.strip()) for k, v in extra]
                names = {k.lower() for k, _ in extra}
                headers = [h for h in headers if h[0].lower() not in names] + extra
            self.answer(status, body, headers)

        def answer(self, status, body, headers):
            omit_length = ("X-Omit-Length", "1") in headers
            control = {k.lower(): int(v) for k, v in headers if k.lower() in ("x-trickle", "x-reset-after")}
            self.send_response(status)
            for key, value in headers:
                self.send_header(key, value)
            if omit_length:
                self.send_header("Connection", "close")
                self.close_connection = True
            else:
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if "x-reset-after" in control:
                self.wfile.write(body[: control["x-reset-after"]])
                self.wfile.flush()
                # A zero linger makes close() send RST instead of a clean end.
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.connection.close()
                self.close_connection = True
                return
            trickle = control.get("x-trickle", 0)
            for i in range(min(trickle, len(body))):
                self.wfile.write(body[i : i + 1])
                self.wfile.flush()
                time.sleep(1)
            self.wfile.write(body[trickle:])

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--root", required=True)
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(args.root))
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

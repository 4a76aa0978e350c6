# SPDX-License-Identifier: GPL-3.0-or-later
"""A real FTP server for the publisher's tests, on 127.0.0.1 and a free port.

Prints "PORT <n>" (and "CERT <path>" with --tls) once it listens, then serves until
its standard input closes or it is killed. --misbehave makes it act like the servers
users meet in the wild (see MISBEHAVIOURS).
"""
import argparse
import errno
import heapq
import logging
import os
import socket
import sys
import threading
import time

from pyftpdlib import ioloop
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import ActiveDTP, DTPHandler, FTPHandler, ThrottledDTPHandler, _FileReadWriteError
from pyftpdlib.servers import FTPServer

MISBEHAVIOURS = {
    "silent": "accepts connections and never says a word",
    "huge-banner": "greets with a banner of a megabyte",
    "refuse-rename": "answers RNFR with 502",
    "refuse-dotfiles": "refuses to store names that begin with a dot",
    "refuse-passive": "answers PASV and EPSV with 502",
    "refuse-active": "answers PORT and EPRT with 502",
    "unreachable-client": "accepts PORT and EPRT but cannot connect back: STOR gets 425",
    "drop-data": "drops both connections after --after bytes of a file",
    "disk-full": "runs out of space once --after bytes arrived, in all files together",
    "stall-stor": "never answers STOR",
    "few-ports": "has --after passive ports: PASV and EPSV beyond them get 500 Bad PASV",
    "flaky": "answers the first two STOR of each name with 451",
    "drop-once": "drops both connections after --after bytes of the first file that gets that far",
    "no-resume": "refuses REST and APPE",
    "drop-once-no-resume": "both of these",
    "vanish": "ends, as a server that goes away does, after --after bytes of a file",
    "own-renames-only": "refuses RNFR of a file that another connection stored",
}


def keep_timers_on_time():
    """Two faults of pyftpdlib's timers hold back the replies --delay schedules, for
    seconds, when connections close while others log in:
    - a timer restarted (each connection's idle timer, at every command) has its time
      raised where it stands in the heap of timers, out of order: a timer due now may wait
      below one due in minutes. A restarted timer goes back to its place.
    - when a timer is due at once, the loop's wait is given 0 seconds, which its epoll
      takes for "wait until a connection stirs". It waits as briefly as it can instead."""
    restart = ioloop._CallLater.reset

    def reset(self):
        restart(self)
        self._repush = False
        heapq.heapify(self._sched._tasks)

    ioloop._CallLater.reset = reset
    wait = ioloop.IOLoop.poll

    def poll(self, timeout):
        return wait(self, 1e-6 if timeout == 0 else timeout)

    ioloop.IOLoop.poll = poll


def make_certificate(folder):
    from OpenSSL import crypto
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(86400)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    path = os.path.join(folder, "server.pem")
    with open(path, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    return path


class HandedOverActiveDTP(ActiveDTP):
    """pyftpdlib's own connector closes itself once more when the next data connection
    begins, long after it handed its socket to the data channel, and so takes that file
    number out of the I/O loop, where by then another connection may have it: that
    connection's data channel never opens (a 30 s stall whenever several clients use
    active mode). Once handed over, closing it is left to the data channel."""
    handed_over = False

    def handle_connect(self):
        ActiveDTP.handle_connect(self)
        self.handed_over = True

    def close(self):
        if not self.handed_over:
            return ActiveDTP.close(self)
        self._closed = True
        self.connected = False


def handler_for(base, dtp_base, misbehave, after, delay, log, timing=None):
    """A subclass of `base` (and of its data handler) that misbehaves as asked, holds
    back every reply for `delay` seconds, as a distant host would, and writes each
    command it gets to `log` (a file, or None) after the number of its connection; to
    `timing` (a file, or None) goes the moment each command came, the number of its
    connection and the command's name."""
    sessions = []
    live = set()      # the command connections that are open
    refused = {}      # flaky: how often each name was refused
    dropped = []      # drop-once: whether it struck
    received = [0]    # disk-full: the bytes of every file so far

    class Dtp(dtp_base):
        def handle_read(self):
            dtp_base.handle_read(self)
            received[0] += self.tot_bytes_received - getattr(self, "counted", 0)
            self.counted = self.tot_bytes_received
            if misbehave == "disk-full" and received[0] < after:
                return
            if misbehave != "disk-full" and self.tot_bytes_received < after:
                return
            if misbehave == "vanish":
                os._exit(0)
            if misbehave.startswith("drop-once") and not dropped:
                dropped.append(True)
                self.cmd_channel.close()
            elif misbehave == "drop-data":
                self.cmd_channel.close()
            elif misbehave == "disk-full":
                self.handle_read = lambda: None
                try:
                    raise _FileReadWriteError(errno.ENOSPC, os.strerror(errno.ENOSPC))
                except _FileReadWriteError:
                    self.handle_error()

        handle_read_event = handle_read

    class Handler(base):
        dtp_handler = Dtp
        active_dtp = HandedOverActiveDTP
        faked_active = False  # the client asked for an active connection this server cannot make

        def __init__(self, *args, **kwargs):
            self._held = []  # (when, bytes) of the replies not yet sent, oldest first
            self._stored = set()  # the files this connection stored
            self._flush_timer = None
            self._close_when_flushed = False
            sessions.append(None)
            self._session = len(sessions)
            base.__init__(self, *args, **kwargs)
            live.add(self)

        def write_log(self, text):
            if log:
                log.write("%d %s\n" % (self._session, text))
                log.flush()

        # What travelled of each file, whole or not, for the tests of resumed sends.
        def log_transfer(self, cmd, filename, receive, completed, elapsed, bytes):
            self.write_log("TRANSFER %s %s %d %s" % (cmd, os.path.basename(filename), bytes,
                                                    "whole" if completed else "broken"))
            return base.log_transfer(self, cmd, filename, receive, completed, elapsed, bytes)

        def ports_in_use(self):
            return sum(1 for h in live if h is not self and (h.data_channel is not None or h._dtp_acceptor is not None))

        def ftp_REST(self, line):
            if misbehave.endswith("no-resume"):
                return self.respond("502 Command not implemented.")
            return base.ftp_REST(self, line)

        def ftp_APPE(self, file):
            if misbehave.endswith("no-resume"):
                return self.respond("502 Command not implemented.")
            return base.ftp_APPE(self, file)

        def pre_process_command(self, line, cmd, arg):
            if timing:
                timing.write("%.6f %d %s\n" % (time.monotonic(), self._session, cmd))
            if log:
                shown = "****" if cmd == "PASS" else (arg or "")
                log.write("%d %s %s\n" % (self._session, cmd, shown))
                log.flush()
            return base.pre_process_command(self, line, cmd, arg)

        # Each reply leaves `delay` seconds after it was made, in order; the commands
        # of other connections are not held up meanwhile.
        def push(self, data):
            if not delay:
                return base.push(self, data)
            self._held.append((time.monotonic() + delay, data))
            if self._flush_timer is None:
                self._flush_timer = self.ioloop.call_later(delay, self._flush)

        def _flush(self):
            self._flush_timer = None
            now = time.monotonic()
            while self._held and self._held[0][0] <= now + 0.001:
                base.push(self, self._held.pop(0)[1])
            if self._held:
                self._flush_timer = self.ioloop.call_later(self._held[0][0] - now, self._flush)
            elif self._close_when_flushed:
                base.close_when_done(self)

        def close_when_done(self):
            if self._held:
                self._close_when_flushed = True
            else:
                base.close_when_done(self)

        def close(self):
            live.discard(self)
            if self._flush_timer is not None:
                self._flush_timer.cancel()
                self._flush_timer = None
            self._held = []
            base.close(self)

        def ftp_RNFR(self, path):
            if misbehave == "refuse-rename":
                return self.respond("502 Command not implemented.")
            if misbehave == "own-renames-only" and path not in self._stored:
                return self.respond("550 Only the connection that stored a file may rename it.")
            return base.ftp_RNFR(self, path)

        def ftp_STOR(self, file, mode="w"):
            if misbehave == "stall-stor":
                return None
            if misbehave == "refuse-dotfiles" and os.path.basename(file).startswith("."):
                return self.respond("553 Names beginning with a dot are not allowed.")
            if misbehave == "flaky" and refused.get(file, 0) < 2:
                refused[file] = refused.get(file, 0) + 1
                return self.respond("451 Requested action aborted: local error in processing.")
            if self.faked_active:
                return self.respond("425 Can't open data connection.")
            self._stored.add(file)
            return base.ftp_STOR(self, file, mode)

        def passive(self, command, line):
            self.faked_active = False
            if misbehave == "refuse-passive":
                return self.respond("502 Command not implemented.")
            if misbehave == "few-ports" and self.ports_in_use() >= after:
                return self.respond("500 Bad PASV")
            return command(self, line)

        def active(self, command, line):
            if misbehave == "refuse-active":
                return self.respond("502 Command not implemented.")
            if misbehave == "unreachable-client":
                self.faked_active = True
                return self.respond("200 Active data connection established.")
            return command(self, line)

        def ftp_PASV(self, line):
            return self.passive(base.ftp_PASV, line)

        def ftp_EPSV(self, line):
            return self.passive(base.ftp_EPSV, line)

        def ftp_PORT(self, line):
            return self.active(base.ftp_PORT, line)

        def ftp_EPRT(self, line):
            return self.active(base.ftp_EPRT, line)

    if misbehave == "huge-banner":
        Handler.banner = "x" * (1024 * 1024)
    return Handler


def serve_silently():
    """Listens and accepts, and never sends or reads a byte."""
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    held = []
    while True:
        conn, _ = listener.accept()
        held.append(conn)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--perm", default="elradfmwMT")
    parser.add_argument("--throttle", type=int, default=0, help="upload bytes per second")
    parser.add_argument("--tls", default="", help="folder for a self-signed certificate")
    parser.add_argument("--misbehave", default="", choices=[""] + sorted(MISBEHAVIOURS))
    parser.add_argument("--after", type=int, default=65536, help="bytes of a file before drop-data, disk-full")
    parser.add_argument("--delay", type=int, default=0, help="milliseconds every reply waits")
    parser.add_argument("--log", default="", help="a file for every command received")
    parser.add_argument("--timing", default="", help="a file for the moment of every command")
    args = parser.parse_args()
    keep_timers_on_time()
    logging.basicConfig(level=logging.DEBUG if os.environ.get("FTP_DEBUG") else logging.ERROR)

    # The test that started the server ends it by closing our input (or by a kill).
    def watch_input():
        sys.stdin.read()
        os._exit(0)
    threading.Thread(target=watch_input, daemon=True).start()

    if args.misbehave == "silent":
        serve_silently()
        return

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm=args.perm)
    cert = ""
    if args.tls:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
        base, dtp = TLS_FTPHandler, TLS_DTPHandler
        cert = make_certificate(args.tls)
    else:
        base, dtp = FTPHandler, ThrottledDTPHandler if args.throttle else DTPHandler
    log = open(args.log, "a") if args.log else None
    timing = open(args.timing, "a", buffering=1) if args.timing else None
    handler = handler_for(base, dtp, args.misbehave, args.after, args.delay / 1000.0, log, timing)
    if args.tls:
        handler.certfile = cert
        handler.tls_control_required = True
        handler.tls_data_required = True
    handler.authorizer = authorizer
    if args.misbehave != "huge-banner":
        handler.banner = "Test server ready."
    handler.auth_failed_timeout = 0.1
    handler.permit_foreign_addresses = False
    if args.throttle:
        handler.dtp_handler.read_limit = args.throttle
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.address[1], flush=True)
    if cert:
        print("CERT %s" % cert, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

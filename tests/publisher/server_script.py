# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scripts that run a system server for the tests (sshd, vsftpd) share."""
import os
import signal
import socket
import subprocess
import sys
import threading


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def end_with_input(server):
    """Ends `server` (a Popen) and this script when the test that started us closes our
    input, or sends SIGTERM: a server it cannot stop must not outlive it."""
    def stop(*_):
        if server.poll() is None:
            server.terminate()
            try:
                server.wait(3)
            except subprocess.TimeoutExpired:
                server.kill()
        os._exit(0)

    signal.signal(signal.SIGTERM, stop)
    threading.Thread(target=lambda: (sys.stdin.read(), stop()), daemon=True).start()

# SPDX-License-Identifier: GPL-3.0-or-later
"""A real SSH server (Debian's sshd) for the publisher's SFTP tests, on 127.0.0.1 and a
free port, with its own configuration, host key and authorized key in a folder of its
own. The SFTP session starts in that folder's "root" (and the user logs in with the key
"client_key" there, never with a password).

Prints "PORT <n>" once sshd answers, then serves until its standard input closes or it
is killed; sshd ends with it.
"""
import argparse
import os
import socket
import subprocess
import sys
import time

from server_script import end_with_input, free_port



def keygen(path):
    subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "tamberly-test", "-f", path], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--user", required=True)
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)
    root = os.path.join(folder, "root")
    os.makedirs(root, exist_ok=True)
    keygen(os.path.join(folder, "host_key"))
    keygen(os.path.join(folder, "client_key"))
    with open(os.path.join(folder, "client_key.pub")) as pub, open(os.path.join(folder, "authorized_keys"), "w") as auth:
        auth.write(pub.read())
    # As root sshd insists on its privilege separation folder, which the system's own
    # service makes when it starts.
    if os.geteuid() == 0:
        os.makedirs("/run/sshd", mode=0o755, exist_ok=True)
    port = free_port()
    config = os.path.join(folder, "sshd_config")
    with open(config, "w") as c:
        c.write("\n".join([
            "Port %d" % port,
            "ListenAddress 127.0.0.1",
            "HostKey %s" % os.path.join(folder, "host_key"),
            "AuthorizedKeysFile %s" % os.path.join(folder, "authorized_keys"),
            "PidFile %s" % os.path.join(folder, "sshd.pid"),
            "AllowUsers %s" % args.user,
            "AuthenticationMethods publickey",
            "PasswordAuthentication no",
            "KbdInteractiveAuthentication no",
            "PermitRootLogin prohibit-password",
            "StrictModes no",
            "UsePAM no",
            "Subsystem sftp internal-sftp -d %s" % root,
            "",
        ]))
    sshd = subprocess.Popen(["/usr/sbin/sshd", "-D", "-e", "-f", config],
                            stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "sshd.log"), "w"))

    end_with_input(sshd)
    for _ in range(200):
        if sshd.poll() is not None:
            print("sshd ended: " + open(os.path.join(folder, "sshd.log")).read(), file=sys.stderr, flush=True)
            os._exit(1)
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                break
        except OSError:
            time.sleep(0.05)
    print("PORT %d" % port, flush=True)
    sshd.wait()
    os._exit(0)


if __name__ == "__main__":
    main()

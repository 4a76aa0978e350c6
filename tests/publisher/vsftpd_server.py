# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's vsftpd as a test server on 127.0.0.1 and a free port, with a configuration of
its own in a folder of its own: an anonymous login that may write below --root (as the
user who starts it), dot files hidden from LIST as vsftpd hides them by default.

With --tls it demands explicit TLS (FTPS) with a fresh self-signed certificate, whose
path it prints as "CERT <path>".

Prints "PORT <n>" once vsftpd answers, then serves until its standard input closes or it
is killed; vsftpd ends with it. Exits 3 when vsftpd is missing or does not start.
"""
import argparse
import os
import socket
import subprocess
import sys
import time

from server_script import end_with_input, free_port



def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--throttle", type=int, default=0, help="bytes per second of each transfer")
    parser.add_argument("--tls", action="store_true")
    args = parser.parse_args()
    if not os.path.exists("/usr/sbin/vsftpd"):
        print("vsftpd is not installed", file=sys.stderr)
        sys.exit(3)
    root = os.path.abspath(args.root)
    folder = os.path.dirname(root)
    empty = os.path.join(folder, "empty")
    os.makedirs(empty, exist_ok=True)
    port = free_port()
    tls = []
    cert = os.path.join(folder, "server.pem")
    if args.tls:
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", cert, "-out", cert,
                        "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        tls = ["ssl_enable=YES", "allow_anon_ssl=YES", "force_anon_data_ssl=YES", "force_anon_logins_ssl=YES",
               "require_ssl_reuse=NO", "rsa_cert_file=%s" % cert, "rsa_private_key_file=%s" % cert]
    config = os.path.join(folder, "vsftpd.conf")
    with open(config, "w") as c:
        c.write("\n".join([
            "listen=YES",
            "listen_ipv6=NO",
            "listen_address=127.0.0.1",
            "listen_port=%d" % port,
            "background=NO",
            "anonymous_enable=YES",
            "no_anon_password=YES",
            "anon_root=%s" % root,
            "write_enable=YES",
            "anon_upload_enable=YES",
            "anon_mkdir_write_enable=YES",
            "anon_other_write_enable=YES",
            "anon_umask=022",
            "anon_max_rate=%d" % args.throttle,
            "local_enable=NO",
            "run_as_launching_user=YES",
            "secure_chroot_dir=%s" % empty,
            "seccomp_sandbox=NO",
            "xferlog_enable=YES",
            "vsftpd_log_file=%s" % os.path.join(folder, "vsftpd.log"),
            "log_ftp_protocol=YES",
        ] + tls + [""]))
    vsftpd = subprocess.Popen(["/usr/sbin/vsftpd", config], stdout=subprocess.DEVNULL,
                              stderr=open(os.path.join(folder, "vsftpd.err"), "w"))

    end_with_input(vsftpd)
    for _ in range(200):
        if vsftpd.poll() is not None:
            print("vsftpd ended at once: see %s" % os.path.join(folder, "vsftpd.err"), file=sys.stderr)
            sys.exit(3)
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1) as s:
                if s.recv(3) == b"220":
                    break
        except OSError:
            time.sleep(0.05)
    print("PORT %d" % port, flush=True)
    if args.tls:
        print("CERT %s" % cert, flush=True)
    vsftpd.wait()


if __name__ == "__main__":
    main()

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program that takes pictures for the manual with its web site in
# /home/alex/sites, so that the pictures show a path such as a user's: in a mount
# namespace of its own, /home is an empty memory file system, gone with the program.
# Where that cannot be (no namespaces here, or the build itself lies below /home), the
# program runs as it is and its pictures show a temporary folder.
#   shot_home.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
inside='mount -t tmpfs -o mode=0755 tamberly-shots /home && mkdir -p /home/alex/sites &&
  mkdir -p /home/alex && exec env HOME=/home/alex TAMBERLY_SHOT_SITES=/home/alex/sites "$@"'
case "$(realpath "$1") $PWD" in
  /home/* | *" /home/"*) exec "$@" ;;
esac
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(--map-root-user)
if unshare --mount "${as_root[@]}" sh -c 'mount -t tmpfs none /home' 2>/dev/null; then
  exec unshare --mount "${as_root[@]}" sh -c "$inside" sh "$@"
fi
exec "$@"

# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the checks of this folder: `fail` ends a check with its reason, and
# `make_work NAME` makes $work, a temporary folder removed when the check ends.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
make_work() {
  work="$(mktemp -d "${TMPDIR:-/tmp}/tamberly-$1-XXXXXX")"
  trap 'rm -rf "$work"' EXIT
}

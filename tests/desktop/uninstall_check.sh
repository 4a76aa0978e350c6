#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The install and uninstall round trip: cmake --build BUILD --target uninstall takes away
# every file the install wrote, in a prefix and in a DESTDIR, and leaves the desktop's
# caches of the prefix describing what is still there: nothing at all in a prefix of its
# own, and a neighbour's program and type (but no longer ours) in a shared one.
#   uninstall_check.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source "$(dirname "$0")/check_common.sh"
make_work uninstall
uninstall() { cmake --build "$build" --target uninstall >"$work/uninstall.out" 2>&1 || fail "uninstall: $(cat "$work/uninstall.out")"; }
# What is left in a prefix besides the folders its hierarchy keeps.
left_in() {
  (cd "$1" && find . -mindepth 1 \( -type f -o -type l -o -type d -empty \) | sort |
    grep -vxE '\./(bin|share|libexec|share/man)' || true)
}

echo "== a prefix of its own: nothing is left"
prefix="$work/alone"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -f "$prefix/share/mime/mime.cache" ] && [ -f "$prefix/share/icons/hicolor/icon-theme.cache" ] &&
  [ -f "$prefix/share/applications/mimeinfo.cache" ] || fail "the install made no desktop caches"
uninstall
left="$(left_in "$prefix")"
[ -z "$left" ] || fail "left behind in the prefix: $left"

echo "== a shared prefix: the neighbour stays known, we do not"
prefix="$work/shared"
mkdir -p "$prefix/share/applications" "$prefix/share/mime/packages" "$prefix/share/icons/hicolor/48x48/apps"
printf '[Desktop Entry]\nType=Application\nName=Neighbour\nExec=neighbour %%f\nMimeType=application/x-neighbour;\n' \
  >"$prefix/share/applications/neighbour.desktop"
cat >"$prefix/share/mime/packages/neighbour.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-neighbour"><comment>Neighbour file</comment><glob pattern="*.nbr"/></mime-type>
</mime-info>
XML
cp "$build/share/icons/hicolor/48x48/apps/org.example.tamberly.publish.png" "$prefix/share/icons/hicolor/48x48/apps/neighbour.png"
cmake --install "$build" --prefix "$prefix" >/dev/null
known() {
  env XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$work/no-home" XDG_CONFIG_HOME="$work/no-config" \
    XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$1"
}
printf '[settings]\r\nversion=1.0\r\n' >"$work/site.ppl"
printf 'neighbourly\n' >"$work/file.nbr"
[ "$(known "$work/site.ppl")" = application/x-tamberly-profile ] || fail "installed, profiles are not known"
uninstall
[ "$(known "$work/file.nbr")" = application/x-neighbour ] || fail "the neighbour's type was lost"
[ "$(known "$work/site.ppl")" != application/x-tamberly-profile ] || fail "the MIME cache still knows publish profiles"
! grep -rqs tamberly "$prefix/share/mime" || fail "the MIME database still tells of us: $(grep -rls tamberly "$prefix/share/mime")"
grep -q neighbour.desktop "$prefix/share/applications/mimeinfo.cache" || fail "the menu cache lost the neighbour"
! grep -q tamberly "$prefix/share/applications/mimeinfo.cache" || fail "the menu cache still lists our entries"
! grep -aq tamberly "$prefix/share/icons/hicolor/icon-theme.cache" || fail "the icon cache still lists our icons"
grep -aq neighbour "$prefix/share/icons/hicolor/icon-theme.cache" || fail "the icon cache lost the neighbour"
left="$(left_in "$prefix" | grep -i tamberly || true)"
[ -z "$left" ] || fail "left behind in the shared prefix: $left"

echo "== a DESTDIR: every staged file goes, and nothing outside it is touched"
DESTDIR="$work/stage" cmake --install "$build" --prefix "$work/staged-prefix" >/dev/null
DESTDIR="$work/stage" uninstall
left="$(left_in "$work/stage$work/staged-prefix")"
[ -z "$left" ] || fail "left behind in the DESTDIR: $left"
[ ! -e "$work/staged-prefix" ] || fail "the uninstall wrote outside DESTDIR"

echo "== without an install there is nothing to take away, and it says so"
rm -f "$build/install_manifest.txt"
! cmake --build "$build" --target uninstall >"$work/none.out" 2>&1 || fail "an uninstall without an install succeeded"
grep -q "Nothing to uninstall" "$work/none.out" || fail "no reason given: $(cat "$work/none.out")"
echo "OK"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build as a user or a package would and checks what the desktop makes of it:
# the files in place, the desktop entries and AppStream data valid, the MIME type of
# publish profiles and its program, the manual pages, the installed programs running
# from the prefix with their data.
#   install_check.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/tamberly-install-XXXXXX")"
editor_pid=""
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
id=org.example.tamberly
png_size() {
  python3 -c 'import struct, sys; print("%dx%d" % struct.unpack(">II", open(sys.argv[1], "rb").read(24)[16:24]))' "$1"
}

# The programs whose --help and --version must work without a display.
command_line_programs="larkpad publish"

echo "== DESTDIR is honoured"
scratch_prefix="/opt/tamberly-install-check-$$"
DESTDIR="$work/dest" cmake --install "$build" --prefix "$scratch_prefix" >/dev/null
[ -x "$work/dest$scratch_prefix/bin/larkpad" ] || fail "nothing installed below DESTDIR"
[ ! -e "$scratch_prefix" ] || fail "$scratch_prefix was written outside DESTDIR"
[ ! -e "$work/dest$scratch_prefix/share/mime/mime.cache" ] || fail "the MIME cache is the package installer's business"

echo "== install into a prefix"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"
for file in bin/larkpad bin/publish libexec/tamberly/publish-window bin/larkcolor share/doc/tamberly/copyright \
  share/tamberly/autotag.dat share/tamberly/colors.dat share/tamberly/readme.htm share/tamberly/help/index.html \
  share/applications/$id.larkpad.desktop share/applications/$id.publish.desktop \
  share/metainfo/$id.larkpad.metainfo.xml share/mime/packages/$id.xml \
  share/man/man1/larkpad.1.gz share/man/man1/publish.1.gz share/man/man1/larkcolor.1.gz; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for icon in apps/$id.larkpad apps/$id.publish mimetypes/application-x-tamberly-profile; do
  [ -f "$share/icons/hicolor/scalable/$icon.svg" ] || fail "no scalable $icon"
  for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x$size/$icon.png"
    [ "$(png_size "$png")" = "${size}x$size" ] || fail "$png is not ${size}x$size"
  done
done
[ -f "$share/mime/mime.cache" ] || fail "installing onto the machine leaves the MIME database stale"
[ ! -e "$prefix/bin/publish-window" ] || fail "publish-window, which only publish starts, is among the user's commands"
grep -q "^License: GPL-3+" "$share/doc/tamberly/copyright" || fail "the copyright file names no licence"

echo "== desktop entries and AppStream data"
desktop-file-validate "$share/applications/$id.larkpad.desktop" "$share/applications/$id.publish.desktop"
grep -qx 'Exec=publish /l %f' "$share/applications/$id.publish.desktop" || fail "profiles do not open with publish /l"
grep -q '^MimeType=.*text/html;' "$share/applications/$id.larkpad.desktop" || fail "the editor does not open HTML"
appstreamcli validate --no-net "$share/metainfo/$id.larkpad.metainfo.xml"

echo "== the desktop knows publish profiles"
mkdir -p "$work/xdg-home" "$work/xdg-config"
printf '[settings]\r\nversion=1.0\r\nbase=/srv/site\r\ntotal=0\r\n' >"$work/site.ppl"
desktop_env=(env XDG_DATA_DIRS="$share" XDG_DATA_HOME="$work/xdg-home" XDG_CONFIG_HOME="$work/xdg-config"
  XDG_CURRENT_DESKTOP=GNOME)
type="$("${desktop_env[@]}" xdg-mime query filetype "$work/site.ppl")"
[ "$type" = application/x-tamberly-profile ] || fail "site.ppl is $type"
program="$("${desktop_env[@]}" xdg-mime query default application/x-tamberly-profile)"
[ "$program" = "$id.publish.desktop" ] || fail "profiles open with '$program'"
program="$("${desktop_env[@]}" xdg-mime query default text/html)"
[ "$program" = "$id.larkpad.desktop" ] || fail "HTML opens with '$program'"

echo "== the manual: every link and picture of its pages is there"
python3 "$(dirname "$0")/manual_links.py" "$share/tamberly/help"

echo "== manual pages"
for page in larkpad publish larkcolor; do
  warnings="$(MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "$page(1): $warnings"
  text="$(MANWIDTH=80 man -E UTF-8 -l "$share/man/man1/$page.1.gz" 2>/dev/null)"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES; do
    grep -q "^$section" <<<"$text" || fail "$page(1) has no $section"
  done
done
man_text="$(MANWIDTH=200 man -l "$share/man/man1/publish.1.gz" 2>/dev/null)"
for switch in --browse --queue --load --upload --create-dirs --help --version TAMBERLY_FTP_TRACE TAMBERLY_HOME; do
  grep -q -- "$switch" <<<"$man_text" || fail "publish(1) does not tell of $switch"
done

echo "== the installed programs run with their installed data"
home="$work/home"
mkdir -p "$home"
env TAMBERLY_HOME="$home" TAMBERLY_PROMPT_LOG="$work/prompts.log" QT_QPA_PLATFORM=offscreen \
  "$prefix/bin/larkpad" >"$work/larkpad.out" 2>&1 &
editor_pid=$!
for _ in $(seq 600); do
  [ -f "$home/readme.htm" ] && break
  kill -0 "$editor_pid" 2>/dev/null || break
  sleep 0.1
done
# The first start asks to add a base folder and opens the wizard: nothing to wait for.
kill -KILL "$editor_pid" 2>/dev/null || true
wait "$editor_pid" 2>/dev/null || true
editor_pid=""
for name in autotag.dat colors.dat readme.htm; do
  cmp -s "$share/tamberly/$name" "$home/$name" || fail "the editor did not take $name from the installation: $(cat "$work/larkpad.out")"
done
set +e
env -u DISPLAY -u WAYLAND_DISPLAY TAMBERLY_HOME="$home" "$prefix/bin/publish" /u "$work/missing.ppl" >"$work/publish.out" 2>&1
status=$?
set -e
[ "$status" -ne 0 ] || fail "publish /u of a missing profile reported success"
grep -q "does not exist" "$work/publish.out" || fail "publish /u did not run from the prefix: $(cat "$work/publish.out")"
"$prefix/bin/larkcolor" "$share/tamberly/readme.htm" | grep -q '^{\\rtf' || fail "larkcolor wrote no RTF"
# The window's modes go on in publish-window, which publish becomes (the same process).
env TAMBERLY_HOME="$home" QT_QPA_PLATFORM=offscreen "$prefix/bin/publish" /b "$home" >"$work/window.out" 2>&1 &
window_pid=$!
became=""
for _ in $(seq 300); do
  became="$(readlink "/proc/$window_pid/exe" 2>/dev/null || true)"
  [ "$became" = "$prefix/libexec/tamberly/publish-window" ] && break
  kill -0 "$window_pid" 2>/dev/null || break
  sleep 0.1
done
kill -KILL "$window_pid" 2>/dev/null || true
wait "$window_pid" 2>/dev/null || true
[ "$became" = "$prefix/libexec/tamberly/publish-window" ] ||
  fail "publish /b did not go on in libexec's publish-window (it ran '$became'): $(cat "$work/window.out")"
# After -- a word is a path, never a switch: no upload here, and no window without a display.
set +e
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TAMBERLY_HOME="$home" "$prefix/bin/publish" -- /u 2>&1)"
status=$?
set -e
[ "$status" -eq 2 ] && grep -q "This program can only be opened" <<<"$out" || fail "publish -- /u: $status $out"

if [ -n "$command_line_programs" ]; then
  echo "== --help and --version without a display"
  for program in $command_line_programs; do
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --help)" || fail "$program --help failed"
    grep -qi usage <<<"$out" || fail "$program --help prints no usage"
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --version)" || fail "$program --version failed"
    grep -q 1.45 <<<"$out" || fail "$program --version prints '$out'"
    # The manual page tells of every option the help lists.
    help="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --help)"
    page="$(MANWIDTH=200 man -l "$share/man/man1/$program.1.gz" 2>/dev/null)"
    for option in $(grep -oE '^ +-[^ ]*(, --[^ ]*)?' <<<"$help" | tr -d ','); do
      grep -qE -- "(^|[][ ,|])$option([][ ,|]|$)" <<<"$page" || fail "$program(1) does not tell of $option"
    done
  done
fi
man_text="$(MANWIDTH=200 man -l "$share/man/man1/larkpad.1.gz" 2>/dev/null)"
for text in "Desktop shortcuts" "Allow multiple instances" "no display" "does not know" "standard input" "+N"; do
  grep -q -- "$text" <<<"$man_text" || fail "larkpad(1) does not tell of $text"
done

echo "OK"

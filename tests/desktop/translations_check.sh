#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translation catalogues as the code has them and as a build installs them: each
# catalogue is exactly what lupdate makes of the code now (no text of the code missing,
# none left that the code no longer has), every text translated, its placeholders and
# access key kept; each catalogue is built into its .qm beside the build, and installed.
#   translations_check.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
build="$(cd "$2" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/tamberly-translations-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "== the catalogues hold the code's texts"
"$source_dir/scripts/update-translations" --into "$work/ts" >"$work/lupdate.log" 2>&1 ||
  fail "lupdate: $(cat "$work/lupdate.log")"
[ ! -s "$work/lupdate.log" ] || fail "lupdate warns: $(cat "$work/lupdate.log")"
for ts in "$source_dir"/translations/*.ts; do
  cmp -s "$ts" "$work/ts/${ts##*/}" ||
    fail "${ts##*/} is not what the code has now (scripts/update-translations):
$(diff "$ts" "$work/ts/${ts##*/}" | head -20)"
done
[ "$(ls "$work/ts" | wc -l)" = "$(ls "$source_dir"/translations/*.ts | wc -l)" ] || fail "a catalogue is missing"

echo "== every text translated, placeholders and access keys kept"
/usr/bin/python3 - "$source_dir"/translations/*.ts <<'PY'
import re, sys, xml.etree.ElementTree as ET
failed = []
for path in sys.argv[1:]:
    text = open(path, encoding="utf-8").read().replace('<byte value="xd"/>', "\r")
    for context in ET.fromstring(text).iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            t = message.find("translation")
            where = "%s: %s: %r" % (path.rsplit("/", 1)[-1], name, source[:60])
            if t is None or t.get("type") in ("unfinished", "vanished", "obsolete") or not (t.text or ""):
                failed.append(where + " is not translated")
                continue
            translation = t.text
            if sorted(set(re.findall(r"%\d", source))) != sorted(set(re.findall(r"%\d", translation))):
                failed.append(where + " has other placeholders: %r" % translation)
            keys = lambda s: len(re.findall(r"&(?!&)", s.replace("&&", "")))
            if keys(source) != keys(translation):
                failed.append(where + " has another number of access keys: %r" % translation)
            if source.count("\r\n") != translation.count("\r\n"):
                failed.append(where + " breaks its lines otherwise: %r" % translation)
for f in failed:
    print("FAIL:", f, file=sys.stderr)
sys.exit(1 if failed else 0)
PY

echo "== built beside the build and installed"
for ts in "$source_dir"/translations/*.ts; do
  name="$(basename "$ts" .ts)"
  qm="$build/share/tamberly/translations/$name.qm"
  [ -s "$qm" ] || fail "$name.qm is not built"
  [ "$qm" -nt "$ts" ] || fail "$name.qm is older than its catalogue"
done
DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >/dev/null
for ts in "$source_dir"/translations/*.ts; do
  name="$(basename "$ts" .ts)"
  cmp -s "$build/share/tamberly/translations/$name.qm" "$work/dest/usr/share/tamberly/translations/$name.qm" ||
    fail "$name.qm is not installed"
done

echo "== the installed publisher speaks German"
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LANGUAGE LANG=de_DE.UTF-8 \
  "$work/dest/usr/bin/publish" --help)"
grep -q "^Aufruf: publish /b ORDNER" <<<"$out" || fail "publish --help in German: $out"
grep -q "^Optionen:" <<<"$out" || fail "Qt's own texts are not German: $out"
echo "OK"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The .deb as the distribution sees it: its files where policy wants them, its
# dependencies, its Debian files, and lintian (pedantic) finding no error and no warning.
#   package_check.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source "$(dirname "$0")/check_common.sh"
make_work package
id=org.example.tamberly

echo "== the .deb"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb="$(ls "$work"/package/tamberly_*.deb)"
contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for file in ./usr/bin/larkpad ./usr/bin/publish ./usr/libexec/tamberly/publish-window ./usr/bin/larkcolor \
  ./usr/share/tamberly/help/index.html ./usr/share/applications/$id.larkpad.desktop ./usr/share/mime/packages/$id.xml \
  ./usr/share/man/man1/publish.1.gz ./usr/share/man/man1/larkcolor.1.gz ./usr/share/icons/hicolor/48x48/apps/$id.larkpad.png \
  ./usr/share/doc/tamberly/copyright ./usr/share/doc/tamberly/changelog.Debian.gz ./usr/share/lintian/overrides/tamberly; do
  grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done
! grep -qx ./usr/bin/publish-window <<<"$contents" || fail "publish-window is among the user's commands"
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 libqt6network6 libcurl4 libglib2.0-0 libqt6svg6 xdg-utils; do
  grep -q "\b$package\b" <<<"$depends" || fail "the package does not depend on $package: $depends"
done

echo "== its Debian files"
dpkg-deb -x "$deb" "$work/root"
doc="$work/root/usr/share/doc/tamberly"
version="$(dpkg-deb -f "$deb" Version)"
zcat "$doc/changelog.Debian.gz" | head -1 | grep -q "^tamberly ($version) " || fail "the changelog is not of $version"
head -1 "$doc/copyright" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright file is not machine-readable"
grep -q "^License: GPL-3+" "$doc/copyright" || fail "the copyright file names no licence"
grep -q "<project_license>GPL-3.0-or-later</project_license>" \
  "$work/root/usr/share/metainfo/$id.larkpad.metainfo.xml" || fail "AppStream tells another licence"
# Each look is read whole first: grep -q ending a pipe early would fail the reader.
for program in usr/bin/larkpad usr/bin/publish usr/bin/larkcolor usr/libexec/tamberly/publish-window; do
  file="$work/root/$program"
  grep -q "Type:.*DYN" <<<"$(readelf -h "$file")" || fail "$program is not position-independent"
  grep -q GNU_RELRO <<<"$(readelf -lW "$file")" || fail "$program has no read-only relocations"
  grep -qE "BIND_NOW|FLAGS_1.*NOW" <<<"$(readelf -dW "$file")" || fail "$program binds late"
  grep -q __stack_chk_fail <<<"$(nm -D "$file")" || fail "$program has no stack protector"
done

echo "== lintian"
if ! command -v lintian >/dev/null; then
  fail "lintian is not installed (scripts/setup-deps installs it)"
fi
# Root is told it should not run lintian; that line is no finding.
lintian --pedantic --display-info --no-cfg "$deb" 2>&1 | grep -v "^running with root privileges" >"$work/lintian.out" || true
cat "$work/lintian.out"
# Only informational and pedantic notes may stay (the notes say which and why).
findings="$(grep -vE "^[IP]: " "$work/lintian.out" || true)"
[ -z "$findings" ] || fail "lintian finds errors or warnings: $findings"
echo "OK"

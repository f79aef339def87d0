#!/usr/bin/env bash
# Installs the build into a scratch prefix and builds the Debian package, then checks that both hold the binary,
# the menu entry, every icon size, the AppStream metadata and the licence, and that the validators accept them.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
id=org.korvane.Korvane
expected=(
  usr/bin/korvane
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/doc/korvane/copyright
)
for size in 16 24 32 48 64 128 256 512; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for f in "${expected[@]}"; do [[ -f "$scratch/$f" ]] || fail "install: $f missing"; done
[[ -x "$scratch/usr/bin/korvane" ]] || fail "install: korvane is not executable"
for size in 16 48 512; do
  dims=$(od -An -tu1 -j16 -N8 "$scratch/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [[ "$dims" == "${size}x${size}" ]] || fail "icon ${size}x${size} is $dims"
done
desktop-file-validate "$scratch/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$scratch/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q '<release version="[0-9]' "$scratch/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo has no release version"
echo "install: ${#expected[@]} files in place, validators pass"

(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null) || fail "cpack -G DEB"
deb=$(find "$scratch/deb" -maxdepth 1 -name 'korvane_*.deb' | head -1)
[[ -n "$deb" ]] || fail "no .deb written"
listing=$(dpkg-deb -c "$deb")
for f in "${expected[@]}"; do grep -q "\./$f\$" <<<"$listing" || fail "package: $f missing"; done
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6network6 libqt6sql6 libqscintilla2-qt6 libqt6sql6-sqlite; do
  grep -q "$dep" <<<"$depends" || fail "package Depends lacks $dep: $depends"
done
echo "package: $(basename "$deb"), Depends: $depends"

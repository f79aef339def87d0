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
# The tools module, in the library folder the program looks in (lib, or lib/<multiarch> for a /usr build).
module=$(cd "$scratch" && find usr/lib -path '*/korvane/korvane_tools.so' | head -1)
[[ -n "$module" ]] || fail "install: the tools module (usr/lib/.../korvane/korvane_tools.so) is missing"
expected+=("$module")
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

# The installed program opens its window and, once the first frame is drawn, loads its tools from where they were
# installed.
home="$scratch/home"
mkdir -p "$home" && chmod 700 "$home"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" \
  QT_QPA_PLATFORM=offscreen "$scratch/usr/bin/korvane" >"$scratch/run.out" 2>"$scratch/run.err" &
pid=$!
loaded=no
for _ in $(seq 100); do
  if grep -q "korvane_tools.so" "/proc/$pid/maps" 2>/dev/null; then loaded=yes; break; fi
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[[ $loaded == yes ]] || fail "the installed program did not load its tools: $(cat "$scratch/run.err")"
echo "install: the installed program loads its tools"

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

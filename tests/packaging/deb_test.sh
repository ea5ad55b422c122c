#!/usr/bin/env bash
# Builds the Debian package with CPack and checks what it declares and holds: dependencies on
# the Qt 6 and PCRE2 runtime packages that the programs link against, and the installed files.
# Usage: deb_test.sh BUILD_DIR GUI(ON|OFF)
set -euo pipefail
build=$1 gui=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$out"/tessaly_*.deb)
[ "$(wc -l <<<"$deb")" = 1 ] || fail "expected one package, got: $deb"
[[ $(basename "$deb") == tessaly_$(dpkg-deb -f "$deb" Version)_$(dpkg --print-architecture).deb ]] ||
  fail "package file name $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
declared() { grep -Eq "(^|, )$(sed 's/[+.]/\\&/g' <<<"$1")( |,|$)" <<<"$depends"; }
dpkg-deb -x "$deb" "$out/root"
# Every shared library that a program needs must come from a declared package.
for program in "$out"/root/usr/bin/*; do
  for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    # "libfoo1:amd64, libfoo1-dbg:amd64: /usr/lib/.../libfoo.so.1" names the owners.
    owners=$( (dpkg -S "*/$library" 2>/dev/null || true) | sed 's/: .*//' | tr ',' '\n' |
      sed 's/:.*//; s/ //g' | sort -u)
    [ -n "$owners" ] || fail "no package holds $library"
    found=""
    for owner in $owners; do if declared "$owner"; then found=$owner; fi; done
    [ -n "$found" ] || fail "$(basename "$program") needs $library ($owners), Depends: $depends"
  done
done
if [ "$gui" = ON ]; then
  for package in libqt6widgets6 libqt6network6 qt6-qpa-plugins libqt6svg6; do
    declared "$package" || fail "Depends lacks $package: $depends"
  done
fi
# Packages of the build only (headers, test frameworks) must never be required.
if grep -Eq -- '-dev\b|gtest|cli11' <<<"$depends"; then fail "build-only package in Depends: $depends"; fi

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/bin/tessaly ./usr/share/man/man1/tessaly.1
          ./usr/share/bash-completion/completions/tessaly)
[ "$gui" = ON ] && expected+=(./usr/bin/tessaly-gui ./usr/share/tessaly/help.html
                              ./usr/share/applications/tessaly.desktop
                              ./usr/share/icons/hicolor/scalable/apps/tessaly.svg
                              ./usr/share/icons/hicolor/48x48/apps/tessaly.png
                              ./usr/share/icons/hicolor/256x256/apps/tessaly.png)
for file in "${expected[@]}"; do
  grep -qxF "$file" <<<"$files" || fail "$file is not in the package"
done
# The programs are stripped: the debug build's symbols do not belong in the package.
if readelf -S "$out/root/usr/bin/tessaly" | grep -q '\.debug_info'; then
  fail "tessaly is not stripped"
fi
echo "package $(basename "$deb"): ok"

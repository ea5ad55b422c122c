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
needed=(libc6 libstdc++6 libpcre2-8-0)
[ "$gui" = ON ] && needed+=(libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 qt6-qpa-plugins)
for package in "${needed[@]}"; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
# Packages of the build only (headers, test frameworks) must never be required.
if grep -Eq -- '-dev\b|gtest|cli11' <<<"$depends"; then fail "build-only package in Depends: $depends"; fi

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/bin/tessaly ./usr/share/man/man1/tessaly.1
          ./usr/share/bash-completion/completions/tessaly)
[ "$gui" = ON ] && expected+=(./usr/bin/tessaly-gui ./usr/share/tessaly/help.html
                              ./usr/share/applications/tessaly.desktop
                              ./usr/share/icons/hicolor/scalable/apps/tessaly.svg)
for file in "${expected[@]}"; do
  grep -qxF "$file" <<<"$files" || fail "$file is not in the package"
done
# The programs are stripped: the debug build's symbols do not belong in the package.
dpkg-deb -x "$deb" "$out/root"
if readelf -S "$out/root/usr/bin/tessaly" | grep -q '\.debug_info'; then
  fail "tessaly is not stripped"
fi
echo "package $(basename "$deb"): ok"

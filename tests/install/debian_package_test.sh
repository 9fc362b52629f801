#!/usr/bin/env bash
# Builds the Debian package with CPack, checks it with lintian (no errors),
# unpacks it into a scratch folder (never installing it) and runs the unpacked
# tool with the unpacked library. Usage: debian_package_test.sh BUILD_DIR
# Exits 77 (skipped) where the Debian tools are missing.
set -euo pipefail
build=$1
for t in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$t" >/dev/null || { echo "$t not found: the package test is skipped"; exit 77; }
done
version=$(sed -nE 's/^CMAKE_PROJECT_VERSION:STATIC=(.*)/\1/p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$build/pelorn_${version}-1_${arch}.deb
rm -f "$deb"
(cd "$build" && cpack -G DEB >/dev/null)
[ -f "$deb" ] || { echo "cpack did not make $deb"; ls "$build"/*.deb 2>/dev/null; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || { echo "no dependencies recorded"; exit 1; }
for f in usr/bin/pelorn usr/include/pelorn.h usr/share/man/man1/pelorn.1.gz \
         usr/share/bash-completion/completions/pelorn usr/share/doc/pelorn/copyright; do
    [ -e "$work/root/$f" ] || { echo "the package lacks /$f"; exit 1; }
done
for f in libpelorn.so.2 pkgconfig/pelorn.pc cmake/Pelorn/PelornConfig.cmake; do
    [ -n "$(find "$work/root/usr/lib" -path "*/$f")" ] || { echo "the package lacks $f"; exit 1; }
done
if grep -q 'PELORN_HAVE_JNI:INTERNAL=ON' "$build/CMakeCache.txt" 2>/dev/null || [ -f "$build/pelorn.jar" ]; then
    [ -f "$work/root/usr/share/java/pelorn.jar" ] || { echo "the package lacks the jar"; exit 1; }
fi
# Stripped, and no absolute run path.
file -L "$work/root/usr/bin/pelorn" | grep -q 'stripped' && ! file -L "$work/root/usr/bin/pelorn" | grep -q 'not stripped' \
    || { echo "the tool is not stripped"; exit 1; }
if readelf -d "$work/root/usr/bin/pelorn" | grep -E 'R(UN)?PATH' | grep -vq 'ORIGIN'; then
    echo "the tool has an absolute run path"; exit 1
fi

# lintian refuses to run some checks as root only with a warning; errors fail.
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 || true)
echo "$report"
if grep -q '^E:' <<<"$report"; then
    echo "lintian reports errors"; exit 1
fi

# The unpacked tool runs with the unpacked library (its run path is relative).
out=$(env -u LD_LIBRARY_PATH "$work/root/usr/bin/pelorn" --version)
[ "$out" = "Pelorn $version" ] || { echo "unexpected version output: $out"; exit 1; }
ldd "$work/root/usr/bin/pelorn" | grep 'libpelorn' | grep -q "$work/root" \
    || { echo "the unpacked tool does not load the unpacked library"; exit 1; }
echo "package $deb passes"

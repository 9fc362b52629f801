#!/usr/bin/env bash
# Installs the build into a scratch prefix and builds three outside consumers
# against what was installed: C with pkg-config, C++ with find_package(Pelorn)
# and Java with pelorn.jar. Usage: consumers_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 here=$2/tests/install/consumers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

libdir=$(dirname "$(find "$prefix" -name 'libpelorn.so' | head -n1)")
pc=$libdir/pkgconfig/pelorn.pc
grep -qx "prefix=$prefix" "$pc" || { echo "pelorn.pc does not name the prefix $prefix:"; cat "$pc"; exit 1; }

# The installed tool finds its library through its run path alone.
env -u LD_LIBRARY_PATH "$prefix/bin/pelorn" --version

# C with pkg-config.
export PKG_CONFIG_PATH=$libdir/pkgconfig
cc -o "$work/c_consumer" "$here/c/main.c" $(pkg-config --cflags --libs pelorn)
LD_LIBRARY_PATH=$libdir "$work/c_consumer"

# C++ with the CMake package.
cmake -S "$here/cpp" -B "$work/cpp" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cpp" >/dev/null
"$work/cpp/consumer"

# Java with the jar and the library named by pelorn.library.path.
if [ -f "$prefix/share/java/pelorn.jar" ]; then
    javac -d "$work/java" -cp "$prefix/share/java/pelorn.jar" "$here/java/Consumer.java"
    java "-Dpelorn.library.path=$libdir/libpelorn.so" -cp "$prefix/share/java/pelorn.jar:$work/java" Consumer
else
    echo "no pelorn.jar installed (the Java bridge is not built): Java consumer skipped"
fi
echo "consumers built against the installed files"

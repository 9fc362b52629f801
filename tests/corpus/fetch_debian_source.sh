#!/bin/sh
# fetch_debian_source.sh DIR PACKAGE: downloads the Debian source package
# PACKAGE (glibc-source, linux-source) with apt-get download and unpacks the
# C files (*.c, *.h) of the tarball it installs under /usr/src into
# DIR/PACKAGE. A package that only depends on the real one (linux-source on
# linux-source-6.1) is followed to it. Nothing is installed; on a failure
# DIR/PACKAGE.download/apt.log tells why.
set -eu
dir=$1
package=$2
work="$dir/$package.download"
rm -rf "$work" "$dir/$package"
mkdir -p "$work" "$dir/$package"
cd "$work"
apt-get download "$package" >apt.log 2>&1
deb=$(ls ./*.deb)
dpkg-deb -x "$deb" unpacked
if ! find unpacked/usr/src -name '*.tar.*' 2>/dev/null | grep -q .; then
    real=$(dpkg-deb -f "$deb" Depends | sed 's/[ ,(].*//')
    apt-get download "$real" >>apt.log 2>&1
    dpkg-deb -x "$(ls ./"$real"_*.deb)" unpacked
fi
tarball=$(find unpacked/usr/src -name '*.tar.*' | head -n 1)
tar -xf "$tarball" -C "$dir/$package" --wildcards '*.c' '*.h'
cd "$dir"
rm -rf "$work"

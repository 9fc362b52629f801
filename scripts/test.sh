#!/usr/bin/env bash
# Builds Pelorn and runs every test: scripts/test.sh [--build-only|--test-only] [BUILD_DIR] [CMAKE_ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
mode=all
case "${1:-}" in --build-only|--test-only) mode=${1#--}; shift ;; esac
dir=${1:-build}; shift || true
jobs=$(nproc 2>/dev/null || echo 2)
if [ "$mode" != test-only ]; then
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    ninja -C "$dir" -j "$jobs"
fi
if [ "$mode" != build-only ]; then
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure
fi

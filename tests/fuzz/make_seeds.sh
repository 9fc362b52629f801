#!/usr/bin/env bash
# Builds the fuzzer's seed corpus from the fixture inputs: each seed is three
# header bytes (option lines, raw options flag and language) and the text.
set -euo pipefail
out=${1:?usage: make_seeds.sh OUTDIR}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
n=0
while IFS= read -r -d '' f; do
    n=$((n + 1))
    mode=0
    case "$f" in *java*) mode=4 ;; *csharp*|*sharp*) mode=6 ;; esac
    printf "\\x$(printf %02x $((n * 37 % 256)))\\x$(printf %02x $((n * 11 % 256)))\\x$(printf %02x $mode)" > "$out/seed$n"
    cat "$f" >> "$out/seed$n"
done < <(find "$root" -path '*/fixtures/*' -name '*.in' -print0 | sort -z)
echo "$n seeds in $out"

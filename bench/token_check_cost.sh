#!/usr/bin/env bash
# The cost of the token check beside the formatting it checks, in
# instructions counted by callgrind (they repeat exactly on any machine):
# for each benchmark text, with the default and the heavy options, the
# instructions spent in formatText, in checkTokens, and their ratio. The
# check must stay within a third of the formatting.
#
#   bench/token_check_cost.sh [NAME ...]
#
# BUILD names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
tool=$build/bench/token_check_cost
[ -x "$tool" ] || { echo "missing $tool: ninja -C $build token_check_cost" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The instructions collected inside the functions matching pattern.
count() {
    local pattern=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$work/out" --collect-atstart=no \
        --toggle-collect="$pattern" "$@" >/dev/null 2>"$work/log"
    sed -n 's/^summary: //p' "$work/out"
}

names=("$@")
[ ${#names[@]} -gt 0 ] || mapfile -t names < <("$tool")
printf '%-16s %-8s %14s %14s %7s\n' text options format check ratio
worst=0
for name in "${names[@]}"; do
    for options in default heavy; do
        args=("$tool" "$name")
        [ "$options" = heavy ] && args+=(heavy)
        format=$(count 'pelorn::formatText(*' "${args[@]}")
        check=$(count 'pelorn::checkTokens(*' "${args[@]}")
        ratio=$(awk -v c="$check" -v f="$format" 'BEGIN { printf "%.3f", c / f }')
        printf '%-16s %-8s %14s %14s %7s\n' "$name" "$options" "$format" "$check" "$ratio"
        worst=$(awk -v a="$worst" -v b="$ratio" 'BEGIN { print (b > a) ? b : a }')
    done
done
echo "highest ratio: $worst (limit 0.333)"
awk -v w="$worst" 'BEGIN { exit !(w <= 1 / 3) }'

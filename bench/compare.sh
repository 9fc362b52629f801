#!/usr/bin/env bash
# Times build/pelorn against the formatters installed on this machine and the
# scan ceiling, on one list of files.
#
#   bench/compare.sh [--runs N] [--limit MB] [--list FILE]
#
# BUILD names the build folder (default build).
# Without --list, C and C++ headers are taken from /usr/include, sorted by
# path, up to --limit megabytes (default 20). Every tool runs as one process
# over the whole list, formatting a fresh copy of the tree in place, --runs
# times (default 5). The table gives the median time, the spread (min-max),
# MB/s, the ratio to pelorn and the median CPU time (user and system, all
# threads). Tools that are not installed are left out: clang-format (LLVM
# style, and with ColumnLimit: 0), uncrustify (-c /dev/null),
# GNU indent (C files only). pelorn formats on one thread (--jobs=1; the next
# files are read and the changed ones written beside it), with the default
# options and with the benchmark's heavy option set, and once more on every
# core; pelorn-heavy-c formats only the C files, as GNU indent does.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=5 limit=20 list=""
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --limit) limit=$2; shift 2 ;;
        --list) list=$2; shift 2 ;;
        *) echo "usage: $0 [--runs N] [--limit MB] [--list FILE]" >&2; exit 2 ;;
    esac
done

build=${BUILD:-build}
pelorn=$PWD/$build/pelorn
scan=$PWD/$build/bench/scan
for t in "$pelorn" "$scan"; do
    [ -x "$t" ] || { echo "missing $t: build first (cmake -S . -B build -G Ninja && ninja -C build)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$work/src
mkdir -p "$src"

# Gather the files into one tree so that every tool sees the same bytes.
if [ -n "$list" ]; then
    xargs -d '\n' stat -c '%s %n' < "$list" > "$work/sized"
else
    find /usr/include -type f \( -name '*.h' -o -name '*.hpp' \) -size -512k -printf '%s %p\n' |
        LC_ALL=C sort -k2 > "$work/sized"
fi
awk -v limit=$((limit * 1024 * 1024)) '
    { size = $1; sub(/^[0-9]+ /, ""); if (total + size > limit) exit; total += size; print }' \
    "$work/sized" > "$work/chosen"
while IFS= read -r f; do
    mkdir -p "$src/$(dirname "$f")"
    cp "$f" "$src/$f"
done < "$work/chosen"
(cd "$src" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) > "$work/files"
(cd "$src" && grep -E '\.(c|h)$' "$work/files" || true) > "$work/cfiles"
bytes=$(cd "$src" && xargs -d '\n' cat < "$work/files" | wc -c)
cbytes=$(cd "$src" && xargs -d '\n' cat < "$work/cfiles" | wc -c)
nfiles=$(wc -l < "$work/files")
echo "files: $nfiles, $((bytes / 1024)) KB; runs: $runs"

printf 'ColumnLimit: 0\nBasedOnStyle: LLVM\n' > "$work/nolimit.clang-format"

# tool_cmd NAME: the command run inside a fresh copy, over the list.
tool_cmd() {
    case "$1" in
        pelorn) echo "xargs -d '\\n' -a '$work/files' '$pelorn' --suffix=none --quiet --options=none --jobs=1" ;;
        pelorn-heavy) echo "xargs -d '\\n' -a '$work/files' '$pelorn' --suffix=none --quiet --options=none --jobs=1 $heavy" ;;
        pelorn-heavy-c) echo "xargs -d '\\n' -a '$work/cfiles' '$pelorn' --suffix=none --quiet --options=none --jobs=1 $heavy" ;;
        pelorn-all-cores) echo "xargs -d '\\n' -a '$work/files' '$pelorn' --suffix=none --quiet --options=none" ;;
        scan) echo "'$scan' '$work/out' - < '$work/files'" ;;
        clang-format-llvm) echo "xargs -d '\\n' -a '$work/files' clang-format -i --style=LLVM" ;;
        clang-format-nolimit) echo "xargs -d '\\n' -a '$work/files' clang-format -i --style=file:'$work/nolimit.clang-format'" ;;
        uncrustify) echo "uncrustify -q -c /dev/null --no-backup -F '$work/files'" ;;
        indent) echo "VERSION_CONTROL=none xargs -d '\\n' -a '$work/cfiles' indent" ;;
    esac
}

# The heavy option set of the benchmark program.
heavy="--style=allman --pad-oper --pad-paren --align-pointer=name --max-code-length=80 --break-after-logical --add-brackets --break-blocks"
tools=(pelorn pelorn-heavy pelorn-all-cores scan)
command -v clang-format >/dev/null && tools+=(clang-format-llvm clang-format-nolimit)
command -v uncrustify >/dev/null && tools+=(uncrustify)
command -v indent >/dev/null && [ -s "$work/cfiles" ] && tools+=(pelorn-heavy-c indent)

: > "$work/results"
TIMEFORMAT='%R %U %S'
for tool in "${tools[@]}"; do
    cmd=$(tool_cmd "$tool")
    for ((r = 0; r < runs; r++)); do
        rm -rf "$work/copy" "$work/out"
        cp -r "$src" "$work/copy"
        mkdir -p "$work/out"
        # Wall time, and the CPU time of the tool's process and threads.
        times=$( { time (cd "$work/copy" && eval "$cmd" >/dev/null 2>&1 || true); } 2>&1 )
        read -r real user sys <<< "$times"
        awk -v t="$tool" -v r="$real" -v u="$user" -v s="$sys" \
            'BEGIN { printf "%s %.3f %.3f\n", t, r, u + s }' >> "$work/results"
    done
done

# Median, min and max per tool; MB/s over the bytes that tool formats.
awk -v bytes="$bytes" -v cbytes="$cbytes" '
    { t[$1] = t[$1] " " $2; c[$1] = c[$1] " " $3; order[$1] = order[$1] ? order[$1] : ++n; names[order[$1]] = $1 }
    function median(s,   a, k, i, j, x) {
        k = split(s, a, " ")
        for (i = 2; i <= k; i++) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; j--) a[j+1] = a[j]; a[j+1] = x }
        lo = a[1]; hi = a[k]
        return (k % 2) ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
    }
    END {
        printf "%-22s %10s %21s %10s %20s %12s\n", "tool", "median s", "spread s (min-max)", "MB/s", "time/byte vs pelorn", "CPU s"
        base = median(t["pelorn"]); baserate = bytes / base
        for (i = 1; i <= n; i++) {
            name = names[i]; m = median(t[name]); low = lo; high = hi
            b = (name == "indent" || name == "pelorn-heavy-c") ? cbytes : bytes
            rate = b / m
            printf "%-22s %10.3f %10.3f-%-10.3f %10.1f %20.2f %12.3f\n", name, m, low, high, rate / 1048576, baserate / rate, median(c[name])
        }
    }' "$work/results"

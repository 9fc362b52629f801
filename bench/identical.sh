#!/usr/bin/env bash
# Shows that the formatted output has not changed by one byte.
#
#   bench/identical.sh save DIR     format everything into DIR (the reference)
#   bench/identical.sh check DIR    format again and compare with DIR
#
# The formatted texts are every fixture input under tests/*/fixtures with its
# own options file, and a fixed sample of real code under four option sets
# (default, a heavy set, and two others that reach the remaining settings):
# C and C++ headers from /usr/include (boost included), Java from the JDK's
# src.zip (unpacked into $CORPUS/java on first use) and C# from the GTK#
# examples. save keeps the lists of files it formatted in DIR/samples, and
# check formats exactly those again, so a package installed meanwhile changes
# nothing. check names the first differing file and exits 1 on a difference.
#
# Environment: BUILD, the build folder holding pelorn_format_files (default
# build); CORPUS, where the Java sources are unpacked (default $BUILD/corpus);
# LIMIT_MB, the size of the C/C++ and of the Java sample (default 12 each);
# FIXTURES, the folder searched for fixtures (default tests).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: $0 save|check DIR" >&2; exit 2; }
[ $# -eq 2 ] || usage
mode=$1 dir=$2
case "$mode" in save|check) ;; *) usage ;; esac

build=${BUILD:-build}
tool=$build/pelorn_format_files
[ -x "$tool" ] || { echo "missing $tool: ninja -C $build pelorn_format_files" >&2; exit 2; }
corpus=${CORPUS:-$build/corpus}
limit=$(( ${LIMIT_MB:-12} * 1024 * 1024 ))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every n-th file of a sorted list, n chosen so that about $limit bytes remain.
sample() {
    local list=$1
    local total
    total=$(tr '\n' '\0' < "$list" | xargs -0 -r stat -c %s | awk '{s += $1} END {print s + 0}')
    local stride=$(( total / limit + 1 ))
    awk -v n="$stride" 'NR % n == 1 || n == 1' "$list"
}

# Real code. The sample is chosen at save time and kept with the reference,
# so that check formats the same files even when packages change meanwhile.
if [ "$mode" = check ] && [ -f "$dir/samples/cpp.list" ]; then
    cp "$dir/samples/cpp.list" "$dir/samples/java.list" "$dir/samples/cs.list" "$dir/samples/fixtures.list" "$work/"
else
    find /usr/include -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.hh' -o -name '*.hxx' -o -name '*.ipp' -o -name '*.tcc' \) \
        | LC_ALL=C sort > "$work/cpp.all"
    sample "$work/cpp.all" > "$work/cpp.list"

    java_src=/usr/lib/jvm/openjdk-17/lib/src.zip
    if [ ! -d "$corpus/java" ] && [ -f "$java_src" ]; then
        mkdir -p "$corpus/java"
        unzip -q -o "$java_src" 'java.base/java/*' 'java.desktop/javax/swing/*' 'java.sql/*' -d "$corpus/java"
    fi
    : > "$work/java.all"
    [ -d "$corpus/java" ] && find "$(cd "$corpus/java" && pwd)" -type f -name '*.java' | LC_ALL=C sort > "$work/java.all"
    sample "$work/java.all" > "$work/java.list"

    : > "$work/cs.list"
    [ -d /usr/share/gtk-sharp3-examples ] && find /usr/share/gtk-sharp3-examples -type f -name '*.cs' | LC_ALL=C sort > "$work/cs.list"
fi

# Option sets, one file per set and language.
declare -A sets=(
    [default]=""
    [heavy]="style=allman pad-oper pad-paren align-pointer=name max-code-length=80 break-after-logical add-brackets break-blocks"
    [tabs]="style=kr indent=tab indent-switches indent-cases indent-namespaces indent-labels indent-preprocessor indent-col1-comments break-closing-brackets unpad-paren pad-header align-pointer=type align-reference=name break-elseifs keep-one-line-blocks convert-tabs close-templates"
    [gnu]="style=gnu indent=force-tab=4 min-conditional-indent=0 max-instatement-indent=60 delete-empty-lines fill-empty-lines pad-paren-in pad-oper keep-one-line-statements add-one-line-brackets break-blocks=all align-pointer=middle align-reference=type max-code-length=100"
)
declare -A langs=([cpp]="" [java]="mode=java" [cs]="mode=cs")

out=$dir
if [ "$mode" = check ]; then
    [ -d "$dir" ] || { echo "no reference in $dir" >&2; exit 2; }
    out=$work/out
fi
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

# One list per option set; the fixtures join the default set's list.
for set in "${!sets[@]}"; do
    : > "$work/run.$set"
    for lang in "${!langs[@]}"; do
        opt=$work/$set.$lang.opt
        echo "${langs[$lang]} ${sets[$set]}" | tr ' ' '\n' > "$opt"
        while IFS= read -r f; do
            printf '%s\t%s\t%s\n' "$f" "$opt" "$out/$set/$lang$f"
        done < "$work/$lang.list" >> "$work/run.$set"
    done
done
if [ ! -f "$work/fixtures.list" ]; then
    fixtures=$(cd "${FIXTURES:-tests}" && pwd)
    (cd "$fixtures" && find . -path '*/fixtures/*' -type f -name '*.in' | LC_ALL=C sort) | while IFS= read -r f; do
        f=${f#./}
        opt=$fixtures/${f%.in}.opt
        [ -f "$opt" ] || opt=""
        printf '%s\t%s\n' "$fixtures/$f" "$opt"
    done > "$work/fixtures.list"
fi
while IFS=$'\t' read -r f opt; do
    name=${f#*/tests/}
    printf '%s\t%s\t%s\n' "$f" "$opt" "$out/fixtures/${name%.in}.out"
done < "$work/fixtures.list" >> "$work/run.default"

pids=()
for set in "${!sets[@]}"; do
    "$tool" < "$work/run.$set" 2> "$out/$set.stderr" &
    pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
[ $status -eq 0 ] || { echo "pelorn_format_files failed; see $out/*.stderr" >&2; exit 2; }

files=$(find "$out" -type f | wc -l)
bytes=$(du -sb "$out" | cut -f1)
if [ "$mode" = save ]; then
    mkdir -p "$out/samples"
    cp "$work/cpp.list" "$work/java.list" "$work/cs.list" "$work/fixtures.list" "$out/samples/"
    echo "saved $files files ($bytes bytes) in $dir"
    exit 0
fi

if diff -rq -x samples "$dir" "$out" > "$work/diff"; then
    echo "identical: $files files ($bytes bytes)"
    exit 0
fi
count=$(wc -l < "$work/diff")
first=$(LC_ALL=C sort "$work/diff" | sed -n 1p)
echo "DIFFERENT: $count of $files files; first: $first" >&2
exit 1

#!/usr/bin/env bash
# Drives the bash completion through bash's own completion machinery: the
# function that `complete -p pelorn` names is called with the words of a
# command line, as bash calls it when Tab is pressed.
# Usage: completion_test.sh BUILD_DIR COMPLETION_SCRIPT
set -uo pipefail
export PATH=$1:$PATH
# shellcheck source=/dev/null
source "$2"
registration=$(complete -p pelorn) || { echo "no completion registered for pelorn"; exit 1; }
func=$(sed -E 's/.*-F ([^ ]+).*/\1/' <<<"$registration")
failed=0

# complete LINE: the words of LINE (split as bash splits them, '=' a word of
# its own), the cursor at the end; prints the candidates one per line.
complete_line() {
    local line=$1
    COMP_LINE=$line COMP_POINT=${#line}
    read -r -a COMP_WORDS <<<"$(sed -E 's/=/ = /g' <<<"$line")"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    [[ $line == *"=" ]] && COMP_WORDS+=("")
    # "--style=" ends with the word "=": the cursor is on it, not after it.
    [[ $line == *"=" ]] && unset 'COMP_WORDS[${#COMP_WORDS[@]}-1]'
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$func" pelorn "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]:-}"
    printf '%s\n' "${COMPREPLY[@]}"
}

expect() {  # expect LINE WORD...: each WORD is among the candidates
    local line=$1; shift
    local got; got=$(complete_line "$line")
    local w
    for w in "$@"; do
        grep -qxF -- "$w" <<<"$got" || { echo "'$line' does not offer '$w'; it offers: $(tr '\n' ' ' <<<"$got")"; failed=1; }
    done
}

expect_exactly() {  # expect_exactly LINE WORD...: the candidates are the WORDs
    local line=$1; shift
    local got; got=$(complete_line "$line" | sort | tr '\n' ' ')
    local want; want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
    [ "$got" = "$want" ] || { echo "'$line' offers '$got', expected '$want'"; failed=1; }
}

# Every long option of the help, from a bare "--".
while IFS= read -r o; do
    expect "pelorn --" "$o"
done < <(pelorn --help | grep -oE -- '--[a-z0-9][a-z0-9-]*=?' | sort -u)
expect_exactly "pelorn --pad-o" "--pad-oper"
expect_exactly "pelorn --align-p" "--align-pointer="
expect "pelorn --style=" allman java kr stroustrup whitesmith banner gnu linux horstmann 1tbs pico lisp
expect_exactly "pelorn --style=st" stroustrup
expect_exactly "pelorn --mode=" c java cs
expect_exactly "pelorn --align-pointer=" type middle name
expect_exactly "pelorn --align-reference=n" none name
expect_exactly "pelorn --lineend=" windows linux macold
expect_exactly "pelorn --color=" auto always never
expect_exactly "pelorn --report=" lines github
# File names after the options.
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
touch "$dir/alpha.cpp" "$dir/beta.java"
expect_exactly "pelorn -r $dir/al" "$dir/alpha.cpp"
exit $failed

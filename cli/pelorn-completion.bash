# bash completion for pelorn
#
# Long options are taken from `pelorn --help`, so that every option the
# installed tool knows is offered; the values of the options that take a word
# from a fixed list are listed here.

_pelorn_long_options()
{
    "$1" --help 2>/dev/null | grep -oE -- '--[a-z0-9][a-z0-9-]*=?' | sort -u
}

_pelorn_values()
{
    case $1 in
        --style) echo "allman ansi bsd break java attach kr k/r stroustrup whitesmith banner gnu linux horstmann 1tbs otbs pico lisp python" ;;
        --mode) echo "c java cs" ;;
        --align-pointer) echo "type middle name" ;;
        --align-reference) echo "none type middle name" ;;
        --lineend) echo "windows linux macold" ;;
        --brackets) echo "break attach linux stroustrup run-in" ;;
        --indent) echo "spaces= tab= force-tab= force-tab-x=" ;;
        --break-blocks) echo "all" ;;
        --color) echo "auto always never" ;;
        --report) echo "lines github" ;;
        --suffix|--options) echo "none" ;;
        *) return 1 ;;
    esac
}

_pelorn()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=""
    [ "$COMP_CWORD" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD-1]}
    local option="" value="" prefix=""
    # With '=' among the word breaks (bash's default) "--style=al" arrives as
    # "--style" "=" "al"; without it, as one word.
    if [ "$cur" = "=" ]; then
        option=$prev
    elif [ "$prev" = "=" ] && [ "$COMP_CWORD" -gt 1 ]; then
        option=${COMP_WORDS[COMP_CWORD-2]} value=$cur
    elif [[ $cur == --*=* ]]; then
        option=${cur%%=*} value=${cur#*=} prefix="$option="
    fi

    COMPREPLY=()
    if [ -n "$option" ]; then
        local values
        if values=$(_pelorn_values "$option"); then
            local v
            for v in $values; do
                [[ $v == "$value"* ]] && COMPREPLY+=("$prefix$v")
            done
            [ ${#COMPREPLY[@]} -eq 1 ] && [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
        else
            # A file or a path: --options=FILE, --assume-filename=PATH and the like.
            local f
            while IFS= read -r f; do COMPREPLY+=("$prefix$f"); done < <(compgen -f -- "$value")
        fi
        return 0
    fi
    if [[ $cur == -* ]]; then
        local o
        while IFS= read -r o; do
            [[ $o == "$cur"* ]] && COMPREPLY+=("$o")
        done < <(_pelorn_long_options "${COMP_WORDS[0]}")
        # An option that takes a value goes on without a space after its '='.
        [ ${#COMPREPLY[@]} -eq 1 ] && [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
        return 0
    fi
    local f
    while IFS= read -r f; do COMPREPLY+=("$f"); done < <(compgen -f -- "$cur")
    return 0
}

complete -o filenames -F _pelorn pelorn

#!/usr/bin/env bash
# Every option that `pelorn -h` lists appears in the man page, and the page
# renders without warnings. Usage: manpage_test.sh PELORN MANPAGE
set -euo pipefail
tool=$1 page=$2
# The page as text: roff's escaped dashes and font changes removed.
text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page")
missing=0
while IFS= read -r option; do
    if ! grep -qF -- "$option" <<<"$text"; then
        echo "the man page does not mention $option"
        missing=1
    fi
done < <("$tool" -h | grep -oE -- '(^|[ ,|(])--?[A-Za-z0-9][A-Za-z0-9-]*' | sed -E -e 's/^[ ,|(]//' -e 's/([A-Za-z])N$/\1/' | sort -u)
if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
    if [ -n "$warnings" ]; then
        echo "man reports: $warnings"
        missing=1
    fi
fi
exit $missing

#!/usr/bin/env bash
# `man vitrolan-cli` names every command and option that `vitrolan-cli --help` names,
# and no option the tool does not know.
#   man_cli.sh VITROLAN_CLI MAN_PAGE
set -euo pipefail
cli="$1"
page="$2"
fail() { echo "FAIL: $*"; exit 1; }

help="$(HOME="$(mktemp -d)" "$cli" --help)"
roff="$(sed 's/\\-/-/g' "$page")"
options() { grep -o -- '--[a-z][a-z-]*' | sort -u; }

missing=()
while read -r cmd; do
  grep -Eq "^\.(B|BI|BR) \"?$cmd( |\"|$)" <<<"$roff" || missing+=("$cmd")
done < <(sed -n 's/^  \([a-z]\+\) .*/\1/p; s/^  \([a-z]\+\)$/\1/p' <<<"$help")
[ ${#missing[@]} -eq 0 ] || fail "the man page lacks the commands: ${missing[*]}"

only_help="$(comm -23 <(options <<<"$help") <(options <<<"$roff") | tr '\n' ' ')"
[ -z "$only_help" ] || fail "the man page lacks the options: $only_help"
only_man="$(comm -13 <(options <<<"$help") <(options <<<"$roff") | tr '\n' ' ')"
[ -z "$only_man" ] || fail "the man page names options --help does not: $only_man"
echo "man page and --help name the same commands and options"

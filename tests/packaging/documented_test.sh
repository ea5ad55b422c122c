#!/usr/bin/env bash
# The manual page and the bash completion follow the real command: every subcommand and
# every option that `tessaly --help` and `tessaly COMMAND --help` list, and every language
# id, appears in both; and the completion offers what a user expects at each position.
# Usage: documented_test.sh TESSALY MANUAL_PAGE COMPLETION
set -euo pipefail
tessaly=$1 manual=$2 completion=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# shellcheck source=/dev/null
source "$completion"
# Completes the words as bash would with the cursor at the end of the last one.
complete_words() {
  COMP_WORDS=("$tessaly" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _tessaly
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

# "  -t,--target TEXT..." gives -t and --target; positionals and wrapped lines are skipped.
options_of() {
  "$tessaly" "$@" --help | sed -n 's/^  \(-[^ ]*\).*/\1/p' | tr ',' '\n'
}
subcommands=$("$tessaly" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$subcommands" ] || fail "no subcommands found in 'tessaly --help'"

# An option is documented where a .B, .BI or .BR line (an entry's tag) names it.
in_manual() {
  local escaped
  escaped=$(sed 's/-/\\\\-/g' <<<"$1")
  grep -Eq "^\.B[IR]? (.* )?$escaped( |\"|\$)" "$manual"
}

for option in $(options_of); do
  in_manual "$option" || fail "manual page lacks the global option $option"
  grep -qw -- "$option" <<<"$(complete_words -)" || fail "completion lacks the global option $option"
done
for command in $subcommands; do
  grep -q "^\.SS \"$command\b" "$manual" || fail "manual page has no section for '$command'"
  grep -qw "$command" <<<"$(complete_words "")" || fail "completion lacks the command $command"
  offered=$(complete_words "$command" -)
  for option in $(options_of "$command"); do
    in_manual "$option" || fail "manual page lacks '$command $option'"
    grep -qw -- "$option" <<<"$offered" || fail "completion lacks '$command $option'"
  done
done

all_ids=$("$tessaly" languages | sed -n 's/^[^ ].*(\([^()]*\))$/\1/p' | sort | tr '\n' ' ' | sed 's/ $//')
[ -n "$all_ids" ] || fail "no language ids from 'tessaly languages'"
[ "$(complete_words code --lang "")" = "$all_ids" ] || fail "--lang completes to '$(complete_words code --lang "")', not '$all_ids'"
# The manual names our own languages; the installed syntax definitions listed after them
# vary by machine.
ids=$("$tessaly" languages | sed -n '/^== /q; s/^[^ ].*(\([^()]*\))$/\1/p')
for id in $ids; do
  grep -Eq "^\.BR? $id( [,.])?$" "$manual" || fail "manual page does not list the language id $id"
done

# Completions at typical positions: word typed so far -> what is offered ("" for bash's own
# file name completion).
while IFS='|' read -r words expected; do
  read -ra typed <<<"$words"
  [[ $words == *' ' ]] && typed+=("")
  got=$(complete_words "${typed[@]}")
  [ "$got" = "$expected" ] || fail "'tessaly $words' completes to '$got', expected '$expected'"
done <<'CASES'
sc|scheme script
--encoding |cp1252 utf-8
--encoding cp1252 co|code
--newline |crlf lf
--newline crlf te|text
script -t p|perl php
code -f |html rtf
code --lang pas|pascal
code --size 7|7
code --scheme |
code -o |
rtf --o|--only-definite --optimize --output
text notes.txt --header-f|--header-file
CASES

if ((failures)); then
  echo "$failures failed" >&2
  exit 1
fi
echo "manual page and completion cover every command, option and language: ok"

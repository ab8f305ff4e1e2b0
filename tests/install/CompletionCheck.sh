#!/bin/bash
# quiltix-cli's bash completion and man page against the program's help:
# every command and every option the help lists is completed and described.
#   CompletionCheck.sh QUILTIX_CLI COMPLETION MAN_PAGE
set -eu
CLI=$1
COMPLETION=$2
MAN_PAGE=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shellcheck disable=SC1090
. "$COMPLETION"

# The completions offered for a command line whose last word is being typed.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quiltix_cli
  echo " ${COMPREPLY[*]} "
}

# Commands (the words of the help's Subcommands section), with their own.
commands_of() {
  "$CLI" "$@" --help | awk '/^Subcommands:/ { on = 1; next } on && /^  [a-z]/ { print $1 } on && /^$/ { on = 0 }'
}
options_of() {
  # Option lines open with two spaces and the option's names; the texts of
  # commands may name options of other commands.
  "$CLI" "$@" --help | grep -oE '^  (-[a-zA-Z],)?--[a-z][a-z0-9-]*' | sed 's/^ *\(-[a-zA-Z],\)\{0,1\}//' | sort -u
}

check_command() {
  local words=("$@")
  for option in $(options_of "${words[@]}"); do
    [[ $(complete_words quiltix-cli "${words[@]}" "$option") == *" $option "* ]] ||
      fail "quiltix-cli ${words[*]} $option is not completed"
    grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" "$MAN_PAGE" ||
      fail "the man page lacks $option of quiltix-cli ${words[*]}"
  done
  for sub in $(commands_of "${words[@]}"); do
    [[ $(complete_words quiltix-cli "${words[@]}" "${sub:0:2}") == *" $sub "* ]] ||
      fail "quiltix-cli ${words[*]} $sub is not completed"
    grep -qF ".SS \"$(printf '%s ' "${words[@]}" "$sub" | sed 's/^ *//; s/ *$//')\"" "$MAN_PAGE" ||
      fail "the man page has no section for quiltix-cli ${words[*]} $sub"
    check_command "${words[@]}" "$sub"
  done
}

[ -n "$(commands_of)" ] || fail "quiltix-cli --help lists no commands"
check_command

# Values: the words of a choice, folders for a folder.
[[ $(complete_words quiltix-cli create --mode "") == " beginner advanced tile " ]] ||
  fail "create --mode does not offer its modes: $(complete_words quiltix-cli create --mode "")"
[[ $(complete_words quiltix-cli library create --kind t) == " tiles " ]] ||
  fail "library create --kind does not offer tiles"
[[ $(complete_words quiltix-cli --app-folder /tmp/x library "") == " create add remove update " ]] ||
  fail "the value of --app-folder is taken for a command"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "completion and man page cover every command and option"

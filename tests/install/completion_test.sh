#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completions offer every option the programs' --help texts list, and, where
# bash-completion is installed, complete as a user would see it.
# Usage: completion_test.sh SOURCE_DIR NUMORA NUMORA_SERVER
set -u
source=$1
numora=$2
server=$3
failed=0
fail() { echo "completion_test: $*" >&2; failed=1; }

# The long options of a help text.
options_of() { "$@" --help | grep -o -- '--[a-z][a-z-]*' | sort -u; }
check_listed() {
  local file=$1
  shift
  for option in $(options_of "$@"); do
    grep -qF -- "$option" "$source/data/completions/$file" || fail "$file does not offer $option ($*)"
  done
}
check_listed numora "$numora"
check_listed numora "$numora" tasks
check_listed numora "$numora" stats
check_listed numora-server "$server"

completion=/usr/share/bash-completion/bash_completion
if [ ! -r "$completion" ]; then
  echo "completion_test: bash-completion is not installed; checked the lists only"
  exit "$failed"
fi
# What the completion offers for the words of a command line, the last one being completed.
offers() {
  bash -c '
    source "$1" && source "$2" || exit 1
    shift 2
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    function=$(complete -p "$1" | sed "s/.*-F \([^ ]*\).*/\1/")
    "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$source/data/completions/$1" "${@:2}"
}
expect() {
  local file=$1 want=$2
  shift 2
  got=$(offers "$file" "$@" | sort | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "'$*' offers '$got', not '$want'"
}
expect numora "--lang " numora --la
expect numora "en ru " numora --lang ''
expect numora "stats " numora st
expect numora "ADDITION " numora tasks --operation AD
expect numora "EASY HIGH MEDIUM " numora tasks --tier ''
expect numora "--random-inner " numora tasks --ra
expect numora "csv json table " numora stats --format ''
expect numora "--data-dir " numora stats --data
expect numora "auto gl software " numora --renderer ''
expect numora-server "--threads " numora-server --th
exit "$failed"

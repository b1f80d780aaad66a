#!/usr/bin/env bash
# Fails when the program PROGRAM defines a function that one of the LIBRARIES
# defines: zapamix-tsv must hold nothing of the console and the screens.
# usage: no_screen_symbols.sh PROGRAM LIBRARY...
set -euo pipefail
program="$1"
shift
defined() { nm --defined-only -C "$@" 2>/dev/null | awk '$2 == "T" { $1 = ""; $2 = ""; sub(/^  /, ""); print }' | grep '^zapamix::' | sort -u; }
program_symbols="$(defined "$program")"
if [ -z "$program_symbols" ]; then
  echo "$program has no symbols of the program to compare" >&2
  exit 1
fi
shared="$(comm -12 <(echo "$program_symbols") <(defined "$@"))"
if [ -n "$shared" ]; then
  echo "$(basename "$program") holds functions of the screen libraries:" >&2
  echo "$shared" >&2
  exit 1
fi

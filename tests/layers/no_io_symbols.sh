#!/usr/bin/env bash
# Fails when the static LIBRARY calls a function of the host's file or
# terminal input and output, of its signals or environment, or of terminfo:
# the renderer turns a grid into bytes and nothing else.
# usage: no_io_symbols.sh LIBRARY
set -euo pipefail
library="$1"
forbidden='^(open|openat|close|read|write|pread|pwrite|poll|select|pipe2?|ioctl|fcntl|isatty|ttyname|tc[a-z]+|sig[a-z]+|signal|raise|kill|getenv|setenv|_exit|exit|f?printf|f?puts|fopen|fwrite|setupterm|del_curterm|cur_term|tiget[a-z]+|ti?parm|tputs|putp|newterm|initscr|endwin)$'
undefined="$(nm --undefined-only "$library" | awk 'NF == 2 { print $2 }' | sort -u)"
if [ -z "$undefined" ]; then
  echo "$library calls nothing: not a library of the program?" >&2
  exit 1
fi
calls="$(grep -E "$forbidden" <<<"$undefined" || true)"
if [ -n "$calls" ]; then
  echo "$(basename "$library") calls the host's input and output:" >&2
  echo "$calls" >&2
  exit 1
fi

#!/usr/bin/env bash
# Installs the Debian packages Zapamix needs, when missing: what building and
# running need, and with --tests also what the tests, the fuzz runs and the
# Debian package need.
#
#   ./scripts/setup.sh [--tests]
set -euo pipefail

build=(build-essential cmake pkg-config libncurses-dev ncurses-term)
tests=(libgtest-dev tmux xterm xvfb xdotool python3 clang libclang-rt-dev locales mandoc groff-base dpkg-dev file lintian)
packages=("${build[@]}")
case "${1:-}" in
  "") ;;
  --tests) packages+=("${tests[@]}") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing the missing Debian packages: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
# The end-to-end tests run the program in a UTF-8 locale.
if [ "${1:-}" = --tests ] && ! locale -a 2>/dev/null | grep -qi '^c\.utf-\?8$'; then
  echo "warning: no C.UTF-8 locale" >&2
fi

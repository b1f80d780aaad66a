#!/usr/bin/env bash
# Installs the Debian packages Zapamix needs, when missing: what building and
# running need, and with --tests also what the tests, the fuzz runs and the
# Debian package need. Not root, it installs through sudo; without sudo it
# names the packages and the command that installs them, and fails. It waits
# for another apt or dpkg to finish, and keeps apt's output in a log that it
# shows only when installing fails.
#
#   ./scripts/setup.sh [--tests]
set -euo pipefail

build=(build-essential cmake pkg-config libncurses-dev ncurses-term)
tests=(libgtest-dev tmux strace xterm xvfb xdotool python3 clang libclang-rt-dev locales mandoc groff-base dpkg-dev file lintian)
packages=("${build[@]}")
case "${1:-}" in
  "") ;;
  --tests) packages+=("${tests[@]}") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

# How long another apt or dpkg (unattended-upgrades, a second terminal) may
# hold its lock before we give up, in seconds.
lock_wait=600
lists_lock=/var/lib/apt/lists/lock
dpkg_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/cache/apt/archives/lock)

# held FILE: some process holds a lock on FILE. apt's locks are fcntl locks,
# which /proc/locks lists by device and inode, readable without root.
held() {
  local major minor inode
  read -r major minor inode < <(stat -c '%Hd %Ld %i' "$1" 2>/dev/null) || return 1
  grep -q " $(printf '%02x:%02x' "$major" "$minor"):$inode " /proc/locks 2>/dev/null
}

# wait_for FILE...: until no process holds a lock on any of them.
wait_for() {
  local waited=0 file busy
  while true; do
    busy=""
    for file in "$@"; do
      if held "$file"; then busy=$file; break; fi
    done
    [ -z "$busy" ] && return 0
    [ "$waited" -eq 0 ] && echo "Waiting for another apt or dpkg to finish (it holds $busy) ..."
    if [ "$waited" -ge "$lock_wait" ]; then
      echo "$0: $busy is still locked after $lock_wait s" >&2
      return 1
    fi
    sleep 1
    waited=$((waited + 1))
  done
}

# apt-get update waits for the dpkg lock when told to, but not for the lists
# lock: wait for that here, and again if another apt took it in between.
update_lists() {
  while true; do
    wait_for "$lists_lock" || return 1
    "${apt[@]}" -qq update >>"$log" 2>&1 && return 0
    held "$lists_lock" || return 1
  done
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    {
      echo "$0: these Debian packages are missing: ${missing[*]}"
      echo "You are not root and there is no sudo here. Install them as root with"
      echo "    su -c 'apt-get install ${missing[*]}'"
      echo "and run this command again."
    } >&2
    exit 1
  fi
  log="$(mktemp "${TMPDIR:-/tmp}/zapamix-setup.XXXXXX")"
  # env after sudo: sudo would drop a variable set before it.
  apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o "DPkg::Lock::Timeout=$lock_wait"
       -o Dpkg::Use-Pty=0)
  echo "Installing the missing Debian packages (apt's output goes to $log): ${missing[*]}"
  if ! update_lists || ! { wait_for "${dpkg_locks[@]}" && "${apt[@]}" install "${missing[@]}" >>"$log" 2>&1; }; then
    echo "$0: installing ${missing[*]} failed" >&2
    if [ -s "$log" ]; then
      echo "The end of apt's output (all of it is in $log):" >&2
      tail -n 15 "$log" | sed 's/^/    /' >&2
    fi
    exit 1
  fi
  rm -f "$log"
fi
# The end-to-end tests run the program in a UTF-8 locale.
if [ "${1:-}" = --tests ] && ! locale -a 2>/dev/null | grep -qi '^c\.utf-\?8$'; then
  echo "warning: no C.UTF-8 locale" >&2
fi

#!/usr/bin/env bash
# scripts/setup.sh with stand-ins for dpkg-query (no package is installed),
# apt-get (records how it is called) and sudo, so that nothing is installed:
# without root or sudo it names the packages and the su command and fails;
# as root it waits for a held lock of apt's and keeps apt's output off the
# terminal; through sudo, a failing apt shows its last lines.
# usage: test_setup.sh SCRIPTS_DIR
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "SKIP: only root can run the script as another user"; exit 77; }
command -v setpriv >/dev/null || { echo "SKIP: no setpriv"; exit 77; }

fail() { echo "FAIL: $*" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$1/setup.sh" "$work/setup.sh"
mkdir -m 1777 "$work/tmp"

# Every command there is but sudo, dpkg-query and apt-get.
mkdir "$work/bin"
ln -s /usr/local/bin/* /usr/bin/* /bin/* /usr/sbin/* /sbin/* "$work/bin/" 2>/dev/null || true
rm -f "$work/bin/sudo" "$work/bin/dpkg-query" "$work/bin/apt-get"
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
cat > "$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "DEBIAN_FRONTEND=$DEBIAN_FRONTEND $*" >> "$APT_CALLS"
[ -z "${RELEASED:-}" ] || [ -e "$RELEASED" ] || echo "while the lock was held" >> "$APT_CALLS"
echo "Reading package lists..."
echo "E: a stand-in's error" >&2
exit "${APT_EXIT:-0}"
STUB
chmod 755 "$work/bin/dpkg-query" "$work/bin/apt-get"
[ "$(PATH="$work/bin" command -v apt-get)" = "$work/bin/apt-get" ] || fail "the stand-in apt-get is not first"

as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
run() {  # [USER-PREFIX...] -- ARGS: runs setup.sh with the stand-ins, sets code, out, err
  local prefix=()
  while [ "$1" != -- ]; do prefix+=("$1"); shift; done
  shift
  code=0
  (cd "$work" && "${prefix[@]}" env -i PATH="$work/bin" HOME="$work/tmp" TMPDIR="$work/tmp" \
      APT_CALLS="$work/tmp/calls" RELEASED="${RELEASED:-}" APT_EXIT="${APT_EXIT:-0}" \
      bash ./setup.sh "$@" > "$work/out" 2> "$work/err") || code=$?
  out="$(cat "$work/out")"
  err="$(cat "$work/err")"
}

# No root, no sudo: what to install and how, exit 1, apt never run.
run as_nobody -- --tests
[ "$code" -eq 1 ] || fail "exit $code without root or sudo: $err"
[ -z "$out" ] || fail "on standard output: $out"
list="$(sed -n 's/^.*these Debian packages are missing: //p' <<<"$err")"
[[ " $list " == *" build-essential "*" libgtest-dev "* ]] || fail "the packages named: $err"
grep -qxF "    su -c 'apt-get install $list'" <<<"$err" || fail "no su command: $err"
[ ! -e "$work/tmp/calls" ] || fail "apt-get ran: $(cat "$work/tmp/calls")"

# Root while another apt holds the lists lock: one note, then apt-get, quiet
# and told to wait for dpkg's locks, its output in the log only.
lists_lock=/var/lib/apt/lists/lock
if [ -e "$lists_lock" ]; then
  flock "$lists_lock" sh -c "touch '$work/locked'; sleep 2; touch '$work/released'" &
  holder=$!
  for _ in $(seq 100); do [ -e "$work/locked" ] && break; sleep 0.1; done
  RELEASED="$work/released" run --
  wait "$holder"
  [ "$code" -eq 0 ] || fail "exit $code as root: $err"
  expected="Installing the missing Debian packages (apt's output goes to $work/tmp/zapamix-setup."
  [[ $(sed -n 1p <<<"$out") == "$expected"*"): build-essential cmake pkg-config libncurses-dev ncurses-term" ]] ||
    fail "first line: $out"
  [ "$(sed -n 2p <<<"$out")" = "Waiting for another apt or dpkg to finish (it holds $lists_lock) ..." ] ||
    fail "no note of the wait: $out"
  [ "$(wc -l <<<"$out")" -eq 2 ] || fail "more on the terminal: $out"
  [ -z "$err" ] || fail "errors: $err"
  options="DEBIAN_FRONTEND=noninteractive -q -y -o DPkg::Lock::Timeout=600 -o Dpkg::Use-Pty=0"
  [ "$(cat "$work/tmp/calls")" = "$options -qq update
$options install build-essential cmake pkg-config libncurses-dev ncurses-term" ] ||
    fail "apt-get calls: $(cat "$work/tmp/calls")"
  [ -z "$(ls "$work/tmp" | grep zapamix-setup)" ] || fail "the log of a good install is left"
  rm "$work/tmp/calls"
fi

# Through sudo (which must pass DEBIAN_FRONTEND on) a failing apt: exit 1
# and apt's last lines.
printf '#!/bin/sh\necho sudo >> "$APT_CALLS"\nexec "$@"\n' > "$work/bin/sudo"
chmod 755 "$work/bin/sudo"
APT_EXIT=100 run as_nobody --
[ "$code" -eq 1 ] || fail "exit $code after a failing apt: $err"
[ "$(head -n 2 "$work/tmp/calls" | cut -d' ' -f1)" = $'sudo\nDEBIAN_FRONTEND=noninteractive' ] ||
  fail "apt-get calls through sudo: $(cat "$work/tmp/calls")"
grep -qxF "    Reading package lists..." <<<"$err" && grep -qxF "    E: a stand-in's error" <<<"$err" ||
  fail "apt's output not shown: $err"
grep -q "installing build-essential .* failed" <<<"$err" || fail "no failure named: $err"
echo "PASS"

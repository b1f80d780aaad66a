# --help, --version and a wrong argument: each prints and ends with its exit
# code, the terminal keeps its modes and its text, and no slowniki appears.
source "$(dirname "$0")/lib.sh"

cat > "$ZX_TMP/run.sh" <<RUN
cd '$ZX_WORK' || exit 1
echo BEFORE-THE-PROGRAM
stty -g > '$ZX_TMP/modes.before'
'$ZX_PROGRAM' --help; echo "help=\$?" > '$ZX_TMP/codes'
'$ZX_PROGRAM' --version > '$ZX_TMP/version.out' 2> '$ZX_TMP/version.err'; echo "version=\$?" >> '$ZX_TMP/codes'
'$ZX_PROGRAM' "\$(printf 'x\033[2Jy')" > '$ZX_TMP/bogus.out' 2> '$ZX_TMP/bogus.err'; echo "bogus=\$?" >> '$ZX_TMP/codes'
'$ZX_PROGRAM' --version --help > /dev/null 2>&1; echo "both=\$?" >> '$ZX_TMP/codes'
stty -g > '$ZX_TMP/modes.after'
echo EXIT=0 > '$ZX_TMP/exit'
exec sleep 600
RUN
zx_tmux new-session -d -s zx -x 80 -y 25 "env TERM=xterm-256color LANG=C.UTF-8 sh '$ZX_TMP/run.sh'" ||
    zx_fail "tmux did not start"
zx_tmux set-option -t zx status off >/dev/null
zx_wait_exit >/dev/null

expected_codes=$'help=0\nversion=0\nbogus=2\nboth=2'
[[ $(cat "$ZX_TMP/codes") == "$expected_codes" ]] || zx_fail "exit codes: $(cat "$ZX_TMP/codes")"
zx_expect_modes_restored
zx_expect_text 1 1 "BEFORE-THE-PROGRAM"
zx_expect_text 1 2 "Usage: zapamix [--help | --version]"
zx_expect_text 1 9 "See man zapamix."

[[ $(cat "$ZX_TMP/version.out") == $'zapamix 1.1.0\nCopyright (c) The Zapamix developers. MIT licence, see LICENSE.' ]] ||
    zx_fail "version: $(cat "$ZX_TMP/version.out")"
[[ ! -s $ZX_TMP/version.err && ! -s $ZX_TMP/bogus.out ]] || zx_fail "output on the wrong stream"
# The wrong argument comes back on one line, its escape byte shown as text.
[[ $(cat "$ZX_TMP/bogus.err") == "zapamix: unknown argument 'x\\x1b[2Jy'; see zapamix --help" ]] ||
    zx_fail "error: $(cat -v "$ZX_TMP/bogus.err")"
if grep -q $'\033' "$ZX_TMP/version.out" "$ZX_TMP/bogus.err"; then zx_fail "escape bytes written"; fi
[[ ! -e $ZX_WORK/slowniki ]] || zx_fail "slowniki was created"
echo PASS

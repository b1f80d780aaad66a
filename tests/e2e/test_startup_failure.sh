# A plain file named "slowniki" in the start directory: the message, exit
# code 1, and the terminal never taken over (what was on it stays). Without
# a terminal: a report on standard error, exit code 1, nothing created.
source "$(dirname "$0")/lib.sh"

echo "not a directory" > "$ZX_WORK/slowniki"
zx_new_session -c "$ZX_WORK" \
    "env TERM=xterm-256color LANG=C.UTF-8 sh -c 'echo BEFORE-THE-PROGRAM; \"$ZX_PROGRAM\"; echo EXIT=\$? > \"$ZX_TMP/exit\"; exec sleep 600'"
code=$(zx_wait_exit)
[[ $code == 1 ]] || zx_fail "exit code $code"
zx_expect_text 1 1 "BEFORE-THE-PROGRAM"
zx_expect_text 1 2 'Nie mozna utworzyc katalogu .\Slowniki!'
[[ -f $ZX_WORK/slowniki ]] || zx_fail "the file slowniki was touched"

# A session of its own has no controlling terminal, so /dev/tty is none.
if command -v setsid >/dev/null 2>&1; then
    rm "$ZX_WORK/slowniki"
    (cd "$ZX_WORK" && setsid -w env TERM=xterm-256color "$ZX_PROGRAM" </dev/null >"$ZX_TMP/out" 2>"$ZX_TMP/err")
    code=$?
    [[ $code == 1 ]] || zx_fail "without a terminal: exit code $code"
    [[ $(cat "$ZX_TMP/err") == "zapamix: no terminal" && ! -s $ZX_TMP/out ]] ||
        zx_fail "without a terminal: out '$(cat -v "$ZX_TMP/out")', err '$(cat -v "$ZX_TMP/err")'"
    [[ -z $(ls -A "$ZX_WORK") ]] || zx_fail "without a terminal, created: $(ls -A "$ZX_WORK")"
fi
echo PASS

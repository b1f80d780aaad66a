# A plain file named "slowniki" in the start directory: the message, exit
# code 1, and the terminal never taken over (what was on it stays). With a
# TERM that cannot draw, or without a terminal: a report on standard error,
# exit code 1, nothing created.
source "$(dirname "$0")/lib.sh"

echo "not a directory" > "$ZX_WORK/slowniki"
zx_new_session -c "$ZX_WORK" \
    "env TERM=xterm-256color LANG=C.UTF-8 sh -c 'echo BEFORE-THE-PROGRAM; \"$ZX_PROGRAM\"; echo EXIT=\$? > \"$ZX_TMP/exit\"; exec sleep 600'"
code=$(zx_wait_exit)
[[ $code == 1 ]] || zx_fail "exit code $code"
zx_expect_text 1 1 "BEFORE-THE-PROGRAM"
zx_expect_text 1 2 'Nie mozna utworzyc katalogu .\Slowniki!'
[[ -f $ZX_WORK/slowniki ]] || zx_fail "the file slowniki was touched"

# A terminal type that cannot draw the screen (dumb, or no TERM at all):
# one line on standard error, exit code 1, nothing drawn or created; --help
# and --version still answer.
rm "$ZX_WORK/slowniki"
# how TERM is given | the line
cases=(
    "TERM=dumb|zapamix: TERM=dumb has no cursor addressing (cup), which a full-screen program needs"
    "-u TERM|zapamix: TERM is not set, so there is no cursor addressing (cup), which a full-screen program needs"
    "TERM=|zapamix: TERM is empty, so there is no cursor addressing (cup), which a full-screen program needs"
)
for row in "${cases[@]}"; do
    IFS='|' read -r term want <<< "$row"
    zx_tmux kill-server >/dev/null 2>&1
    rm -f "$ZX_TMP"/{exit,err}
    zx_new_session -c "$ZX_WORK" "env LANG=C.UTF-8 sh -c 'echo BEFORE-THE-PROGRAM; env $term \"$ZX_PROGRAM\" 2> \"$ZX_TMP/err\"; echo EXIT=\$? > \"$ZX_TMP/exit\"; exec sleep 600'"
    code=$(zx_wait_exit)
    [[ $code == 1 ]] || zx_fail "$term: exit code $code"
    [[ $(cat "$ZX_TMP/err") == "$want" ]] || zx_fail "$term: standard error '$(cat -v "$ZX_TMP/err")'"
    [[ $(zx_screen | grep -c .) == 1 ]] || zx_fail "$term: the screen changed"
    zx_expect_text 1 1 "BEFORE-THE-PROGRAM"
    [[ -z $(ls -A "$ZX_WORK") ]] || zx_fail "$term: created $(ls -A "$ZX_WORK")"
    for arg in --help --version; do
        env $term "$ZX_PROGRAM" $arg < /dev/null > "$ZX_TMP/out" 2>&1 || zx_fail "$term $arg: exit code $?"
        grep -q zapamix "$ZX_TMP/out" || zx_fail "$term $arg: '$(cat "$ZX_TMP/out")'"
    done
done

# A session of its own has no controlling terminal, so /dev/tty is none.
if command -v setsid >/dev/null 2>&1; then
    (cd "$ZX_WORK" && setsid -w env TERM=xterm-256color "$ZX_PROGRAM" </dev/null >"$ZX_TMP/out" 2>"$ZX_TMP/err")
    code=$?
    [[ $code == 1 ]] || zx_fail "without a terminal: exit code $code"
    [[ $(cat "$ZX_TMP/err") == "zapamix: no terminal" && ! -s $ZX_TMP/out ]] ||
        zx_fail "without a terminal: out '$(cat -v "$ZX_TMP/out")', err '$(cat -v "$ZX_TMP/err")'"
    [[ -z $(ls -A "$ZX_WORK") ]] || zx_fail "without a terminal, created: $(ls -A "$ZX_WORK")"
fi
echo PASS

# A plain file named "slowniki" in the start directory: the message, exit
# code 0, and the terminal never taken over (what was on it stays).
source "$(dirname "$0")/lib.sh"

echo "not a directory" > "$ZX_WORK/slowniki"
zx_new_session -c "$ZX_WORK" \
    "env TERM=xterm-256color LANG=C.UTF-8 sh -c 'echo BEFORE-THE-PROGRAM; \"$ZX_PROGRAM\"; echo EXIT=\$? > \"$ZX_TMP/exit\"; exec sleep 600'"
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code"
zx_expect_text 1 1 "BEFORE-THE-PROGRAM"
zx_expect_text 1 2 'Nie mozna utworzyc katalogu .\Slowniki!'
[[ -f $ZX_WORK/slowniki ]] || zx_fail "the file slowniki was touched"
echo PASS

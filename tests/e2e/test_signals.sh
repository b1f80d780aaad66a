# Ends by signal: the terminal's modes come back, the last frame stays, and
# the program ends by the same signal. A crash signal is handled in the
# handler itself.
source "$(dirname "$0")/lib.sh"

for sig in TERM HUP INT QUIT SEGV ABRT BUS FPE ILL; do
    zx_start xterm-256color
    zx_wait_for "Wybierz"
    zx_keys '{f3}'
    zx_wait_for "Informacje o..."
    kill -s "$sig" "$(zx_pid)"
    code=$(zx_wait_exit)
    want=$((128 + $(kill -l "$sig")))
    [[ $code == "$want" ]] || zx_fail "SIG$sig: exit code $code, wanted $want"
    zx_expect_modes_restored
    zx_wait_for "Informacje o..."
    zx_tmux kill-server
    rm -f "$ZX_TMP/exit" "$ZX_TMP/pid"
done
echo PASS

# A terminal that stops taking output (the tmux server stopped, so nobody
# reads the pty) never holds the program up: resizes that pile up meanwhile
# give one repaint once it reads again, and SIGTERM ends the program within
# moments, with the modes given back, however long the terminal stays
# stalled.
source "$(dirname "$0")/lib.sh"

[[ -r /proc/self/io ]] || { echo "SKIP: no /proc/PID/io"; exit 0; }

# Bytes the program wrote so far (its signal handler's one byte per signal
# included).
written() { sed -n 's/^wchar: //p' "/proc/$(zx_pid)/io"; }

# Waits until the program has written (next to) nothing for half a second.
settle() {
    local before after
    after=$(written)
    while :; do
        before=$after
        sleep 0.5
        after=$(written)
        ((after - before < 100)) && return 0
    done
}

server=
stall() {
    server=$(zx_tmux display -p '#{pid}')
    kill -s STOP "$server"
    # Repaints until the pty's buffer is full and a write cannot go on.
    local i before
    for ((i = 0; i < 500; i++)); do
        before=$(written)
        kill -s WINCH "$(zx_pid)"
        sleep 0.02
        if (($(written) - before < 100)); then
            sleep 0.3
            (($(written) - before < 100)) && return 0
        fi
    done
    kill -s CONT "$server"
    zx_fail "the terminal never stalled"
}
resume() { kill -s CONT "$server"; }
trap 'resume 2>/dev/null; zx_cleanup' EXIT

zx_start xterm-256color
zx_wait_for "Wybierz"
settle
before=$(written)
kill -s WINCH "$(zx_pid)"
settle
frame=$(($(written) - before))
((frame > 1000)) || zx_fail "a repaint wrote only $frame bytes"

stall
before=$(written)
for _ in $(seq 50); do
    kill -s WINCH "$(zx_pid)"
    sleep 0.01
done
resume
settle
after=$(($(written) - before))
# The rest of the frame that was cut off, and one repaint for all fifty.
echo "a repaint: $frame bytes; 50 resizes during a stall: $after bytes"
((after >= frame)) || zx_fail "the resizes during the stall got no repaint ($after bytes)"
((after <= 3 * frame)) || zx_fail "50 resizes wrote $after bytes after the stall (a frame is $frame)"
zx_expect_text 2 25 "Wybierz którąś z opcji."

stall
pid=$(zx_pid) ended=
start=$(date +%s%N)
kill -s TERM "$pid"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$pid" 2>/dev/null || ended=yes
echo "SIGTERM to the end while stalled: $((($(date +%s%N) - start) / 1000000)) ms"
resume
[[ $ended == yes ]] || zx_fail "SIGTERM did not end the program while the terminal was stalled"
code=$(zx_wait_exit)
[[ $code == 143 ]] || zx_fail "exit code $code, wanted 143"
zx_expect_modes_restored
echo PASS

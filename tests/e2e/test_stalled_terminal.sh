# A terminal that stops taking output (the tmux server stopped, so nobody
# reads the pty) never holds the program up: resizes that pile up meanwhile
# give one repaint once it reads again, and a signal, a second signal or a
# crash signal ends the program within moments, however long the terminal
# stays stalled. Once it reads again it is given back whole: the modes, and
# the terminal's own state (autowrap on, keypad off, its cursor shape), with
# the shell's prompt usable.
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

# The shell's prompt, once the terminal reads again, with its cursor after it.
wait_for_prompt() {
    local deadline=$((SECONDS + ZX_TIMEOUT)) x y
    while ((SECONDS < deadline)); do
        read -r x y < <(zx_cursor)
        [[ $x == 5 && $(zx_row "$y") == 'zx$' ]] && return 0
        sleep 0.05
    done
    zx_fail "no prompt"
}

# end_by_second_signal SIG: SIG, and once the program has taken it (its
# handler's byte to the relay pipe), SIG again.
end_by_signal() { kill -s "$1" "$(zx_pid)"; }
end_by_second_signal() {
    local pid before i
    pid=$(zx_pid) before=$(written)
    kill -s "$1" "$pid"
    for ((i = 0; i < 500; i++)); do
        (($(written) > before)) && break
        sleep 0.01
    done
    kill -s "$1" "$pid"
}

# way | how it is brought about | exit
cases=(
    "SIGTERM|end_by_signal TERM|143"
    "a second SIGTERM|end_by_second_signal TERM|143"
    "SIGSEGV|end_by_signal SEGV|139"
)
for row in "${cases[@]}"; do
    IFS='|' read -r way action want <<< "$row"
    zx_tmux kill-server
    rm -f "$ZX_TMP"/{exit,pid,modes.before,modes.after}
    zx_start_shell xterm-256color
    zx_record
    zx_type "stty -g > '$ZX_TMP/modes.before'; sh -c 'echo \$\$ > $ZX_TMP/pid; exec $ZX_PROGRAM'"
    zx_type "; echo EXIT=\$? > '$ZX_TMP/exit.tmp'; stty -g > '$ZX_TMP/modes.after'; mv '$ZX_TMP/exit.tmp' '$ZX_TMP/exit'"
    zx_keys '{enter}'
    zx_wait_for "Wybierz"
    stall
    pid=$(zx_pid) ended=
    start=$(date +%s%N)
    $action
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null || ended=yes
    echo "$way to the end while stalled: $((($(date +%s%N) - start) / 1000000)) ms"
    resume
    [[ $ended == yes ]] || zx_fail "$way did not end the program while the terminal was stalled"
    code=$(zx_wait_exit)
    [[ $code == "$want" ]] || zx_fail "$way: exit code $code, wanted $want"
    zx_expect_modes_restored
    wait_for_prompt
    modes=$(zx_tmux display -p -t zx '#{wrap_flag} #{keypad_flag} #{keypad_cursor_flag} #{cursor_flag}')
    [[ $modes == "1 0 0 1" ]] ||
        zx_fail "$way: autowrap, keypad, cursor keys, cursor shown: $modes, wanted 1 0 0 1"
    zx_expect_cursor_shape 2
    # A line longer than the screen goes on in the next row.
    zx_type "printf %085d 7; echo"
    zx_keys '{enter}'
    deadline=$((SECONDS + ZX_TIMEOUT))
    until zx_screen | grep -qx 00007; do
        ((SECONDS < deadline)) || zx_fail "$way: a long line did not wrap"
        sleep 0.05
    done
done
echo PASS

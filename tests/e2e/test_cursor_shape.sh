# Where terminfo has Ss the cursor is a blinking underline (DECSCUSR 3)
# while the program owns the terminal, as on the DOS screen, and the
# terminal's own shape (Se) comes back whenever the program gives the
# terminal back: suspended, ended by Ctrl+L, by a signal or by a crash. An
# entry without Ss gets no shape codes at all.
source "$(dirname "$0")/lib.sh"

# run_program [VARIABLES]: the program as a job of the shell, its exit code
# to $ZX_TMP/exit once it ends (or is stopped); recorded from its start.
run_program() {
    rm -f "$ZX_TMP"/{exit,pid}
    # The last frame of a run before stays on the screen until cleared.
    zx_type "clear"
    zx_keys '{enter}'
    zx_wait_gone "Wybierz"
    : > "$ZX_TMP/output"
    zx_type "$* sh -c 'echo \$\$ > $ZX_TMP/pid; exec $ZX_PROGRAM'; echo EXIT=\$? > '$ZX_TMP/exit'"
    zx_keys '{enter}'
    zx_wait_for "Wybierz"
}

zx_start_shell xterm-256color
zx_record

run_program
zx_expect_cursor_shape 3
zx_keys '{^Z}'
zx_wait_for "Stopped"
zx_expect_cursor_shape 2
zx_type "clear; fg"
zx_keys '{enter}'
zx_wait_for "Wybierz"
zx_expect_cursor_shape 3
zx_keys '{^L}'
zx_wait_for 'zx$'
zx_expect_cursor_shape 2

for sig in TERM SEGV; do
    run_program
    zx_expect_cursor_shape 3
    kill -s "$sig" "$(zx_pid)"
    code=$(zx_wait_exit)
    [[ $code == $((128 + $(kill -l "$sig"))) ]] || zx_fail "SIG$sig: exit code $code"
    zx_expect_cursor_shape 2
done

run_program TERM=screen
zx_keys '{^L}'
zx_wait_exit > /dev/null
[[ -z $(zx_cursor_shapes) ]] || zx_fail "cursor shapes sent to screen: $(zx_cursor_shapes | tr '\n' ' ')"
echo PASS

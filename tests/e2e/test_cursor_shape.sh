# Where terminfo has Ss the cursor is a blinking underline (DECSCUSR 3)
# while the program owns the terminal, as on the DOS screen, and the
# terminal's own shape (Se) comes back whenever the program gives the
# terminal back: suspended, ended by Ctrl+L, by a signal or by a crash. An
# entry without Ss gets no shape codes at all.
source "$(dirname "$0")/lib.sh"

zx_start_shell xterm-256color
zx_record

zx_run_in_shell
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
    zx_run_in_shell
    zx_expect_cursor_shape 3
    kill -s "$sig" "$(zx_pid)"
    code=$(zx_wait_exit)
    [[ $code == $((128 + $(kill -l "$sig"))) ]] || zx_fail "SIG$sig: exit code $code"
    zx_expect_cursor_shape 2
done

zx_run_in_shell TERM=screen
zx_keys '{^L}'
zx_wait_exit > /dev/null
[[ -z $(zx_cursor_shapes) ]] || zx_fail "cursor shapes sent to screen: $(zx_cursor_shapes | tr '\n' ' ')"
echo PASS

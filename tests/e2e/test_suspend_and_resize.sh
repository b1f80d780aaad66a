# The terminal's suspend character (Ctrl+Z, or what stty susp names) and
# SIGTSTP from outside give the terminal back and stop, on the main screen
# and in a line field alike; fg takes it over again and repaints, and so
# does fg after a later SIGSTOP. Without a suspend character Ctrl+Z is only
# a key. A terminal that is too small shows a notice; a larger one shows the
# screen in its middle.
source "$(dirname "$0")/lib.sh"

# run_program [STTY]: the program as a job of the shell, after stty STTY.
run_program() {
    rm -f "$ZX_TMP"/modes.{before,after}
    zx_run_in_shell "stty ${1:-sane}; stty -g > '$ZX_TMP/modes.before';"
}

# only_a_key WHY: Ctrl+Z stops nothing: the menu asked for after it opens.
only_a_key() {
    zx_keys '{^Z}{f1}'
    zx_wait_for "Otwórz    Ctrl+O"
    ! zx_screen | grep -qF "Stopped" || zx_fail "Ctrl+Z stopped the program $1"
    zx_keys '{esc}'
    zx_wait_gone "Otwórz    Ctrl+O"
}

# stopped_then_back STOP... : STOP stops the program, which left the shell
# its modes; fg brings the screen back.
stopped_then_back() {
    "$@"
    zx_wait_for "Stopped"
    rm -f "$ZX_TMP/modes.after"
    zx_type "stty -g > '$ZX_TMP/modes.after'"
    zx_keys '{enter}'
    local deadline=$((SECONDS + ZX_TIMEOUT))
    until [[ -s $ZX_TMP/modes.after ]] || ((SECONDS >= deadline)); do sleep 0.05; done
    zx_expect_modes_restored
    rm -f "$ZX_TMP/exit"
    zx_type "clear; fg; echo EXIT=\$? > '$ZX_TMP/exit'"
    zx_keys '{enter}'
    zx_wait_gone "Stopped"
    zx_expect_text 2 1 "F1: Słowniki"
}

zx_start_shell xterm-256color
run_program

stopped_then_back zx_keys '{^Z}'
zx_expect_text 2 25 "Wybierz którąś z opcji."
# In the name field: the byte never becomes a character there.
zx_keys '{^N}'
zx_wait_for "Nazwa:"
zx_type "ab"
zx_expect_text 39 10 "ab"
stopped_then_back zx_keys '{^Z}'
zx_expect_text 39 10 "ab      "
zx_type "c"
zx_expect_text 39 10 "abc     "
zx_keys '{esc}'
zx_wait_gone "Nazwa:"

stopped_then_back kill -s TSTP "$(zx_pid)"
zx_expect_text 2 25 "Procedura anulowana."
# Raw again: Ctrl+S goes to the program instead of stopping the output.
zx_keys '{^S}{f1}'
zx_wait_for "Otwórz    Ctrl+O"
zx_keys '{esc}'
zx_wait_gone "Otwórz    Ctrl+O"

# Stopped by someone else after that (SIGSTOP, no say in it): the shell puts
# its own modes back, so fg must find the program raw and repainted again.
kill -s STOP "$(zx_pid)"
zx_wait_for "Stopped"
# The first fg's status: stopped by SIGSTOP.
[[ $(zx_wait_exit) == 147 ]] || zx_fail "not stopped by SIGSTOP"
rm -f "$ZX_TMP/exit"
zx_type "fg; echo EXIT=\$? > '$ZX_TMP/exit'"
zx_keys '{enter}'
zx_wait_gone "Stopped"
zx_expect_text 2 1 "F1: Słowniki"
zx_keys '{^S}{f1}'
zx_wait_for "Otwórz    Ctrl+O"
zx_keys '{esc}'
zx_wait_gone "Otwórz    Ctrl+O"

zx_tmux resize-window -t zx -x 60 -y 20
zx_wait_for "co najmniej 80x24"
zx_wait_for "Teraz okno ma 60x20."
zx_tmux resize-window -t zx -x 70 -y 22
zx_wait_for "Teraz okno ma 70x22."
zx_tmux resize-window -t zx -x 100 -y 30
zx_wait_gone "co najmniej 80x24"
# Ten columns and two rows before the frame.
zx_expect_text 12 3 "F1: Słowniki"
zx_expect_text 78 3 "Esc: Wyjście"
zx_expect_text 12 27 "Wybierz którąś z opcji."
zx_expect_colour 90 26 1 7
[[ $(zx_text_at 1 3 10) == "          " ]] || zx_fail "something left of the frame"
[[ $(zx_text_at 91 4 10) == "" ]] || zx_fail "something right of the frame"
[[ $(zx_row 2) == "" && $(zx_row 28) == "" ]] || zx_fail "something above or below the frame"
zx_keys '{f2}'
zx_wait_for "Ucz się!  Ctrl+U"
zx_keys '{esc}'
zx_wait_gone "Ucz się!  Ctrl+U"
zx_tmux resize-window -t zx -x 80 -y 25
zx_keys '{^L}'
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code"

# The suspend character the terminal has, not Ctrl+Z by name; none at all.
run_program "susp ^T"
only_a_key "though ^T suspends"
stopped_then_back zx_keys '{^T}'
zx_keys '{^L}'
[[ $(zx_wait_exit) == 0 ]] || zx_fail "exit code $(zx_wait_exit) after ^T and fg"
run_program "susp undef"
only_a_key "without a suspend character"
zx_keys '{^L}'
[[ $(zx_wait_exit) == 0 ]] || zx_fail "exit code $(zx_wait_exit) without a suspend character"
echo PASS

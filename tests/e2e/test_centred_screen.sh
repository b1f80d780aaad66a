# In a terminal larger than 80x25 the frame stands in the middle, and so do
# the cursor, the notice of a terminal too small, the farewell box's end and
# the line the shell gets after Ctrl+L; a resize centres it anew.
source "$(dirname "$0")/lib.sh"

# 100x31: ten columns and three rows before the frame.
ZX_COLUMNS=100 ZX_ROWS=31
zx_start
zx_wait_for "Wybierz"
zx_expect_text 12 4 "F1: Słowniki"
zx_expect_text 12 28 "Wybierz którąś z opcji."
zx_expect_colour 11 5 1 7
zx_expect_colour 90 27 1 7
zx_expect_cursor 90 28
[[ $(zx_text_at 1 4 10) == "          " && -z $(zx_text_at 91 5 10) ]] || zx_fail "something beside the frame"
[[ -z $(zx_row 3) && -z $(zx_row 29) ]] || zx_fail "something above or below the frame"
zx_keys '{f1}'
zx_wait_for "Otwórz    Ctrl+O"
[[ $(zx_screen) == *"│ Otwórz    Ctrl+O"* ]] || zx_fail "the menu lost its frame"
zx_keys '{esc}'
zx_wait_gone "Otwórz    Ctrl+O"

# Wider and taller: twenty columns and five rows before it.
zx_tmux resize-window -t zx -x 120 -y 35
zx_expect_text 22 6 "F1: Słowniki"
zx_expect_text 22 30 "Wybierz którąś z opcji."
[[ -z $(zx_row 5) && $(zx_text_at 1 6 20) == "                    " ]] || zx_fail "the old frame stayed"
# Too few rows: the notice in the middle of the terminal.
zx_tmux resize-window -t zx -x 120 -y 20
zx_expect_text 40 9 "Zapamix potrzebuje okna co najmniej 80x24."
zx_expect_text 50 10 "Teraz okno ma 120x20."
zx_tmux resize-window -t zx -x 100 -y 31
zx_expect_text 12 4 "F1: Słowniki"

# The farewell box ends with the cursor in the frame's column 1, row 16.
zx_keys '{esc}'
zx_wait_for "Czy napewno chcesz wyjść?"
zx_keys '{left}{enter}'
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code"
zx_expect_text 46 15 "Zapamix 1.1.0"
zx_expect_cursor 11 19 "after the farewell box"
zx_expect_modes_restored
zx_tmux kill-server
rm -f "$ZX_TMP/exit" "$ZX_TMP/pid"

# Ctrl+L: the shell's line just below the frame, from the frame's column 1.
zx_start
zx_wait_for "Wybierz"
zx_keys '{^L}'
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code after Ctrl+L"
zx_expect_text 12 28 "Wybierz którąś z opcji."
zx_expect_cursor 11 29 "after Ctrl+L"
[[ -z $(zx_row 29) ]] || zx_fail "the prompt's line is not empty"
zx_expect_modes_restored
echo PASS

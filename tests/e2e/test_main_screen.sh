# The main screen's texts and colours, the ring of pull-down menus, and
# Ctrl+L leaving the screen as it was with exit code 0.
source "$(dirname "$0")/lib.sh"

zx_start xterm-256color
zx_wait_for "Wybierz"

# Menu bar: blue on brown.
zx_expect_text 2 1 "F1: Słowniki"
zx_expect_text 19 1 "F2: Nauka"
zx_expect_text 33 1 "F3: Pomoc"
zx_expect_text 68 1 "Esc: Wyjście"
zx_expect_colour 2 1 1 6
zx_expect_colour 70 1 1 6
# Desktop: medium shade, blue on light grey.
zx_expect_text 1 2 "▒▒▒▒"
zx_expect_text 1 13 "$(printf '▒%.0s' {1..80})"
zx_expect_text 1 24 "$(printf '▒%.0s' {1..80})"
zx_expect_colour 1 2 1 7
zx_expect_colour 80 24 1 7
# Status line: black on cyan.
zx_expect_text 2 25 "Wybierz którąś z opcji."
zx_expect_colour 2 25 0 3
[[ -d $ZX_WORK/slowniki ]] || zx_fail "no directory slowniki in the start directory"

# F1, then Right round the ring and Left back.
zx_keys '{f1}'
zx_wait_for "Otwórz    Ctrl+O"
zx_keys '{right}'
zx_wait_for "Ucz się!  Ctrl+U"
zx_wait_gone "Otwórz    Ctrl+O"
zx_keys '{right}'
zx_wait_for "Informacje o..."
zx_wait_gone "Ucz się!  Ctrl+U"
zx_keys '{right}'
zx_wait_for "Otwórz    Ctrl+O"
zx_wait_gone "Informacje o..."
zx_keys '{left}'
zx_wait_for "Informacje o..."
zx_keys '{esc}'
zx_wait_gone "Informacje o..."
zx_expect_text 2 25 "Wybierz którąś z opcji."

# Keys the main screen ignores change nothing; Ctrl+L ends at once, and the
# shell's prompt gets a line of its own below the frame, which scrolls up
# one row.
before=$(zx_screen)
zx_keys '{^S}{^Q}a{pgup}'
sleep 0.3
[[ $(zx_screen) == "$before" ]] || zx_fail "an ignored key changed the screen"
zx_keys '{^L}'
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code after Ctrl+L"
[[ $(zx_screen | head -24) == "$(printf '%s\n' "$before" | tail -n +2)" ]] ||
    zx_fail "Ctrl+L did not leave the frame as it was"
[[ $(zx_row 25) == "" ]] || zx_fail "the prompt's line is not empty"
zx_expect_cursor 1 25 "after Ctrl+L"
zx_expect_colour 2 24 0 3
zx_expect_modes_restored
echo PASS

# A terminal of 80x24, the size most emulators open at, shows every row but
# row 24 of the screen, the status line in its last row: the main screen, a
# menu, the chooser with its description, the editor, the learning run and
# help, each with the cursor where it belongs; Ctrl+L leaves the shell's
# line below the status line; 100x24 centres the screen in its columns.
source "$(dirname "$0")/lib.sh"

mkdir -p "$ZX_WORK/slowniki"
# "Zwierzęta domowe"; cat means "kot", dog "pies".
printf 'Zwierz\xa9ta domowe\r\ncat\r\nkot\r\n\r\n\r\ndog\r\npies\r\n\r\n\r\n' > "$ZX_WORK/slowniki/zoo.dik"

ZX_ROWS=24
zx_start xterm-256color
zx_wait_for "Wybierz"
zx_expect_text 2 1 "F1: Słowniki"
zx_expect_text 1 23 "▒▒▒▒▒▒▒▒▒▒"
zx_expect_text 2 24 "Wybierz którąś z opcji."
zx_expect_colour 2 24 0 3
zx_expect_cursor 80 24

zx_keys '{f1}'
zx_wait_for "Otwórz    Ctrl+O"
[[ $(zx_screen) == *"│ Otwórz    Ctrl+O"* ]] || zx_fail "the menu lost its frame"
zx_expect_text 2 24 "Wybierz którąś z opcji."
zx_keys '{esc}'
zx_wait_gone "Otwórz    Ctrl+O"

# The chooser: its description box stands on rows 21 to 23, its shadow's
# last row (row 24) is the one left out.
zx_keys '{^O}'
zx_wait_for " Lista "
zx_expect_text 18 21 "╔═══"
zx_expect_text 20 22 "Zwierzęta domowe"
zx_expect_text 18 23 "╚═══"
zx_expect_text 53 24 "│ Wybierz słownik z listy."
zx_keys '{enter}'
zx_wait_for " Edycja: ZOO "
zx_expect_text 30 11 "cat"
zx_expect_cursor 33 11 "editor"
zx_expect_text 64 24 "│ Edytor słówek"
zx_keys '{pgdn}'
zx_expect_text 30 11 "dog"
zx_keys '{esc}'
zx_wait_gone " Edycja: "

zx_keys '{^U}'
zx_wait_for " Lista "
zx_keys '{enter}'
zx_wait_for "Co znaczy słówko "
zx_expect_text 2 24 "Wpisz odpowiedź, poczym zatwierdź klawiszem Enter."
zx_expect_cursor 29 15 "learning"
row=$(zx_row 11)
case $row in
    *"słówko cat?"*) zx_type "kot" ;;
    *"słówko dog?"*) zx_type "pies" ;;
    *) zx_fail "unexpected question: $row" ;;
esac
zx_keys '{enter}'
zx_wait_for " Dobrze "
zx_keys ' '
zx_wait_gone " Dobrze "
zx_expect_text 25 1 "Nauczonych: 1  "
zx_keys '{esc}'
zx_wait_for "Przerwij"
zx_keys '{left}{enter}'
zx_wait_for "Wybierz którąś z opcji."

zx_keys '{f3}{enter}'
zx_wait_for "Program  Zapamix  wspomaga naukę"
zx_expect_text 6 22 "╚═══"
zx_expect_text 2 24 "Naciśnij dowolny klawisz."
zx_keys 'x'
zx_wait_gone "Program  Zapamix  wspomaga naukę"

# Wider: ten columns before the screen, none of its rows moved.
zx_tmux resize-window -t zx -x 100 -y 24
zx_expect_text 12 1 "F1: Słowniki"
zx_expect_text 12 24 "Wybierz którąś z opcji."
zx_expect_cursor 90 24 "centred"
zx_tmux resize-window -t zx -x 80 -y 24
zx_expect_text 2 1 "F1: Słowniki"

# The status line goes up one row, the shell's line is the last.
zx_keys '{^L}'
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code after Ctrl+L"
zx_expect_text 2 23 "Wybierz którąś z opcji."
zx_expect_cursor 1 24 "after Ctrl+L"
zx_expect_modes_restored
zx_tmux kill-server
rm -f "$ZX_TMP/exit" "$ZX_TMP/pid"

# One row fewer: the notice tells what to do, in the middle, wrapped to a
# narrow window; Ctrl+C ends the program below it.
ZX_ROWS=23
zx_start xterm-256color
zx_wait_for "Zapamix potrzebuje okna co najmniej 80x24."
zx_expect_text 20 10 "Zapamix potrzebuje okna co najmniej 80x24."
zx_expect_text 31 11 "Teraz okno ma 80x23."
zx_expect_text 12 13 "Powiększ okno albo naciśnij Ctrl+C, aby zakończyć program."
zx_tmux resize-window -t zx -x 30 -y 23
zx_wait_for "Teraz okno ma 30x23."
zx_expect_text 3 9 "Zapamix potrzebuje okna co"
zx_expect_text 2 13 "Powiększ okno albo naciśnij"
zx_keys '{break}'
code=$(zx_wait_exit)
[[ $code == 255 ]] || zx_fail "exit code $code after Ctrl+C"
zx_expect_text 1 15 "^C"
[[ $(zx_row 15) == "^C" ]] || zx_fail "more than ^C below the notice: '$(zx_row 15)'"
zx_expect_modes_restored
echo PASS

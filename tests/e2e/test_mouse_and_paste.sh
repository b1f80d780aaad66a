# While the program owns the terminal it asks for mouse reports (button
# presses and releases and the wheel, in SGR's form) and for bracketed
# paste, and turns both off whenever it gives the terminal back: suspended
# by Ctrl+Z or SIGTSTP (and on again after fg), and on every ending, the
# crash path included. Reports as terminals send them type no keys, a
# click on a title opens its menu, and a paste with a line end goes into
# the name field as text without confirming it. --mouse and
# ZAPAMIX_MOUSE choose; terminals that cannot report are not asked.
source "$(dirname "$0")/lib.sh"

MOUSE_ON=$'\e[?1006h\e[?1000h'
MOUSE_OFF=$'\e[?1000l\e[?1006l'
PASTE_ON=$'\e[?2004h'
PASTE_OFF=$'\e[?2004l'

# The pane's mouse modes as tmux keeps them: standard (1000) and SGR (1006).
mouse_modes() { zx_tmux display -p -t zx '#{mouse_standard_flag}#{mouse_sgr_flag}'; }

# expect_modes MOUSE PASTE WHY: the pane's mouse modes ("11" on, "00" off)
# and the last bracketed paste mode the program set ("h", "l", or "" for
# none at all).
expect_modes() {
    local deadline=$((SECONDS + ZX_TIMEOUT)) mouse paste
    while :; do
        mouse=$(mouse_modes)
        paste=$(grep -aoP '\x1b\[\?2004\K[hl]' "$ZX_TMP/output" | tail -n 1)
        [[ $mouse == "$1" && $paste == "$2" ]] && return 0
        ((SECONDS < deadline)) || zx_fail "$3: mouse modes '$mouse', paste mode '$paste'; wanted '$1', '$2'"
        sleep 0.05
    done
}

recorded() { grep -qaF -- "$1" "$ZX_TMP/output"; }

zx_start_shell xterm-256color
# The shell's own line editor brackets pastes too; here only the program's
# count.
zx_type "bind 'set enable-bracketed-paste off'"
zx_keys '{enter}'
zx_record

# Take-over, suspend by Ctrl+Z and by SIGTSTP, and back after fg.
zx_run_in_shell
expect_modes 11 h "taken over"
recorded "$MOUSE_ON$PASTE_ON" || zx_fail "the modes were not asked for: $(od -c "$ZX_TMP/output" | head)"
for stop in "zx_keys '{^Z}'" 'kill -s TSTP $(zx_pid)'; do
    eval "$stop"
    zx_wait_for "Stopped"
    expect_modes 00 l "suspended by $stop"
    recorded "$MOUSE_OFF$PASTE_OFF" || zx_fail "suspended: the modes were not turned off"
    zx_type "clear; fg"
    zx_keys '{enter}'
    zx_wait_for "Wybierz"
    expect_modes 11 h "back after $stop"
done
# Stopped by someone else (SIGSTOP), while another program in the shell
# turned the reports off as it left: fg finds them asked for again.
kill -s STOP "$(zx_pid)"
zx_wait_for "Stopped"
zx_type "printf '\\033[?1000l\\033[?1006l\\033[?2004l'; clear; fg"
zx_keys '{enter}'
zx_wait_for "Wybierz"
expect_modes 11 h "back after SIGSTOP"

# Reports as terminals send them type nothing into the name field, and a
# paste goes in as text: its line ends and tab become blanks, which a name
# refuses (hint 7), and confirm nothing.
hex() { printf '%s' "$1" | od -An -tx1 | tr -s ' \n' '  '; }
zx_keys '{^N}'
zx_wait_for "Nazwa:"
zx_tmux send-keys -t zx -H $(hex $'\e[<0;40;10M\e[<0;40;10m\e[<64;40;10M\e[<65;40;10M\e[<2;1;1M\e[<2;1;1m')
zx_tmux send-keys -t zx -H $(hex $'\e[M !!\e[<32;41;10M\e[<0;999;999M\e[<0;40')
zx_tmux send-keys -t zx -H $(hex ';10M')
zx_tmux send-keys -t zx -H $(hex $'\e[200~a\r')
zx_tmux send-keys -t zx -H $(hex $'\tb\e[201~')
# tmux's own paste, bracketed because the program asked for it.
zx_tmux set-buffer -b zx $'c\r'
zx_tmux paste-buffer -p -b zx -t zx
zx_type "q"
zx_wait_for "Nazwa: abcq "
zx_expect_text 2 25 "W nazwie pliku"
zx_screen | grep -qF "Opis" && zx_fail "a paste confirmed the name field"
zx_screen | grep -qE '\[<|200~|201~|M !!' && zx_fail "a report or a paste bracket was typed"
zx_keys '{esc}'
zx_wait_gone "Nowy słownik"
# A click on a menu's title opens it, one outside it closes it.
zx_keys '{click:4,1}'
zx_wait_for "Otwórz    Ctrl+O"
zx_keys '{click:60,20}'
zx_wait_gone "Otwórz    Ctrl+O"
zx_keys '{^L}'
zx_wait_exit > /dev/null
expect_modes 00 l "Ctrl+L"

# Every other ending gives the modes back too.
end_by_exit_box() {
    zx_keys '{esc}'
    zx_wait_for "Czy napewno chcesz wyjść?"
    zx_keys '{left}{enter}'
}
end_by_runtime_error() {
    mkdir -p "$ZX_WORK/slowniki/abc.dik"
    zx_keys '{^N}'
    zx_wait_for "Nazwa:"
    zx_type "abc"
    zx_keys '{enter}'
    zx_wait_for " Opis "
    zx_keys '{enter}'
}
for way in end_by_exit_box "zx_keys '{break}'" end_by_runtime_error 'kill -s TERM $(zx_pid)' 'kill -s SEGV $(zx_pid)'; do
    zx_run_in_shell
    expect_modes 11 h "$way: taken over"
    eval "$way"
    zx_wait_exit > /dev/null
    expect_modes 00 l "$way"
    rmdir "$ZX_WORK/slowniki/abc.dik" 2> /dev/null
done

# The choice: the option over the variable; terminals that cannot report
# are not asked unless the user says so, and the Linux console never.
# variables | arguments | mouse modes | last paste mode
choices=(
    "ZAPAMIX_MOUSE=off||00|h"
    "ZAPAMIX_MOUSE=off|--mouse=on|11|h"
    "ZAPAMIX_MOUSE=on|--mouse=off|00|h"
    "TERM=vt100||00|"
    "TERM=vt100|--mouse=on|11|"
    "TERM=linux|--mouse=on|00|"
)
for row in "${choices[@]}"; do
    IFS='|' read -r variables arguments mouse paste <<< "$row"
    zx_run_in_shell "$variables" "$arguments"
    expect_modes "$mouse" "$paste" "$variables $arguments"
    zx_keys '{^L}'
    zx_wait_exit > /dev/null
    expect_modes 00 "${paste:+l}" "$variables $arguments: ended"
done
echo PASS

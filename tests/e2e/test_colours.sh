# The colours as codes: 256-colour terminals, and 8-colour entries of
# terminals that say they show more, get the palette entries nearest the VGA
# colours; 8-colour ones and the Linux console the ANSI codes with bright
# foregrounds as bold; --colours and ZAPAMIX_COLOURS go first.
source "$(dirname "$0")/lib.sh"

# zx_check_screen TERM BAR DESKTOP FRAME BUTTON STATUS: the codes of the menu
# bar, the desktop, the exit box's frame and its bright-on-red button, and
# the status line after it is closed; the program gets the words of $ZX_ARGS.
zx_check_screen() {
    zx_start "$1" ${ZX_ARGS:-}
    zx_wait_for "Wybierz"
    zx_expect_codes 2 1 "$2"
    zx_expect_codes 70 1 "$2"
    zx_expect_codes 1 2 "$3"
    zx_expect_codes 80 24 "$3"
    zx_keys '{esc}'
    zx_wait_for "Czy napewno chcesz wyjść?"
    zx_expect_text 20 9 "╔═"
    zx_expect_codes 20 9 "$4"
    zx_expect_codes 59 15 "$4"
    zx_expect_text 44 13 " Anuluj "
    zx_expect_codes 45 13 "$5"
    zx_keys '{esc}'
    zx_wait_gone "Czy napewno chcesz wyjść?"
    zx_expect_codes 2 25 "$6"
    zx_keys '{^L}'
    code=$(zx_wait_exit)
    [[ $code == 0 ]] || zx_fail "$1: exit code $code"
    zx_tmux kill-server
    rm -f "$ZX_TMP/exit" "$ZX_TMP/pid"
    rm -rf "$ZX_WORK/slowniki"
}

palette=("38;5;19 48;5;130" "38;5;19 48;5;248" "38;5;124 48;5;248" "38;5;231 48;5;124" "38;5;16 48;5;37")
ansi8=("34 43" "34 47" "31 47" "37 41 bold" "30 46")
for term in xterm-256color tmux-256color; do
    zx_check_screen "$term" "${palette[@]}"
done
for term in xterm linux; do
    zx_check_screen "$term" "${ansi8[@]}"
done
ZX_ENV="XTERM_VERSION=379" zx_check_screen xterm "${palette[@]}"
ZX_ENV="COLORTERM=truecolor" zx_check_screen xterm "${palette[@]}"
ZX_ARGS="--colours=8" zx_check_screen xterm-256color "${ansi8[@]}"
ZX_ENV="ZAPAMIX_COLOURS=16 XTERM_VERSION=379" zx_check_screen xterm "34 43" "34 47" "31 47" "97 41" "30 46"
ZX_ENV="ZAPAMIX_COLOURS=8" ZX_ARGS="--colours=256" zx_check_screen xterm "${palette[@]}"
echo PASS

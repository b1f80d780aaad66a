# A real xterm under Xvfb, TERM=xterm as Debian's xterm sets it: the
# program asks it for mouse reports and bracketed paste, xterm's clicks and
# wheel (from xdotool) reach the program as SGR reports, which type nothing,
# and Shift still selects and pastes as the terminal's own, bracketed. The
# modes are off again after the program, and nothing is left for the shell.
# script(1) between xterm and the program records what the program reads.
source "$(dirname "$0")/lib.sh"

mkdir -p "$ZX_WORK/slowniki"
zx_xterm "TERM=xterm script -q -e -f -I '$ZX_TMP/input' -c 'echo \$\$ > $ZX_TMP/pid; exec $ZX_PROGRAM'" script

# wait_until WHAT COMMAND...: until COMMAND succeeds.
wait_until() {
    local what=$1 deadline=$((SECONDS + ZX_TIMEOUT))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || zx_fail "xterm: $what"
        sleep 0.1
    done
}
read_by_program() { grep -qaF -- "$1" "$ZX_TMP/input" 2>/dev/null; }

zx_xterm_wait_for "Wybierz"
zx_xterm_logged $'\e[?1006h\e[?1000h\e[?2004h' || zx_fail "xterm was not asked for mouse reports and bracketed paste"
zx_xterm_window
xdotool key ctrl+n
zx_xterm_wait_for "Nazwa:"

# The centre of the cell at column X, row Y, in the window's pixels (the
# window is the 80x25 cells and xterm's border of 2 pixels on each side).
read -r width height < <(xdotool getwindowgeometry --shell "$ZX_XTERM_WINDOW" |
    awk -F= '/WIDTH/{w=$2} /HEIGHT/{h=$2} END{print w, h}')
cell() { echo $(((($1 - 1) * (width - 4) + (width - 4) / 2) / 80 + 2)) $(((($2 - 1) * (height - 4) + (height - 4) / 2) / 25 + 2)); }
before=$(wc -c < "$ZX_TMP/xterm.log")
xdotool mousemove --window "$ZX_XTERM_WINDOW" $(cell 40 10) click 1
xdotool mousemove --window "$ZX_XTERM_WINDOW" $(cell 3 1) click 3
xdotool click 4 click 5
wait_until "the clicks did not reach the program" read_by_program $'\e[<0;40;10M\e[<0;40;10m'
for report in $'\e[<2;3;1M\e[<2;3;1m' $'\e[<64;3;1M' $'\e[<65;3;1M'; do
    wait_until "no report $(printf '%q' "$report") read" read_by_program "$report"
done

# Shift selects as xterm's own: the word "Nazwa" on the screen, pasted
# with Shift and the middle button, bracketed.
xdotool mousemove --window "$ZX_XTERM_WINDOW" $(cell 32 10) keydown shift mousedown 1 \
    mousemove --window "$ZX_XTERM_WINDOW" $(cell 37 10) mouseup 1 click 2 keyup shift
wait_until "the Shift selection was not pasted" read_by_program $'\e[200~Nazwa\e[201~'

# No report was typed, and the field still takes keys.
drawn_since() { tail -c +$(($1 + 1)) "$ZX_TMP/xterm.log"; }
drawn_since_has() { [[ $(drawn_since "$1") == *"$2"* ]]; }
xdotool key q
wait_until "the key after the clicks was not shown" drawn_since_has "$before" q
after=$(drawn_since "$before")
[[ $after == *'<0;'* || $after == *'<6'* || $after == *'200~'* ]] &&
    zx_fail "xterm: a report or a paste bracket was typed: $(printf '%q' "$after")"
# Esc, and Ctrl+L once the box is gone (together they would be Alt+Ctrl+L).
before=$(wc -c < "$ZX_TMP/xterm.log")
xdotool key Escape
grown_past() { (($(wc -c < "$ZX_TMP/xterm.log") > $1)); }
wait_until "the box did not close" grown_past "$before"
xdotool key ctrl+l
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "xterm: exit code $code"
tail_bytes=$(grep -aoP '\x1b\[\?(1000|1006|2004)[hl]' "$ZX_TMP/xterm.log" | tail -n 3 | tr -d '\033\n')
[[ $tail_bytes == "[?1000l[?1006l[?2004l" ]] || zx_fail "xterm: the modes were left as $tail_bytes"
[[ ! -s $ZX_TMP/leftover ]] || zx_fail "xterm: the shell got $(od -c "$ZX_TMP/leftover")"
echo "xterm: asked, clicks and the wheel read as reports, Shift selects and pastes, nothing left for the shell"
echo PASS

# A terminal whose terminfo entry declares 8 colours and whose environment
# tells nothing more (TERM=xterm over ssh) is asked whether it has a
# 256-colour palette. Shown three ways: a pty that answers as told (never,
# late, the device attributes only, as xterm does), where the first frame
# waits for an answer only up to the bound and no answer reaches the shell
# however the program ends, nor a click the terminal sent while the program
# turned the reports off; tmux, which answers only the device attributes,
# where an answer typed in late never becomes a key; and a real xterm under
# Xvfb, which gets the palette.
source "$(dirname "$0")/lib.sh"

ZX_HERE=$(cd "$(dirname "$0")" && pwd)

# The pty that answers as told.
if command -v python3 >/dev/null 2>&1; then
    for case in xterm da-only silent late late-after-ctrl-l late-after-ctrl-c late-after-sigterm silent-click-at-end; do
        python3 "$ZX_HERE/answering_terminal.py" "$ZX_PROGRAM" "$case" || zx_fail "pty case $case"
    done
else
    echo "SKIP: python3 is not installed; no pty cases"
fi

# tmux answers the device attributes only: the 8-colour codes, and an answer
# arriving late, in two pieces, while the name field is open, types nothing.
zx_start xterm
zx_wait_for "Wybierz"
zx_expect_codes 2 1 "34 43"
zx_keys '{^N}'
zx_wait_for "Podaj nazwę"
hex() { printf '%s' "$1" | od -An -tx1 | tr -s ' \n' '  '; }
zx_tmux send-keys -t zx -H $(hex $'\e]4;255;rgb:eeee/eeee/eeee\e\\\e[?64;1;2;')
zx_tmux send-keys -t zx -H $(hex '6;9;15;18;21;22c')
zx_keys 'a'
zx_wait_for "Nazwa: a "
zx_expect_text 2 25 "Podaj nazwę"
zx_keys '{esc}'
zx_wait_gone "Nowy słownik"
zx_keys '{^L}'
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "tmux: exit code $code"
zx_tmux kill-server
rm -f "$ZX_TMP/exit" "$ZX_TMP/pid"

# A real xterm, as reached over ssh: TERM=xterm and no XTERM_VERSION.
rm -rf "$ZX_WORK" && mkdir -p "$ZX_WORK/slowniki"
zx_xterm "unset XTERM_VERSION COLORTERM; TERM=xterm '$ZX_PROGRAM'"
zx_xterm_wait_for "Wybierz"
zx_xterm_logged $'\e]4;255;?\e\\\e[c' || zx_fail "xterm was not asked"
zx_xterm_logged $'\e[38;5;19;48;5;130m F1' || zx_fail "xterm did not get the palette's codes"
zx_xterm_window
xdotool key ctrl+l
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "xterm: exit code $code"
[[ ! -s $ZX_TMP/leftover ]] || zx_fail "xterm: the shell got $(od -c "$ZX_TMP/leftover")"
echo "xterm: asked, 256-colour palette, nothing left for the shell"
echo PASS

# --help, --version, their short forms and wrong command lines: each prints
# and ends with its exit code, the terminal keeps its modes and its text,
# and no slowniki appears.
source "$(dirname "$0")/lib.sh"

cat > "$ZX_TMP/run.sh" <<RUN
cd '$ZX_WORK' || exit 1
echo BEFORE-THE-PROGRAM
stty -g > '$ZX_TMP/modes.before'
'$ZX_PROGRAM' --help; echo "help=\$?" > '$ZX_TMP/codes'
'$ZX_PROGRAM' -h > '$ZX_TMP/h.out'; echo "h=\$?" >> '$ZX_TMP/codes'
'$ZX_PROGRAM' --version > '$ZX_TMP/version.out' 2> '$ZX_TMP/version.err'; echo "version=\$?" >> '$ZX_TMP/codes'
'$ZX_PROGRAM' -V > '$ZX_TMP/V.out'; echo "V=\$?" >> '$ZX_TMP/codes'
'$ZX_PROGRAM' "\$(printf 'x\033[2Jy')" > '$ZX_TMP/bogus.out' 2> '$ZX_TMP/bogus.err'; echo "bogus=\$?" >> '$ZX_TMP/codes'
'$ZX_PROGRAM' --version --help > /dev/null 2>&1; echo "both=\$?" >> '$ZX_TMP/codes'
'$ZX_PROGRAM' -C '$ZX_TMP/missing' 2> '$ZX_TMP/missing.err'; echo "missing=\$?" >> '$ZX_TMP/codes'
ZAPAMIX_DIR='$ZX_TMP/missing' '$ZX_PROGRAM' 2> '$ZX_TMP/variable.err'; echo "variable=\$?" >> '$ZX_TMP/codes'
'$ZX_PROGRAM' -C '$ZX_TMP/run.sh' 2> '$ZX_TMP/file.err'; echo "file=\$?" >> '$ZX_TMP/codes'
'$ZX_PROGRAM' --colours=many 2> '$ZX_TMP/colours.err'; echo "colours=\$?" >> '$ZX_TMP/codes'
ZAPAMIX_COLOURS=many '$ZX_PROGRAM' 2> '$ZX_TMP/colours-variable.err'; echo "colours_variable=\$?" >> '$ZX_TMP/codes'
ZAPAMIX_MOUSE=on '$ZX_PROGRAM' --mouse=always 2> '$ZX_TMP/mouse.err'; echo "mouse=\$?" >> '$ZX_TMP/codes'
ZAPAMIX_MOUSE=1 '$ZX_PROGRAM' 2> '$ZX_TMP/mouse-variable.err'; echo "mouse_variable=\$?" >> '$ZX_TMP/codes'
stty -g > '$ZX_TMP/modes.after'
echo EXIT=0 > '$ZX_TMP/exit'
exec sleep 600
RUN
zx_tmux new-session -d -s zx -x 80 -y 25 "env TERM=xterm-256color LANG=C.UTF-8 sh '$ZX_TMP/run.sh'" ||
    zx_fail "tmux did not start"
zx_tmux set-option -t zx status off >/dev/null
zx_wait_exit >/dev/null

expected_codes=$'help=0\nh=0\nversion=0\nV=0\nbogus=2\nboth=2\nmissing=2\nvariable=2\nfile=2\ncolours=2\ncolours_variable=2\nmouse=2\nmouse_variable=2'
[[ $(cat "$ZX_TMP/codes") == "$expected_codes" ]] || zx_fail "exit codes: $(cat "$ZX_TMP/codes")"
zx_expect_modes_restored
zx_expect_text 1 1 "BEFORE-THE-PROGRAM"
zx_expect_text 1 2 "Usage: zapamix [-C DIR] [--colours=WHEN] [--mouse=WHEN]"
zx_expect_text 1 13 "See man zapamix."
# The errors went to their files: nothing after the help text.
[[ -z $(zx_row 14) ]] || zx_fail "more on the terminal: $(zx_row 14)"

version=$'zapamix 1.1.0\nCopyright (c) The Zapamix developers. MIT (Expat) licence.'
[[ $(cat "$ZX_TMP/version.out") == "$version" && $(cat "$ZX_TMP/V.out") == "$version" ]] ||
    zx_fail "version: $(cat "$ZX_TMP/version.out" "$ZX_TMP/V.out")"
[[ $(head -n1 "$ZX_TMP/h.out") == "Usage: zapamix [-C DIR] [--colours=WHEN] [--mouse=WHEN]" ]] || zx_fail "-h: $(cat "$ZX_TMP/h.out")"
[[ ! -s $ZX_TMP/version.err && ! -s $ZX_TMP/bogus.out ]] || zx_fail "output on the wrong stream"
# The wrong argument comes back on one line, its escape byte shown as text.
[[ $(cat "$ZX_TMP/bogus.err") == "zapamix: unknown argument 'x\\x1b[2Jy'; see zapamix --help" ]] ||
    zx_fail "error: $(cat -v "$ZX_TMP/bogus.err")"
if grep -q $'\033' "$ZX_TMP/version.out" "$ZX_TMP/bogus.err"; then zx_fail "escape bytes written"; fi
[[ $(cat "$ZX_TMP/missing.err") == "zapamix: cannot enter the directory '$ZX_TMP/missing': No such file or directory" ]] ||
    zx_fail "-C: $(cat "$ZX_TMP/missing.err")"
[[ $(cat "$ZX_TMP/variable.err") == \
    "zapamix: cannot enter the directory '$ZX_TMP/missing' (ZAPAMIX_DIR): No such file or directory" ]] ||
    zx_fail "ZAPAMIX_DIR: $(cat "$ZX_TMP/variable.err")"
[[ $(cat "$ZX_TMP/file.err") == "zapamix: cannot enter the directory '$ZX_TMP/run.sh': Not a directory" ]] ||
    zx_fail "-C FILE: $(cat "$ZX_TMP/file.err")"
[[ $(cat "$ZX_TMP/colours.err") == \
    "zapamix: --colours is 'many', not one of auto, 256, 16, 8, none; see zapamix --help" ]] ||
    zx_fail "--colours: $(cat "$ZX_TMP/colours.err")"
[[ $(cat "$ZX_TMP/colours-variable.err") == \
    "zapamix: ZAPAMIX_COLOURS is 'many', not one of auto, 256, 16, 8, none; see zapamix --help" ]] ||
    zx_fail "ZAPAMIX_COLOURS: $(cat "$ZX_TMP/colours-variable.err")"
# The option goes before the variable, and is refused as --colours is.
[[ $(cat "$ZX_TMP/mouse.err") == "zapamix: --mouse is 'always', not one of auto, on, off; see zapamix --help" ]] ||
    zx_fail "--mouse: $(cat "$ZX_TMP/mouse.err")"
[[ $(cat "$ZX_TMP/mouse-variable.err") == \
    "zapamix: ZAPAMIX_MOUSE is '1', not one of auto, on, off; see zapamix --help" ]] ||
    zx_fail "ZAPAMIX_MOUSE: $(cat "$ZX_TMP/mouse-variable.err")"
[[ ! -e $ZX_WORK/slowniki && ! -e $ZX_TMP/slowniki ]] || zx_fail "slowniki was created"
echo PASS

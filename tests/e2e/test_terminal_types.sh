# Keys and colours under other terminal types: screen and xterm have 8
# colours (bright foregrounds as bold) and send Home/End differently.
source "$(dirname "$0")/lib.sh"

for term in screen xterm; do
    zx_start "$term"
    zx_wait_for "Wybierz"
    zx_expect_colour 2 1 1 6
    zx_expect_colour 1 2 1 7
    zx_keys '{f1}'
    zx_wait_for "Otwórz    Ctrl+O"
    zx_keys '{right}'
    zx_wait_for "Ucz się!  Ctrl+U"
    zx_keys '{left}{left}'
    zx_wait_for "Informacje o..."
    zx_keys '{esc}'
    zx_wait_gone "Informacje o..."
    zx_keys '{f2}'
    zx_wait_for "Ucz się!  Ctrl+U"
    zx_keys '{esc}'
    zx_wait_gone "Ucz się!  Ctrl+U"
    zx_keys '{^L}'
    code=$(zx_wait_exit)
    [[ $code == 0 ]] || zx_fail "$term: exit code $code"
    zx_expect_modes_restored
    zx_tmux kill-server
    rm -f "$ZX_TMP/exit" "$ZX_TMP/pid"
    rm -rf "$ZX_WORK/slowniki"
done
echo PASS

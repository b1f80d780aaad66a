# Ctrl+C breaks the program off: "^C" at the cursor, exit code 255, the
# terminal's modes as they were.
source "$(dirname "$0")/lib.sh"

zx_start xterm-256color
zx_wait_for "Wybierz"
zx_keys '{f1}'
zx_wait_for "Nowy      Ctrl+N"
zx_keys '{break}'
code=$(zx_wait_exit)
[[ $code == 255 ]] || zx_fail "exit code $code after Ctrl+C"
# The cursor was parked at column 80 of row 25: "^" lands there and "C"
# wraps to the next row, scrolling, as it did under DOS.
[[ $(zx_screen) == *$'^\nC'* ]] || zx_fail "no ^C at the cursor"
# The frame stays, the menu that was open included.
zx_wait_for "Nowy      Ctrl+N"
zx_expect_modes_restored
echo PASS

# A dictionary opened with Ctrl+O, a word changed with a Polish letter typed
# as UTF-8 and a German letter from its ASCII key, saved with Ctrl+S and
# left: the file holds code page 852 with CR LF, and opening it again shows
# the new word.
source "$(dirname "$0")/lib.sh"

mkdir -p "$ZX_WORK/slowniki"
printf 'Zwierz\xa9ta\r\nkot\r\nKatze\r\ncat\r\n\r\n' > "$ZX_WORK/slowniki/zoo.dik"

zx_start xterm-256color
zx_wait_for "Wybierz"

zx_keys '{^O}'
zx_wait_for "ZOO"
zx_keys '{enter}'
zx_wait_for " Edycja: ZOO "
zx_expect_text 30 11 "kot"
zx_expect_text 30 14 "Katze"
zx_expect_text 63 21 "[1/1]"
zx_expect_colour 30 11 0 7

zx_type "ż"
zx_wait_for "[zmieniony]"
zx_keys '['
zx_expect_text 30 11 "kotżä"
zx_expect_cursor 35 11
zx_keys '{^S}'
zx_wait_gone "[zmieniony]"
bytes=$(od -An -tx1 "$ZX_WORK/slowniki/zoo.dik" | tr -s ' \n' ' ')
[[ $bytes == " 5a 77 69 65 72 7a a9 74 61 0d 0a 6b 6f 74 be 84 0d 0a 4b 61 74 7a 65 0d 0a 63 61 74 0d 0a 0d 0a " ]] ||
    zx_fail "zoo.dik holds$bytes"

# Saved, so Esc leaves without a question.
zx_keys '{esc}'
zx_wait_for "Wybierz którąś z opcji."
zx_wait_gone " Edycja: "
zx_expect_text 2 1 "F1: Słowniki"

zx_keys '{^O}'
zx_wait_for "ZOO"
zx_keys '{enter}'
zx_wait_for " Edycja: ZOO "
zx_expect_text 30 11 "kotżä"
zx_keys '{esc}'
zx_wait_gone " Edycja: "

zx_keys '{^L}'
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code"
zx_expect_modes_restored
echo PASS

# A new dictionary whose description is typed as UTF-8 lands on disk in code
# page 852 with CR LF; the chooser lists it and deletes it; the exit box
# ends with the farewell box left on the terminal.
source "$(dirname "$0")/lib.sh"

zx_start xterm-256color
zx_wait_for "Wybierz"

zx_keys '{^N}'
zx_wait_for "Nazwa:"
zx_type "test"
zx_keys '{enter}'
zx_wait_for " Opis "
zx_type "Zażółć"
zx_wait_for "Zażółć"
zx_keys '{enter}'
zx_wait_for "Plik utworzony."
file=$(find "$ZX_WORK/slowniki" -maxdepth 1 -iname 'test.dik')
[[ -n $file ]] || zx_fail "no test.dik in slowniki: $(ls "$ZX_WORK/slowniki")"
bytes=$(od -An -tx1 "$file" | tr -s ' \n' ' ')
[[ $bytes == " 5a 61 be a2 88 86 0d 0a " ]] || zx_fail "test.dik holds$bytes"

zx_keys '{^O}'
zx_wait_for "TEST"
zx_keys '{del}'
zx_wait_for "Czy napewno chcesz usunąć slownik:"
zx_keys '{left}{enter}'
zx_wait_gone "Czy napewno chcesz usunąć slownik:"
for _ in $(seq 100); do [[ -e $file ]] || break; sleep 0.05; done
[[ -e $file ]] && zx_fail "test.dik was not deleted"
# The list went empty, so the chooser is gone too.
zx_wait_gone "TEST"

zx_keys '{esc}'
zx_wait_for "Czy napewno chcesz wyjść?"
zx_expect_text 29 13 " Wyjdź "
zx_keys '{left}{enter}'
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code"
zx_expect_text 36 12 "Zapamix 1.1.0"
zx_expect_text 31 10 "═══"
zx_expect_colour 36 12 8 7
zx_expect_cursor 1 16
zx_expect_modes_restored
echo PASS

# A three-word dictionary learned to the end: each question read off the
# screen, one wrong answer first, a right one typed with Polish letters as
# UTF-8, the congratulation, and the main screen back with the dictionary
# file unchanged.
source "$(dirname "$0")/lib.sh"

mkdir -p "$ZX_WORK/slowniki"
file="$ZX_WORK/slowniki/zwierz.dik"
# Description "zwierzęta"; turtle means "small", "żółw" or nothing; cat "kot";
# dog "pies", in code page 852.
printf 'zwierz\xa9ta\r\nturtle\r\nsmall\r\n\xbe\xa2\x88w\r\n\r\ncat\r\nkot\r\n\r\n\r\ndog\r\npies\r\n\r\n\r\n' > "$file"
before=$(od -An -tx1 "$file")

declare -A meaning=([turtle]="żółw" [cat]="kot" [dog]="pies")

# The word the question on row 11 asks about.
asked_word() {
    local row
    row=$(zx_row 11)
    row=${row#*Co znaczy słówko }
    printf '%s' "${row%%\?*}"
}

zx_start xterm-256color
zx_wait_for "Wybierz"
zx_keys '{^U}'
zx_wait_for "ZWIERZ"
zx_keys '{enter}'
zx_wait_for "Co znaczy słówko "
zx_expect_text 2 1 "Liczba słówek: 3  "
zx_expect_text 32 7 " Słownik: ZWIERZ "
zx_expect_text 2 25 "Wpisz odpowiedź, poczym zatwierdź klawiszem Enter."
zx_expect_cursor 29 15

word=$(asked_word)
[[ -n ${meaning[$word]:-} ]] || zx_fail "unexpected question about '$word'"
zx_type "Small"
zx_wait_for "Small"
zx_keys '{enter}'
zx_wait_for " Źle "
zx_wait_for "Niestety, $word oznacza:"
zx_expect_text 25 1 "Nauczonych: 0  "
zx_keys ' '

learned=0
typed_polish=0
while ((learned < 3)); do
    zx_wait_for "Co znaczy słówko "
    word=$(asked_word)
    answer=${meaning[$word]:-}
    [[ -n $answer ]] || zx_fail "unexpected question about '$word'"
    [[ $word == turtle ]] && typed_polish=1
    zx_type "$answer"
    zx_wait_for "$answer"
    zx_keys '{enter}'
    zx_wait_for " Dobrze "
    zx_wait_for "Tak, $word oznacza:"
    learned=$((learned + 1))
    zx_expect_text 25 1 "Nauczonych: $((learned - 1))  "
    zx_keys ' '
    if ((learned < 3)); then
        zx_wait_gone " Dobrze "
    fi
done
((typed_polish)) || zx_fail "the word with the Polish answer was never asked"

zx_wait_for " Wszystkie nauczone "
zx_expect_text 25 1 "Nauczonych: 3  "
zx_expect_text 45 1 "Pozostało: 0  "
zx_expect_text 22 14 "wszystkie słówka ze słownika ZWIERZ."

zx_keys ' '
zx_wait_gone " Wszystkie nauczone "
zx_wait_for "F1: Słowniki"
zx_expect_text 2 25 "Wybierz którąś z opcji."
zx_expect_text 10 11 "▒▒▒▒▒▒▒▒▒▒"
[[ $(od -An -tx1 "$file") == "$before" ]] || zx_fail "the dictionary file changed"

zx_keys '{^L}'
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code"
zx_expect_modes_restored
echo PASS

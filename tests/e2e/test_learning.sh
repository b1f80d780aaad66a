# A one-word dictionary learned to the end: a wrong answer, a right one typed
# with Polish letters as UTF-8, the congratulation, and the main screen back
# with the dictionary file unchanged.
source "$(dirname "$0")/lib.sh"

mkdir -p "$ZX_WORK/slowniki"
file="$ZX_WORK/slowniki/zwierz.dik"
# Description "zwierzęta", the word "turtle" meaning "small", "żółw" or nothing, in code page 852.
printf 'zwierz\xa9ta\r\nturtle\r\nsmall\r\n\xbe\xa2\x88w\r\n\r\n' > "$file"
before=$(od -An -tx1 "$file")

zx_start xterm-256color
zx_wait_for "Wybierz"
zx_keys C-u
zx_wait_for "ZWIERZ"
zx_keys Enter
zx_wait_for "Co znaczy słówko turtle?"
zx_expect_text 2 1 "Liczba słówek: 1  "
zx_expect_text 32 7 " Słownik: ZWIERZ "
zx_expect_text 2 25 "Wpisz odpowiedź, poczym zatwierdź klawiszem Enter."
[[ $(zx_cursor) == "29 15" ]] || zx_fail "cursor at $(zx_cursor), wanted 29 15"

zx_type "Small"
zx_wait_for "Small"
zx_keys Enter
zx_wait_for " Źle "
zx_expect_text 28 11 "Niestety, turtle oznacza:"
zx_expect_text 38 14 "żółw"
zx_expect_colour 38 14 14 1
zx_expect_text 25 1 "Nauczonych: 0  "

zx_keys Space
zx_wait_for "Co znaczy słówko turtle?"
zx_type "żółw"
zx_wait_for "żółw"
zx_keys Enter
zx_wait_for " Dobrze "
zx_expect_text 30 11 "Tak, turtle oznacza:"

zx_keys Space
zx_wait_for " Wszystkie nauczone "
zx_expect_text 25 1 "Nauczonych: 1  "
zx_expect_text 45 1 "Pozostało: 0  "
zx_expect_text 22 14 "wszystkie słówka ze słownika ZWIERZ."

zx_keys Space
zx_wait_gone " Wszystkie nauczone "
zx_wait_for "F1: Słowniki"
zx_expect_text 2 25 "Wybierz którąś z opcji."
zx_expect_text 10 11 "▒▒▒▒▒▒▒▒▒▒"
[[ $(od -An -tx1 "$file") == "$before" ]] || zx_fail "the dictionary file changed"

zx_keys C-l
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code"
zx_expect_modes_restored
echo PASS

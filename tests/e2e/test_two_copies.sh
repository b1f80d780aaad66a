# Two copies of the program on one dictionary, in two windows, and an
# import between: whichever saves second is asked before it overwrites the
# other's save, and writes only on " Zapisz ".
source "$(dirname "$0")/lib.sh"

TSV="$(dirname "$ZX_PROGRAM")/zapamix-tsv"
mkdir -p "$ZX_WORK/slowniki"
FILE="$ZX_WORK/slowniki/zoo.dik"
printf 'Zoo\r\nkot\r\nKatze\r\n\r\n\r\npies\r\nHund\r\n\r\n\r\n' > "$FILE"

holds() { [[ $(od -An -c "$FILE" | tr -d ' \n') == "$(printf '%s' "$1" | od -An -c | tr -d ' \n')" ]] ||
    zx_fail "zoo.dik holds $(od -An -c "$FILE")"; }

# The helpers act on the window shown: A is window 0, B window 1.
copy() { zx_tmux select-window -t "zx:$1"; }

open_zoo() {
    zx_wait_for "Wybierz"
    zx_keys '{^O}'
    zx_wait_for "ZOO"
    zx_keys '{enter}'
    zx_wait_for " Edycja: ZOO "
}

asked() {
    zx_wait_for "Słownik zmienił się na dysku"
    zx_expect_text 31 14 "od chwili otwarcia."
    zx_expect_text 28 16 " Zapisz "
    zx_expect_text 44 16 " Anuluj "
    zx_expect_colour 19 11 15 1
    zx_expect_colour 44 16 15 4
}

zx_start xterm-256color
open_zoo
zx_tmux new-window -t zx:1 -c "$ZX_WORK" "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 '$ZX_PROGRAM'"
copy 1
open_zoo

# A saves first, then B: B is asked; " Anuluj " keeps A's save and B's work.
copy 0
zx_type "x"
zx_wait_for "[zmieniony]"
zx_keys '{^S}'
zx_wait_gone "[zmieniony]"
holds $'Zoo\r\nkotx\r\nKatze\r\n\r\n\r\npies\r\nHund\r\n\r\n\r\n'
copy 1
zx_keys '{pgdn}'
zx_type "y"
zx_wait_for "[zmieniony]"
zx_keys '{^S}'
asked
zx_keys '{enter}'
zx_wait_for "Nie dokonano zmian."
zx_wait_gone "Słownik zmienił"
zx_expect_text 13 21 "[zmieniony]"
zx_expect_text 30 11 "piesy"
zx_expect_cursor 35 11
holds $'Zoo\r\nkotx\r\nKatze\r\n\r\n\r\npies\r\nHund\r\n\r\n\r\n'
# Asked again; " Zapisz " overwrites.
zx_keys '{^S}'
asked
zx_keys '{left}{enter}'
zx_wait_gone "[zmieniony]"
holds $'Zoo\r\nkot\r\nKatze\r\n\r\n\r\npiesy\r\nHund\r\n\r\n\r\n'

# B saved first, now A: asked, also through the leave box's " Zapisz ".
copy 0
zx_type "z"
zx_wait_for "[zmieniony]"
zx_keys '{esc}'
zx_wait_for "Nie zapisano zmian."
zx_keys '{left}{enter}'
asked
zx_keys '{esc}'
zx_wait_for "Nie dokonano zmian."
zx_expect_text 10 8 "╔"
holds $'Zoo\r\nkot\r\nKatze\r\n\r\n\r\npiesy\r\nHund\r\n\r\n\r\n'
zx_keys '{esc}'
zx_wait_for "Nie zapisano zmian."
zx_keys '{left}{enter}'
asked
zx_keys '{left}{enter}'
zx_wait_for "OK. Zmiany zapisane."
holds $'Zoo\r\nkotxz\r\nKatze\r\n\r\n\r\npies\r\nHund\r\n\r\n\r\n'

# An import while B has unsaved work: B's next save asks.
copy 1
zx_type "w"
zx_wait_for "[zmieniony]"
(cd "$ZX_WORK" && printf 'nowy\tneu\n' | "$TSV" --force import - ZOO) 2> "$ZX_TMP/tsv.err" ||
    zx_fail "import: $(cat "$ZX_TMP/tsv.err")"
holds $'\r\nnowy\r\nneu\r\n\r\n\r\n'
zx_keys '{^S}'
asked
zx_keys '{enter}'
zx_wait_for "Nie dokonano zmian."
holds $'\r\nnowy\r\nneu\r\n\r\n\r\n'
zx_keys '{esc}'
zx_wait_for "Nie zapisano zmian."
zx_keys '{left}{left}{enter}'
zx_wait_gone " Edycja: "
zx_keys '{^L}'

copy 0
zx_keys '{^L}'
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code"
[[ -z $(find "$ZX_WORK/slowniki" -name '.*') ]] || zx_fail "left behind: $(ls -A "$ZX_WORK/slowniki")"
echo PASS

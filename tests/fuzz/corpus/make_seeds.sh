#!/usr/bin/env bash
# Writes the seed inputs of every fuzz target into the directories beside this
# script. The fuzzers' corpora grow from these; rerun after changing a key map.
set -euo pipefail
cd "$(dirname "$0")"

# fuzz_program: a set-up byte (bit 0: the configuration files stand beside
# "slowniki"; bit 1: sto.dik is read-only), then one byte per key (the table
# in fuzz_program.cpp).
PLAIN='\x00' CONFIG='\x01' READ_ONLY='\x02'
F1='\x00' F2='\x01' F3='\x02' UP='\x03' DOWN='\x04' LEFT='\x05' RIGHT='\x06'
PGUP='\x07' PGDN='\x08' ENTER='\x09' ESC='\x0a' TAB='\x0b' DEL='\x0c' BS='\x0d'
CTRL_N='\x0e' CTRL_O='\x0f' CTRL_U='\x10' CTRL_S='\x11' CTRL_A='\x12' CTRL_F='\x13'
CTRL_D='\x14' CTRL_L='\x15' HOME='\x16' END='\x17' INS='\x18'
CHAR='\xfd' SCAN='\xfe' BREAK='\xff'
# A paste (its length, then its bytes), and a click at a column and row
# (each less one; 50 more on the row turns the wheel down there).
PASTE='\xfb' CLICK='\xfc'

program() {
  mkdir -p fuzz_program
  printf "${3:-$PLAIN}$2" >"fuzz_program/$1"
}

program exit-box "${ESC}${LEFT}${ENTER}"
program exit-box-cancel "${ESC}${ENTER}${ESC}${ESC}${RIGHT}${ENTER}${CTRL_L}"
program menu-ring "${F1}${RIGHT}${RIGHT}${RIGHT}${LEFT}${LEFT}${ESC}${F2}${ESC}${F3}${DOWN}${DOWN}${ESC}${CTRL_L}"
program ignored-keys "a${CTRL_S}${PGUP}${SCAN}\x3e${CHAR}\x02${HOME}${CTRL_L}"
program ctrl-break "${F1}${BREAK}"
program new-dictionary "${CTRL_N}nowy${ENTER}Nowy opis${ENTER}${CTRL_L}"
program new-from-menu "${F1}${ENTER}ab${BS}c${LEFT}${DEL}${HOME}x${END}${ENTER}[]={}+\\\\${ENTER}${CTRL_L}"
program new-existing "${CTRL_N}sto${ENTER}${LEFT}${ENTER}opis${ENTER}${CTRL_N}pusty${ENTER}${ENTER}${CTRL_L}"
program new-bad-name "${CTRL_N}a b.c${ENTER}${ESC}${CTRL_N}${ENTER}${ESC}${CTRL_L}"
program choose-learn "${CTRL_U}${DOWN}${ENTER}${ESC}${LEFT}${ENTER}${CTRL_L}"
program choose-delete "${CTRL_O}${DEL}${LEFT}${ENTER}${DEL}${ESC}${ESC}${CTRL_L}"
program help-pages "${F3}${ENTER}${ESC}${F3}${DOWN}${ENTER}${PGDN}${PGDN}${PGUP}${ESC}${F3}${DOWN}${DOWN}${ENTER}${ESC}${CTRL_L}"
program patcher-missing "${F3}${DOWN}${ENTER}${PGDN}${PGDN}${ENTER}x${ESC}${ESC}${CTRL_L}"
program patcher "${F3}${DOWN}${ENTER}${PGDN}${PGDN}${ENTER}${LEFT}${ENTER}${ENTER}${ENTER}${ESC}${ESC}${ESC}${CTRL_L}" "$CONFIG"
program patcher-cancel "${F3}${DOWN}${ENTER}${PGDN}${PGDN}${ENTER}${ESC}${PGUP}${ESC}${CTRL_L}" "$CONFIG"
# The chooser lists PUSTY, STERUJAC, STO, ŻÓŁW.
EDIT_STO="${CTRL_O}${DOWN}${DOWN}${ENTER}"
program choose-edit "${CTRL_O}${DOWN}${DOWN}${UP}${PGDN}${PGUP}${ENTER}${ESC}${CTRL_L}"
program choose-menu "${F1}${DOWN}${ENTER}${DOWN}${ENTER}${ESC}${CTRL_L}"
program edit-move "${EDIT_STO}${PGDN}${PGDN}${TAB}${ENTER}${ENTER}${ENTER}${PGUP}${HOME}${END}${LEFT}${RIGHT}${UP}${DOWN}${ESC}${CTRL_L}"
program edit-type-save "${EDIT_STO}${PGDN}x${TAB}y${BS}${DEL}z${ENTER}[]=${CTRL_S}${ENTER}${ESC}${CTRL_L}"
program edit-leave-save "${EDIT_STO}abc${ESC}${LEFT}${ENTER}${CTRL_L}"
program edit-leave-drop "${EDIT_STO}abc${ESC}${LEFT}${LEFT}${ENTER}${CTRL_L}"
program edit-leave-cancel "${EDIT_STO}abc${ESC}${ENTER}${ESC}${ESC}${ESC}${LEFT}${LEFT}${ENTER}${CTRL_L}"
program edit-add "${CTRL_O}${ENTER}nowe${TAB}znaczenie${ENTER}${PGDN}drugie${TAB}m${PGDN}${CTRL_S}${ENTER}${ESC}${CTRL_L}"
program edit-menus "${EDIT_STO}${F1}${ESC}${F2}${ESC}${F1}${RIGHT}${RIGHT}${LEFT}${DOWN}${ESC}${ESC}${CTRL_L}"
program edit-save-as "${EDIT_STO}${CTRL_A}${BS}${BS}${BS}kopia${ENTER}${ENTER}${ESC}${CTRL_L}"
program edit-save-as-menu "${EDIT_STO}${F1}${DOWN}${ENTER}pusty${ENTER}${LEFT}${ENTER}${ENTER}${ESC}${CTRL_L}"
program edit-description "${EDIT_STO}${F1}${DOWN}${DOWN}${ENTER}${DEL}Nowy opis${ENTER}${ENTER}${ESC}${LEFT}${ENTER}${CTRL_L}"
program edit-go-to "${EDIT_STO}${CTRL_F}50${ENTER}${CTRL_F}${BS}${BS}999${ENTER}${ENTER}${F2}${ENTER}1${ENTER}${ESC}${CTRL_L}"
program edit-delete "${EDIT_STO}${CTRL_D}${LEFT}${ENTER}${F2}${DOWN}${ENTER}${ENTER}${CTRL_S}${ENTER}${ESC}${CTRL_L}"
program edit-controls "${CTRL_O}${DOWN}${ENTER}${PGDN}${CHAR}\\x01${CHAR}\\x7f${TAB}${CTRL_S}${ENTER}${ESC}${LEFT}${LEFT}${ENTER}${CTRL_L}"
program edit-read-only "${EDIT_STO}x${CTRL_S}${ENTER}${ESC}${LEFT}${ENTER}${ENTER}${ESC}${LEFT}${LEFT}${ENTER}${CTRL_L}" "$READ_ONLY"
program delete-read-only "${CTRL_O}${DOWN}${DOWN}${DEL}${LEFT}${ENTER}${ESC}${CTRL_L}" "$READ_ONLY"
program learn-sto "${CTRL_U}${DOWN}${DOWN}${ENTER}znaczenie1${ENTER}${ENTER}x${ENTER}${ENTER}${ESC}${ENTER}${ESC}${LEFT}${ENTER}${CTRL_L}"
program learn-to-the-end "${CTRL_U}${DOWN}${DOWN}${DOWN}${ENTER}Tur${BS}rtle${ENTER}${ENTER}${ENTER}${CTRL_L}"
program learn-wrong "${F2}${ENTER}${DOWN}${DOWN}${DOWN}${ENTER}turtle${ENTER}${ENTER}Turtle${ENTER}${ENTER}${ENTER}${CTRL_L}"
program learn-empty "${CTRL_U}${ENTER}${ENTER}${CTRL_L}"
program mouse-menus "${CLICK}\x01\x00${CLICK}\x02\x03${ESC}${CLICK}\x12\x00${CLICK}\x27\x0b${CLICK}\x43\x00${ESC}${CTRL_L}"
program mouse-chooser-editor "${CTRL_O}${CLICK}\x1e\x05${CLICK}\x1e\x05${CLICK}\x1e\x0f${CLICK}\x1e\x3d${CLICK}\x01\x00${CLICK}\x43\x00${CLICK}\x15\x0f${CTRL_L}"
program mouse-learn-help "${CTRL_U}${CLICK}\x1e\x06${CLICK}\x1e\x06${CLICK}\x4a\x00${CLICK}\x19\x0d${F3}${CLICK}\x22\x03${CLICK}\x27\x3d${CLICK}\x2d\x0a${CLICK}\x27\x0a${CTRL_L}"
program pastes "${PASTE}\x01\x0e${CTRL_N}${PASTE}\x06a.b\r\nc${ENTER}${PASTE}\x05\xe2\x80\x94\x1b[${ENTER}${EDIT_STO}${PASTE}\x02\x09\x0d${CTRL_L}"
program learn-controls "${CTRL_U}${DOWN}${ENTER}${CHAR}\\x01${CHAR}\\x02[]${ENTER}${ENTER}${ESC}${LEFT}${ENTER}${CTRL_L}"

# fuzz_dictionary_loader and fuzz_dictionary_files: the bytes of a file.
loader() {
  for target in fuzz_dictionary_loader fuzz_dictionary_files; do
    mkdir -p "$target"
    printf "$2" >"$target/$1"
  done
}
loader empty ""
loader description-only 'Opis\r\n'
loader one-entry 'Opis\r\nslowo\r\nznaczenie\r\ndrugie\r\ntrzecie\r\n'
loader missing-meaning 'Opis\r\nslowo\r\n\r\n\r\n\r\nbez\r\nm1\r\n\r\n'
loader end-of-file-byte 'Opis\r\nslowo\r\nzna\x1aczenie\r\n'
loader lone-line-ends 'Opis\rslowo\nm1\r\r\nm2\n\r\n'
loader no-last-line-end 'Opis\r\nslowo\r\nm1'
loader controls 'Op\x01is\x00\r\nw\x1b[31m\r\n\x07\x08\x09\r\n\x7f\r\n\r\n'
long=""
for _ in $(seq 1 40); do long+="0123456789"; done
loader long-lines "${long}\r\n${long}\r\n${long}\r\n\r\n\r\n"
many='Opis\r\n'
for i in $(seq 1 102); do many+="w$i\r\nm$i\r\n\r\n\r\n"; done
loader too-many "$many"

# fuzz_word_list: word lists, and dictionary files to read back.
words() {
  mkdir -p fuzz_word_list
  printf "$2" >"fuzz_word_list/$1"
}
words list '#description:Zwierz\xc4\x99ta\nkot\tcat\ttomcat\n\xc5\xbc\xc3\xb3\xc5\x82w\tturtle\n'
words headers '\xef\xbb\xbf#deck:x\n#description:\n#notetype:y\r\n\t\t\n#hash\tword\n'
words problems 'a\tb\tc\td\te\n\tno word\nno meaning\n\xff\t\xc0\x80\n\xe2\x82\xac\tx\n'
words long '0123456789012345678901234567890123\t0123456789012345678901234567890123\n'
words dictionary 'Opis\r\n#slowo\r\nznaczenie\r\n\r\n\r\n\x9d\r\n\xa5\r\n\xe4\r\n\r\n'
words anki '#separator:tab\n#html:true\n#guid column:1\n#notetype column:2\n#deck column:3\n#tags column:6\n#columns:g\tn\td\tFront\tBack\tTags\n#foo:bar\n"g#1"\tBasic\tD::E\t<b>chien</b>[sound:a.mp3]\t"<span style=""x"">pies</span><br />kot&nbsp;&amp;&#261;&#x107;&bogus;"\tt1 t2\n'
words quoted-csv 'to get,"dost\xc4\x99, otrzyma\xc4\x87",st\xc4\x87\nto get up,"wstawa\xc4\x87\r\n(z \xc5\x82\xc3\xb3\xc5\xbcka)",\n"the ""Big Apple""",Nowy Jork,\n12" record,p\xc5\x82yta\n"ab"cd,e,,,,\n'
words semicolons 'kot;cat, tomcat;\n"a;b";c\n'
words separators '#separator:Pipe\n#separator:two\n#separator: \na b|c\n'
words transliterate 'tr\xc3\xa8s\tl\xe2\x80\x99\xc5\x93uvre \xe2\x80\x94 \xe2\x80\xa6\nkot\xc2\xa0domowy\tx\xe2\x80\x8b\xcc\x81\n\xd1\x81\t\xe2\x82\xac\n'
words unclosed 'a\tb\n"c\td\ne\tf\n'
words html-broken '#html:true\n<style>x\t<script>y\n<!-- a\t&#xFFFFFFFF;&#0;&#55296;<div\n'
words long-description '#description:0123456789012345678901234567890123456789012345678901234567890123456789\n"#w"\t"""q"""\n'
# The real lists of zapamix-tsv's import tests.
for list in anki-notes.txt freedict-fra-pol.tsv libreoffice-slowka.csv; do
  cp "../../tsv/fixtures/$list" "fuzz_word_list/real-$list"
done

# fuzz_key_decoder: chunk sizes and the terminal are taken from the end.
decoder() {
  mkdir -p fuzz_key_decoder
  printf "$2" >"fuzz_key_decoder/$1"
}
decoder arrows '\x1b[A\x1b[B\x1bOC\x1bOD\x08\x00'
decoder function-keys '\x1bOP\x1b[12~\x1b[24~\x1b[[A\x10\x00'
decoder utf8 '\xc5\xbc\xc3\xb3\xc5\x82\xe2\x82\xac\xf0\x9f\x98\x80\x0c\x01'
decoder ctrl-c-esc 'a\x03\x1b\x1b\x1b[\x00\x05\x02'
decoder keypad '\x1bOM\x1bOp\x1b[3~\x1b[1;5A\x12\x03'
decoder answers '\x1b]4;255;rgb:eeee/eeee/eeee\x1b\\\x1b[?64;1;2c\x1b\x1b[?1;2cq\x1bP>|tmux\x1b\\\x07\x00'
decoder mouse '\x1b[<0;12;7M\x1b[<0;12;7m\x1b[<64;5;6M\x1b[<65;1;1M\x1b[<35;2;2M\x1b[<2;99999;3m\x1b[M !!\x1b\x1b[<1;1;1M\x05\x00'
decoder paste '\x1b[200~abc\r\n\xc5\x82\x03\x1b[A\x1b[201~q\x1b[200~unended\x1b[20\x00\x1b\x1b[200~x\x1b[201~\x11\x00'

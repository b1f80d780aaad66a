# The F3 menu's screens: help and About close on any key; the limitations
# viewer pages with PgDn and, on page 3, appends the settings to both DOS
# configuration files in the dictionary directory and stays open.
source "$(dirname "$0")/lib.sh"

mkdir -p "$ZX_WORK/slowniki"
printf 'FILES=30\r\n\032' > "$ZX_WORK/slowniki/CONFIG.SYS"
printf '@echo off' > "$ZX_WORK/slowniki/autoexec.bat"

zx_start xterm-256color
zx_wait_for "Wybierz"

zx_keys '{f3}'
zx_wait_for "Informacje o..."
zx_keys '{enter}'
zx_wait_for "Program  Zapamix  wspomaga naukę"
zx_keys 'x'
zx_wait_gone "Program  Zapamix  wspomaga naukę"
zx_expect_text 2 25 "Wybierz którąś z opcji."

zx_keys '{f3}'
zx_wait_for "Informacje o..."
zx_keys '{down}{down}{enter}'
zx_wait_for "Wersja: 1.1.0"
zx_expect_colour 34 12 0 2
zx_keys '{esc}'
zx_wait_gone "Wersja: 1.1.0"

zx_keys '{f3}'
zx_wait_for "Informacje o..."
zx_keys '{down}{enter}'
zx_wait_for "Pewne ograniczenia"
zx_expect_text 68 21 "[1/3]"
zx_keys '{pgdn}'
zx_wait_for "[2/3]"
zx_keys '{pgdn}'
zx_wait_for "[3/3]"
zx_expect_text 46 11 "ENTER"
zx_keys '{enter}'
zx_wait_for "Czy napewno chcesz edytować pliki systemowe?"
zx_keys '{left}{enter}'
zx_wait_for "OK. Zmiany zapisane."
zx_expect_text 68 21 "[3/3]"
zx_expect_text 12 6 "Na 99% wpisy te posiadasz"

config=$(od -An -c "$ZX_WORK/slowniki/CONFIG.SYS" | tr -s ' \n' ' ')
want=$(printf 'FILES=30\r\n\r\n\r\n\r\nrem *** Dopisane przez Zapamix ***\r\nCountry=048,852,C:\\WINDOWS\\COMMAND\\country.sys\r\n' |
    od -An -c | tr -s ' \n' ' ')
[[ $config == "$want" ]] || zx_fail "CONFIG.SYS holds$config"
autoexec=$(od -An -c "$ZX_WORK/slowniki/autoexec.bat" | tr -s ' \n' ' ')
want=$(printf '@echo off\r\n\r\n\r\nrem *** Dopisane przez Zapamix ***\r\nmode con codepage prepare=((852) C:\\WINDOWS\\COMMAND\\ega.cpi)\r\nmode con codepage select=852\r\nkeyb pl,,C:\\WINDOWS\\COMMAND\\keybrd4.sys\r\n' |
    od -An -c | tr -s ' \n' ' ')
[[ $autoexec == "$want" ]] || zx_fail "autoexec.bat holds$autoexec"

zx_keys '{esc}'
zx_wait_gone "[3/3]"
zx_expect_text 2 25 "Wybierz którąś z opcji."
zx_keys '{^L}'
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code"
echo PASS

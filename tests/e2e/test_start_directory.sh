# -C DIR and ZAPAMIX_DIR: the program behaves as if started in DIR, -C
# before the variable, a variable set to nothing is none; zapamix-tsv
# reads the variable too.
source "$(dirname "$0")/lib.sh"

home="$ZX_TMP/home"
other="$ZX_TMP/other"
mkdir -p "$home/slowniki" "$other"
printf 'Zwierz\r\nkot\r\nKatze\r\n\r\n\r\n' > "$home/slowniki/zoo.dik"

# zx_run_in WHERE ARG...: the program started with ARGs; WHERE is where
# slowniki is then expected. Opens the list (the dictionary shows when
# WHERE is $home, else the box of no dictionaries), leaves with Ctrl+L.
zx_run_in() {
    local where=$1
    shift
    zx_start xterm-256color "$@"
    zx_wait_for "Wybierz"
    zx_keys '{^O}'
    local shown="Nie zdefiniowano"
    [[ $where == "$home" ]] && shown="ZOO"
    zx_wait_for "$shown"
    zx_keys '{esc}'
    zx_wait_gone "$shown"
    zx_keys '{^L}'
    code=$(zx_wait_exit)
    [[ $code == 0 ]] || zx_fail "$*: exit code $code"
    [[ -d $where/slowniki ]] || zx_fail "$*: no slowniki in $where"
    [[ ! -e $ZX_WORK/slowniki ]] || zx_fail "$*: slowniki made in the current directory"
    zx_tmux kill-server
    rm -f "$ZX_TMP/exit" "$ZX_TMP/pid"
}

zx_run_in "$home" -C "$home"
zx_run_in "$home" "--directory=$home"
ZX_ENV="ZAPAMIX_DIR=$home" zx_run_in "$home"
# Relative to the current directory, and -C goes before the variable.
ZX_ENV="ZAPAMIX_DIR=$home" zx_run_in "$other" -C ../other
[[ -z $(ls -A "$other/slowniki") ]] || zx_fail "files in $other/slowniki: $(ls -A "$other/slowniki")"

# zapamix-tsv, started from elsewhere, finds its dictionaries the same way.
tsv="$(dirname "$ZX_PROGRAM")/zapamix-tsv"
if [[ -x $tsv ]]; then
    out=$(cd "$ZX_WORK" && ZAPAMIX_DIR="$home" "$tsv" export ZOO) || zx_fail "zapamix-tsv export failed"
    [[ $out == $'#description:Zwierz\nkot\tKatze\t\t' ]] || zx_fail "zapamix-tsv export: $out"
    err=$(cd "$ZX_WORK" && ZAPAMIX_DIR="$ZX_TMP/missing" "$tsv" export ZOO 2>&1)
    [[ $? == 2 && $err == "zapamix-tsv: cannot enter the directory '$ZX_TMP/missing' (ZAPAMIX_DIR): No such file or directory" ]] ||
        zx_fail "zapamix-tsv with a missing ZAPAMIX_DIR: $err"
    [[ ! -e $ZX_WORK/slowniki ]] || zx_fail "zapamix-tsv made slowniki in the current directory"
fi
echo PASS

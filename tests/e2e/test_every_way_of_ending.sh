# Every way the program can end, one row each: how it ends (exit code, or
# 128 + the signal), the terminal's modes as they were, input typed ahead
# dropped instead of reaching the shell, and the shell's prompt (after an
# end text, if any) starting in column 1 of a line of its own, in the
# terminal's own colours.
source "$(dirname "$0")/lib.sh"

# start_case [ULIMIT_F]: runs the program in a fresh start directory; after
# it ends, whatever input it left unread is caught in $ZX_TMP/leftover.
start_case() {
    rm -rf "$ZX_WORK" "$ZX_TMP"/{exit,pid,leftover,modes.before,modes.after}
    mkdir -p "$ZX_WORK/slowniki"
    local limit=${1:+ulimit -f $1;}
    cat > "$ZX_TMP/run.sh" <<RUN
cd '$ZX_WORK' || exit 1
stty -g > '$ZX_TMP/modes.before'
# (The shell's own "Terminated" and the like go to a file, not the screen.)
{ sh -c 'echo \$\$ > "$ZX_TMP/pid"; $limit exec "$ZX_PROGRAM"'; } 2> '$ZX_TMP/stderr'
echo "EXIT=\$?" > '$ZX_TMP/exit.tmp'
stty -g > '$ZX_TMP/modes.after'
stty -icanon -echo min 0 time 3
cat > '$ZX_TMP/leftover'
stty "\$(cat '$ZX_TMP/modes.after')"
# A mark at the end of the prompt's line, so that its blanks show their colours.
printf '\\033[80G#\\r'
mv '$ZX_TMP/exit.tmp' '$ZX_TMP/exit'
exec sleep 600
RUN
    zx_new_session "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 sh '$ZX_TMP/run.sh'"
    zx_wait_for "Wybierz"
}

# typed_ahead SCRIPT: with the program stopped, the keys land in the
# terminal's input unread; the program goes on only when continued.
typed_ahead() {
    kill -s STOP "$(zx_pid)"
    zx_keys "$1"
    sleep 0.2
}
go_on() { kill -s CONT "$(zx_pid)"; }

# The new-dictionary command up to the Enter that writes the file.
up_to_creation() {
    zx_keys '{^N}'
    zx_wait_for "Nazwa:"
    zx_type "abc"
    zx_keys '{enter}'
    zx_wait_for " Opis "
}

end_by_exit_box() {
    zx_keys '{esc}'
    zx_wait_for "Czy napewno chcesz wyjść?"
    typed_ahead '{left}{enter}echo LEAK'
    go_on
}
end_by_ctrl_l() { typed_ahead '{^L}echo LEAK'; go_on; }
end_by_ctrl_c() { typed_ahead '{break}echo LEAK'; go_on; }
end_by_signal() { typed_ahead 'echo LEAK'; kill -s "$1" "$(zx_pid)"; go_on; }
end_by_file_limit() { up_to_creation; typed_ahead '{enter}echo LEAK'; go_on; }
end_by_runtime_error() {
    mkdir "$ZX_WORK/slowniki/abc.dik"
    up_to_creation
    typed_ahead '{enter}echo LEAK'
    go_on
}

# way | how it is brought about | ulimit -f | exit | end text on the row above the prompt
cases=(
    "exit box|end_by_exit_box||0|"
    "Ctrl+L|end_by_ctrl_l||0|"
    "Ctrl+C|end_by_ctrl_c||255|C"
    "SIGTERM|end_by_signal TERM||143|"
    "SIGHUP|end_by_signal HUP||129|"
    "SIGINT|end_by_signal INT||130|"
    "SIGQUIT|end_by_signal QUIT||131|"
    "SIGUSR1|end_by_signal USR1||138|"
    "SIGALRM|end_by_signal ALRM||142|"
    "SIGIO|end_by_signal IO||157|"
    "SIGRTMIN+3|end_by_signal RTMIN+3||$((128 + $(kill -l RTMIN+3)))|"
    "SIGSEGV|end_by_signal SEGV||139|"
    "file size limit|end_by_file_limit|0|101|Runtime error 101 at createDictionary."
    "runtime error|end_by_runtime_error||5|Runtime error 5 at createDictionary."
)

# At 24 rows, where the status line is the last row, the ends that place
# the cursor or a text differently.
at_24_rows="exit box|Ctrl+L|Ctrl+C|SIGTERM|runtime error"

for ZX_ROWS in 25 24; do
for row in "${cases[@]}"; do
    IFS='|' read -r way action limit want text <<< "$row"
    [[ $ZX_ROWS == 24 && "|$at_24_rows|" != *"|$way|"* ]] && continue
    way="$way at $ZX_ROWS rows"
    start_case "$limit"
    $action
    code=$(zx_wait_exit)
    [[ $code == "$want" ]] || zx_fail "$way: exit code $code, wanted $want"
    zx_expect_modes_restored
    [[ -s $ZX_TMP/leftover ]] && zx_fail "$way: typed-ahead input reached the shell: $(cat "$ZX_TMP/leftover")"
    # The mark, the last the terminal is sent, is on the cursor's line.
    deadline=$((SECONDS + ZX_TIMEOUT))
    until read -r x y < <(zx_cursor) && [[ $(zx_text_at 80 "$y" 1) == "#" ]]; do
        ((SECONDS < deadline)) || zx_fail "$way: no mark at the end of the cursor's line"
        sleep 0.05
    done
    if [[ $way == "exit box"* ]]; then
        # The farewell box leaves the cursor where the program put it.
        [[ "$x $y" == "1 16" ]] || zx_fail "$way: cursor at $x $y, wanted 1 16"
    else
        [[ $x == 1 ]] || zx_fail "$way: the prompt would start in column $x"
        [[ $(zx_row "$y") == "$(printf '%79s#' '')" ]] || zx_fail "$way: the prompt's line holds '$(zx_row "$y")'"
        for column in 1 40 79; do
            [[ $(zx_colour_at "$column" "$y") == "- -" ]] ||
                zx_fail "$way: the prompt's line is $(zx_colour_at "$column" "$y") at column $column"
        done
        # An end text is a line of its own; without one the frame's last
        # row (the status line) stands right above the prompt.
        above=$(zx_row $((y - 1)))
        if [[ -n $text ]]; then
            [[ $above == "$text" ]] || zx_fail "$way: above the prompt '$above', wanted '$text'"
        else
            [[ $above == *"Wybierz którąś z opcji."* ]] || zx_fail "$way: above the prompt '$above'"
        fi
    fi
    [[ -z $(ls -A "$ZX_WORK/slowniki" | grep -v '^abc.dik$') ]] ||
        zx_fail "$way: files left behind: $(ls -A "$ZX_WORK/slowniki")"
    zx_tmux kill-server
done
done
echo PASS

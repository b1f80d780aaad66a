# Shared helpers for the end-to-end runs: the built program in a detached
# tmux session of 80x25, in a fresh temporary start directory.
#
# A test script sources this file with the program's path as $1, calls
# zx_start, drives the program with zx_keys (in the key scripts of the
# screen tests), and checks with zx_wait_for, zx_text_at, zx_colour_at,
# zx_codes_at, zx_expect_cursor and zx_wait_exit (the waits and the
# zx_expect_ checks of text and cursor give a frame still on its way time).
# Any failed check prints the screen and ends the script with status 1; the
# tmux server and the temporary directory are always removed.

set -u
export LC_ALL=C.UTF-8
# What the program reads from the environment comes from the test alone.
unset ZAPAMIX_DIR ZAPAMIX_COLOURS ZAPAMIX_MOUSE NO_COLOR COLORTERM XTERM_VERSION

ZX_PROGRAM=$(readlink -f "${1:?usage: $0 path/to/zapamix}")
ZX_SOCKET="zapamix-e2e-$$-$RANDOM"
ZX_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zapamix-e2e.XXXXXX")
ZX_WORK="$ZX_TMP/start"   # the directory the program starts in
ZX_TERM=xterm-256color
ZX_TIMEOUT=${ZX_TIMEOUT:-10}
mkdir -p "$ZX_WORK"

zx_tmux() { tmux -L "$ZX_SOCKET" -f /dev/null "$@"; }

zx_cleanup() {
    zx_tmux kill-server >/dev/null 2>&1
    rm -rf "$ZX_TMP"
}
trap zx_cleanup EXIT

if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 0
fi

zx_fail() {
    echo "FAIL: $*" >&2
    echo "---- screen ----" >&2
    zx_tmux capture-pane -p -t zx >&2 2>/dev/null
    echo "---- cursor: $(zx_cursor 2>/dev/null)" >&2
    exit 1
}

# zx_start [TERM [ARG...]]: runs the program with the ARGs (no quotes in
# them) and the variables of $ZX_ENV ("NAME=VALUE ..."); its pid, exit code
# and the terminal modes before and after it land in files of $ZX_TMP.
zx_start() {
    ZX_TERM=${1:-xterm-256color}
    (($# > 0)) && shift
    local args="" arg
    for arg in "$@"; do args+=" \"$arg\""; done
    cat > "$ZX_TMP/run.sh" <<RUN
cd '$ZX_WORK' || exit 1
stty -g > '$ZX_TMP/modes.before'
sh -c 'echo \$\$ > "$ZX_TMP/pid"; exec "$ZX_PROGRAM"$args'
echo "EXIT=\$?" > '$ZX_TMP/exit.tmp'
stty -g > '$ZX_TMP/modes.after'
mv '$ZX_TMP/exit.tmp' '$ZX_TMP/exit'
exec sleep 600
RUN
    zx_new_session "env TERM=$ZX_TERM LANG=C.UTF-8 LC_ALL=C.UTF-8 ${ZX_ENV:-} sh '$ZX_TMP/run.sh'"
}

# zx_new_session [OPTIONS] COMMAND: the session running COMMAND, of 80x25
# or of ZX_COLUMNS x ZX_ROWS. A tmux server that dies while it starts (seen
# on a loaded machine) is given two more tries.
zx_new_session() {
    local try
    for try in 1 2 3; do
        if zx_tmux new-session -d -s zx -x "${ZX_COLUMNS:-80}" -y "${ZX_ROWS:-25}" "$@"; then
            zx_tmux set-option -t zx status off >/dev/null
            return 0
        fi
        zx_tmux kill-server >/dev/null 2>&1
        sleep 0.5
    done
    zx_fail "tmux did not start"
}

# zx_start_shell [TERM]: an interactive bash in the pane instead, for job
# control; the program is then started with zx_run_in_shell.
zx_start_shell() {
    ZX_TERM=${1:-xterm-256color}
    zx_new_session -c "$ZX_WORK" \
        "env TERM=$ZX_TERM LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='zx\$ ' bash --norc --noprofile -i"
    zx_wait_for 'zx$'
}

# zx_run_in_shell [BEFORE [ARGS]]: runs the program as a job of that shell,
# after the shell words BEFORE (variables for it, or commands ended by ";")
# and with the ARGS (no quotes in them). The screen is cleared first, as the
# last frame of a run before stays on it, and what zx_record keeps starts
# afresh. The pid goes to $ZX_TMP/pid, the exit code to $ZX_TMP/exit once
# the program ends or is stopped. Returns once the first frame shows.
zx_run_in_shell() {
    rm -f "$ZX_TMP"/{exit,pid}
    zx_type "clear"
    zx_keys '{enter}'
    zx_wait_gone "Wybierz"
    if [[ -f $ZX_TMP/output ]]; then : > "$ZX_TMP/output"; fi
    zx_type "${1:-} sh -c 'echo \$\$ > $ZX_TMP/pid; exec $ZX_PROGRAM ${2:-}'; echo EXIT=\$? > '$ZX_TMP/exit'"
    zx_keys '{enter}'
    zx_wait_for "Wybierz którąś z opcji."
}

# The screen tests' names of the keys that type no character, and tmux's.
declare -A ZX_KEY_NAMES=()
while read -r zx_name zx_tmux_name; do
    ZX_KEY_NAMES[$zx_name]=$zx_tmux_name
done < <(sed -nE 's/^ *\{"([a-z0-9]+)", [^"]*"([A-Za-z0-9-]+)"\},.*$/\1 \2/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../support/key_names.h")
unset zx_name zx_tmux_name
((${#ZX_KEY_NAMES[@]} > 0)) || { echo "FAIL: no key names in tests/support/key_names.h" >&2; exit 1; }

# zx_bytes TEXT: TEXT as the terminal would send it, byte for byte.
zx_bytes() { zx_tmux send-keys -t zx -H $(printf '%s' "$1" | od -An -tx1); }

# zx_key NAME: sends what a script names in braces: a key of the table; ^X,
# the control code of Ctrl+X (X from @ to _, ^? for 0x7F); a mouse event
# (click, mclick, rclick, wheelup, wheeldown) at X,Y as the terminal counts
# them, which at 80x25 are the screen's, sent as an SGR report; or
# paste:TEXT inside the brackets of a bracketed paste.
zx_key() {
    local code button
    if [[ -n ${ZX_KEY_NAMES[$1]-} ]]; then
        zx_tmux send-keys -t zx "${ZX_KEY_NAMES[$1]}"
    elif [[ $1 == '^?' ]]; then
        zx_bytes $'\x7f'
    elif [[ $1 =~ ^\^[@-_]$ ]]; then
        printf -v code '%d' "'${1:1}"
        zx_tmux send-keys -t zx -H "$(printf '%02x' $((code - 64)))"
    elif [[ $1 =~ ^(click|mclick|rclick):([1-9][0-9]*),([1-9][0-9]*)$ ]]; then
        case ${BASH_REMATCH[1]} in click) button=0 ;; mclick) button=1 ;; rclick) button=2 ;; esac
        zx_bytes $'\e'"[<$button;${BASH_REMATCH[2]};${BASH_REMATCH[3]}M"$'\e'"[<$button;${BASH_REMATCH[2]};${BASH_REMATCH[3]}m"
    elif [[ $1 =~ ^wheel(up|down):([1-9][0-9]*),([1-9][0-9]*)$ ]]; then
        button=$([[ ${BASH_REMATCH[1]} == up ]] && echo 64 || echo 65)
        zx_bytes $'\e'"[<$button;${BASH_REMATCH[2]};${BASH_REMATCH[3]}M"
    elif [[ $1 == paste:* ]]; then
        zx_bytes $'\e[200~'"${1#paste:}"$'\e[201~'
    else
        zx_fail "no key is named {$1}"
    fi
}

# zx_keys SCRIPT: plays a key script as the screen tests write them
# (tests/support/key_script.h): text types itself, a key that types no
# character stands in braces ({enter}, {pgdn}, {^O}), as do mouse events
# and pastes ({click:40,10}, {paste:TEXT}); {name*N} is that key N times
# and {{ types a brace.
zx_keys() {
    local script=$1 text name times i
    # A tmux key name would be typed as its letters.
    if (($# != 1)) || [[ $1 =~ ^[CM]-.$ || " ${ZX_KEY_NAMES[*]} NPage PPage Space " == *" $1 "* ]]; then
        zx_fail "zx_keys $*: one key script, its keys in braces ({enter}, {^O})"
    fi
    while [[ -n $script ]]; do
        text=${script%%\{*}
        [[ -n $text ]] && zx_tmux send-keys -t zx -l "$text"
        script=${script:${#text}}
        [[ -z $script ]] && break
        if [[ $script == '{{'* ]]; then
            zx_tmux send-keys -t zx -l '{'
            script=${script:2}
            continue
        fi
        [[ $script == *'}'* ]] || zx_fail "key script '$1': a brace is not closed"
        name=${script:1}
        name=${name%%\}*}
        script=${script#*\}}
        times=1
        if [[ $name =~ ^(.+)\*([1-9][0-9]*)$ ]]; then
            name=${BASH_REMATCH[1]}
            times=${BASH_REMATCH[2]}
        fi
        for ((i = 0; i < times; i++)); do zx_key "$name"; done
    done
}
# Literal text (UTF-8), braces and all: a shell's command line.
zx_type() { zx_tmux send-keys -t zx -l "$1"; }

zx_screen() { zx_tmux capture-pane -p -t zx; }

# zx_row Y: row Y (1-based) of the screen.
zx_row() { zx_screen | sed -n "${1}p"; }

# zx_text_at X Y LEN: LEN characters from column X of row Y.
zx_text_at() {
    local line
    line=$(zx_row "$2")
    printf '%s' "${line:$(($1 - 1)):$3}"
}

# zx_wait_for TEXT [TIMEOUT]: waits until TEXT shows anywhere on the screen.
zx_wait_for() {
    local deadline=$((SECONDS + ${2:-$ZX_TIMEOUT}))
    while ((SECONDS < deadline)); do
        zx_screen | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    zx_fail "timed out waiting for '$1'"
}

# zx_wait_gone TEXT: waits until TEXT is no longer on the screen.
zx_wait_gone() {
    local deadline=$((SECONDS + ZX_TIMEOUT))
    while ((SECONDS < deadline)); do
        zx_screen | grep -qF -- "$1" || return 0
        sleep 0.05
    done
    zx_fail "'$1' is still on the screen"
}

# zx_expect_text X Y TEXT: TEXT at column X of row Y, waiting for it a while.
zx_expect_text() {
    local deadline=$((SECONDS + ZX_TIMEOUT)) got
    while :; do
        got=$(zx_text_at "$1" "$2" "${#3}")
        [[ $got == "$3" ]] && return 0
        ((SECONDS < deadline)) || zx_fail "at column $1 row $2: wanted '$3', got '$got'"
        sleep 0.05
    done
}

# zx_cursor: "X Y", 1-based.
zx_cursor() {
    local x y
    read -r x y < <(zx_tmux display -p -t zx '#{cursor_x} #{cursor_y}')
    echo "$((x + 1)) $((y + 1))"
}

# zx_expect_cursor X Y [WHEN]: the cursor at X Y, waiting for it a while (it
# moves last in a frame).
zx_expect_cursor() {
    local deadline=$((SECONDS + ZX_TIMEOUT)) got
    while :; do
        got=$(zx_cursor)
        [[ $got == "$1 $2" ]] && return 0
        ((SECONDS < deadline)) || zx_fail "${3:+$3: }cursor at $got, wanted $1 $2"
        sleep 0.05
    done
}

zx_pid() { cat "$ZX_TMP/pid"; }

# zx_wait_exit: prints the program's exit code once it has ended (the file
# may stand empty for a moment where a shell's echo writes it).
zx_wait_exit() {
    local deadline=$((SECONDS + ZX_TIMEOUT))
    while [[ ! -s $ZX_TMP/exit ]]; do
        ((SECONDS < deadline)) || zx_fail "the program did not end"
        sleep 0.05
    done
    sed 's/^EXIT=//' "$ZX_TMP/exit"
}

# The terminal modes after the program are the ones it found.
zx_expect_modes_restored() {
    cmp -s "$ZX_TMP/modes.before" "$ZX_TMP/modes.after" ||
        zx_fail "terminal modes not restored: $(cat "$ZX_TMP/modes.before") -> $(cat "$ZX_TMP/modes.after")"
}

# zx_codes_at X Y: the colour codes in force at a cell, as capture-pane -e
# gives them: "FG BG" with each the SGR code that set it ("34", "94",
# "38;5;19"; "-" for the default colour), then " bold" and " blink" when set.
zx_codes_at() {
    # capture-pane sends only the changes from the cell before, across rows,
    # so the rows above are read for their colours too.
    local -a rows codes
    mapfile -t rows < <(zx_tmux capture-pane -p -e -t zx)
    local fg=- bg=- bold=0 blink=0 y line column i n c params p j
    for ((y = 1; y <= $2; y++)); do
        line=${rows[y - 1]:-}
        column=0 i=0 n=${#line}
        while ((i < n)); do
            c=${line:i:1}
            if [[ $c == $'\e' && ${line:i+1:1} == '[' ]]; then
                params=${line:i+2}
                params=${params%%m*}
                i=$((i + 3 + ${#params}))
                [[ -z $params ]] && params=0
                IFS=';' read -ra codes <<< "$params"
                for ((j = 0; j < ${#codes[@]}; j++)); do
                    p=$((10#${codes[j]:-0}))
                    if ((p == 0)); then fg=- bg=- bold=0 blink=0
                    elif ((p == 1)); then bold=1
                    elif ((p == 5)); then blink=1
                    elif ((p == 22)); then bold=0
                    elif ((p == 25)); then blink=0
                    elif ((p == 38 || p == 48)) && [[ ${codes[j + 1]:-} == 5 ]]; then
                        if ((p == 38)); then fg="38;5;${codes[j + 2]:-}"; else bg="48;5;${codes[j + 2]:-}"; fi
                        j=$((j + 2))
                    elif ((p == 39)); then fg=-
                    elif ((p == 49)); then bg=-
                    elif ((p >= 30 && p <= 37 || p >= 90 && p <= 97)); then fg=$p
                    elif ((p >= 40 && p <= 47 || p >= 100 && p <= 107)); then bg=$p
                    fi
                done
                continue
            fi
            column=$((column + 1))
            if ((y == $2 && column == $1)); then
                echo "$fg $bg$( ((bold)) && echo ' bold')$( ((blink)) && echo ' blink')"
                return 0
            fi
            i=$((i + 1))
        done
    done
    echo "- -"  # past the end of the row's text: a blank in default colours
}

# The 256-colour palette entries that stand for the 16 colours.
ZX_PALETTE=(16 19 34 37 124 127 130 248 240 63 83 87 203 207 227 231)

# zx_bios_colour CODE: the BIOS colour 0-15 an SGR colour code stands for,
# "-" for the default, "?CODE" for one that stands for none of them.
zx_bios_colour() {
    local -a ansiToBios=(0 4 2 6 1 5 3 7)
    local code=$1 n k
    case $code in
        -) echo - ;;
        [34]8\;5\;*)
            n=${code##*;}
            if ((n < 16)); then
                echo $((ansiToBios[n & 7] + (n & 8)))
                return
            fi
            for k in "${!ZX_PALETTE[@]}"; do
                ((ZX_PALETTE[k] == n)) && echo "$k" && return
            done
            echo "?$code" ;;
        3[0-7] | 4[0-7]) echo "${ansiToBios[code % 10]}" ;;
        9[0-7] | 10[0-7]) echo $((ansiToBios[code % 10] + 8)) ;;
        *) echo "?$code" ;;
    esac
}

# zx_colour_at X Y: "FG BG" of a cell as BIOS colours 0-15 / 0-7, whether
# sent as ANSI codes or as 256-colour palette entries (a bold dark colour
# counts as its bright one, as 8-colour terminals show it; "blink" is
# appended for a blinking cell). Default colours show as "-".
zx_colour_at() {
    local fg bg rest shownFg
    read -r fg bg rest < <(zx_codes_at "$1" "$2")
    shownFg=$(zx_bios_colour "$fg")
    [[ $rest == *bold* && $fg == 3[0-7] ]] && shownFg=$((shownFg + 8))
    echo "$shownFg $(zx_bios_colour "$bg")$([[ $rest == *blink* ]] && echo ' blink')"
}

# zx_expect_colour X Y FG BG
zx_expect_colour() {
    local got
    got=$(zx_colour_at "$1" "$2")
    [[ $got == "$3 $4" ]] || zx_fail "colour at column $1 row $2: wanted '$3 $4', got '$got'"
}

# zx_expect_codes X Y CODES: the colour codes of a cell, as zx_codes_at gives them.
zx_expect_codes() {
    local got
    got=$(zx_codes_at "$1" "$2")
    [[ $got == "$3" ]] || zx_fail "colour codes at column $1 row $2: wanted '$3', got '$got'"
}

# zx_record: from now on the bytes written to the pane are kept, byte for
# byte, in $ZX_TMP/output (emptied by ": > $ZX_TMP/output").
zx_record() {
    : > "$ZX_TMP/output"
    zx_tmux pipe-pane -O -t zx "cat >> '$ZX_TMP/output'"
}

# zx_cursor_shapes: the styles of the cursor shapes (DECSCUSR, CSI N SP q)
# recorded so far, one a line.
zx_cursor_shapes() { grep -aoP '\x1b\[\K[0-9]*(?= q)' "$ZX_TMP/output"; }

# zx_expect_cursor_shape N: waits until the last cursor shape recorded is N.
zx_expect_cursor_shape() {
    local deadline=$((SECONDS + ZX_TIMEOUT)) last
    while :; do
        last=$(zx_cursor_shapes | tail -n 1)
        [[ $last == "$1" ]] && return 0
        ((SECONDS < deadline)) || zx_fail "the last cursor shape is '$last', wanted '$1'"
        sleep 0.05
    done
}

# zx_xterm COMMAND [TOOL...]: runs the shell command COMMAND from the start
# directory in a real xterm of 80x25 under an Xvfb of its own, where tmux
# cannot show what a terminal does; everything the xterm is sent goes to
# $ZX_TMP/xterm.log. After COMMAND, its exit code goes to $ZX_TMP/exit (as
# zx_wait_exit reads it) and the input left for the shell to
# $ZX_TMP/leftover. Xvfb, the xterm and the program (its pid in
# $ZX_TMP/pid, if written) are stopped when the test ends. Without Xvfb,
# xterm, xdotool or a further TOOL the test passes here.
zx_xterm() {
    local command=$1 tool
    shift
    for tool in Xvfb xterm xdotool "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed; no run in a real xterm"
            echo PASS
            exit 0
        fi
    done
    trap zx_stop_xterm EXIT
    Xvfb -displayfd 3 -screen 0 1024x768x24 3> "$ZX_TMP/display" 2> "$ZX_TMP/xvfb.log" &
    ZX_XVFB=$!
    local deadline=$((SECONDS + ZX_TIMEOUT))
    until [[ -s $ZX_TMP/display ]]; do
        ((SECONDS < deadline)) || zx_fail "Xvfb did not start: $(cat "$ZX_TMP/xvfb.log")"
        sleep 0.1
    done
    export DISPLAY=":$(cat "$ZX_TMP/display")"
    cat > "$ZX_TMP/xterm.sh" <<RUN
cd '$ZX_WORK' || exit 1
$command
echo "EXIT=\$?" > '$ZX_TMP/exit.tmp'
stty -icanon -echo min 0 time 10
cat > '$ZX_TMP/leftover'
mv '$ZX_TMP/exit.tmp' '$ZX_TMP/exit'
RUN
    xterm -l -lf "$ZX_TMP/xterm.log" -T "zapamix-e2e-$$" -geometry 80x25 -e sh "$ZX_TMP/xterm.sh" \
        2> "$ZX_TMP/xterm.err" &
    ZX_XTERM=$!
}

zx_stop_xterm() {
    # script(1) outlives a killed xterm, and the program with it.
    [[ -s $ZX_TMP/pid ]] && kill "$(cat "$ZX_TMP/pid")" 2>/dev/null
    [[ -n ${ZX_XTERM:-} ]] && kill "$ZX_XTERM" 2>/dev/null
    [[ -n ${ZX_XVFB:-} ]] && kill "$ZX_XVFB" 2>/dev/null
    zx_cleanup
}

# zx_xterm_logged TEXT: the xterm was sent TEXT.
zx_xterm_logged() { grep -qaF -- "$1" "$ZX_TMP/xterm.log" 2>/dev/null; }

# zx_xterm_wait_for TEXT: waits until the xterm was sent TEXT.
zx_xterm_wait_for() {
    local deadline=$((SECONDS + ZX_TIMEOUT))
    until zx_xterm_logged "$1"; do
        ((SECONDS < deadline)) || zx_fail "xterm: no '$1': $(cat "$ZX_TMP/xterm.err")"
        sleep 0.1
    done
}

# zx_xterm_window: sets ZX_XTERM_WINDOW to the xterm's window and puts the
# pointer on it, so that keys reach it: without a window manager the focus
# follows the pointer, and xterm ignores keys sent to it as events.
zx_xterm_window() {
    ZX_XTERM_WINDOW=$(xdotool search --sync --name "zapamix-e2e-$$" | head -1)
    xdotool mousemove --window "$ZX_XTERM_WINDOW" 20 20
}

# The writer's scrolls and erasures as tmux carries them out, under each
# terminal type that offers them: after frames whose rows move in bands and
# runs of blanks, the screen shows the last frame.
source "$(dirname "$0")/lib.sh"

ZX_FRAMES=$(readlink -f "${2:?usage: $0 path/to/zapamix path/to/zapamix_writer_frames}")

for term in tmux-256color xterm-256color screen-256color vt100; do
    cat > "$ZX_TMP/run.sh" <<RUN
stty raw -echo
'$ZX_FRAMES' '$ZX_TMP/want' '$ZX_TMP/scrolls.tmp' && mv '$ZX_TMP/scrolls.tmp' '$ZX_TMP/scrolls'
exec sleep 600
RUN
    zx_new_session "env TERM=$term LANG=C.UTF-8 LC_ALL=C.UTF-8 sh '$ZX_TMP/run.sh'"
    deadline=$((SECONDS + ZX_TIMEOUT))
    until [[ -f $ZX_TMP/scrolls ]]; do
        ((SECONDS < deadline)) || zx_fail "$term: the frames were not written"
        sleep 0.05
    done
    # capture-pane leaves out the blanks at the ends of rows.
    sed 's/ *$//' "$ZX_TMP/want" > "$ZX_TMP/want.trimmed"
    until zx_screen | sed 's/ *$//' | cmp -s - "$ZX_TMP/want.trimmed"; do
        ((SECONDS < deadline)) || {
            zx_screen | sed 's/ *$//' | diff "$ZX_TMP/want.trimmed" - >&2
            zx_fail "$term: the screen is not the last frame"
        }
        sleep 0.05
    done
    scrolls=$(cat "$ZX_TMP/scrolls")
    ((scrolls >= 3)) || zx_fail "$term: only $scrolls frames scrolled"
    # The blanks on blue, erased or written (a row lower after the last
    # frame's move).
    for cell in "10 9" "40 9" "45 13" "75 13"; do
        read -r fg bg _ < <(zx_colour_at $cell)
        [[ $bg == 1 || ($term == vt100 && $bg == -) ]] || zx_fail "$term: background $bg at $cell"
    done
    zx_tmux kill-server
    rm -f "$ZX_TMP/scrolls" "$ZX_TMP/want"
done
echo PASS

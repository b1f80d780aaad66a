# Ctrl+S in the editor under strace: the new content is on disk before it
# takes the dictionary's name (and before its temporary name), and the
# directory is synced after the rename, so that a power cut leaves the old
# file or the new one. A fault seam can make a step fail, but only a trace
# sees a step skipped.
source "$(dirname "$0")/lib.sh"

if ! command -v strace >/dev/null 2>&1; then
    echo "SKIP: strace is not installed"
    exit 0
fi
if ! strace -f -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace cannot trace here"
    exit 0
fi

dir="$ZX_WORK/slowniki"
mkdir -p "$dir"
printf 'Zwierz\xa9ta\r\nkot\r\nKatze\r\ncat\r\n\r\n' > "$dir/zoo.dik"

trace="$ZX_TMP/trace"
# LeakSanitizer cannot work under ptrace: a sanitizer build runs without it here.
cat > "$ZX_TMP/traced" <<TRACED
#!/bin/sh
export ASAN_OPTIONS="\${ASAN_OPTIONS:-}:detect_leaks=0"
exec strace -f -y -qq -o '$trace' -e trace=open,openat,fsync,fdatasync,linkat,rename,renameat,renameat2 '$ZX_PROGRAM' "\$@"
TRACED
chmod +x "$ZX_TMP/traced"
ZX_PROGRAM="$ZX_TMP/traced"

zx_start xterm-256color
zx_wait_for "Wybierz"
zx_keys '{^O}'
zx_wait_for "ZOO"
zx_keys '{enter}'
zx_wait_for " Edycja: ZOO "
zx_type "x"
zx_wait_for "[zmieniony]"
zx_keys '{^S}'
zx_wait_gone "[zmieniony]"
zx_keys '{esc}'
zx_wait_gone " Edycja: "
zx_keys '{^L}'
code=$(zx_wait_exit)
[[ $code == 0 ]] || zx_fail "exit code $code"
grep -q $'^kotx\r$' "$dir/zoo.dik" || zx_fail "zoo.dik was not saved"

# With -y every descriptor shows its path: the content is a file in the
# dictionary directory (unnamed, "#inode (deleted)", or the temporary), the
# directory is the directory itself.
verdict=$(awk -v dir="$dir" '
    function path(line) { return substr(line, index(line, "<") + 1) }
    /^[0-9]+ +f(data)?sync\(/ && / = 0$/ {
        p = path($0)
        if (index(p, dir "/") == 1) { if (!content) content = NR }
        else if (index(p, dir ">") == 1 && renamed) { if (!directory) directory = NR }
    }
    /^[0-9]+ +linkat\(/ && /zapamix-tmp/ && / = 0$/ { if (!named) named = NR }
    /^[0-9]+ +rename(at2?)?\(/ && /"zoo\.dik"/ && / = 0$/ { if (!renamed) renamed = NR }
    END {
        if (!renamed) print "the file was never renamed into place"
        else if (!content || content > renamed) print "the content was not synced before the rename"
        else if (named && content > named) print "the content was not synced before it took its temporary name"
        else if (!directory) print "the directory was not synced after the rename"
        else print "ok"
    }' "$trace")
if [[ $verdict != ok ]]; then
    grep -v -e '/usr/' -e '/etc/' -e '/proc/self/maps' "$trace" >&2
    zx_fail "$verdict"
fi
echo PASS

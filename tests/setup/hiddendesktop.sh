#!/usr/bin/env bash
# Installs from the distribution folder on a machine that, as far as the programs can see, has
# only the libraries every desktop has: in a private mount namespace every library of the
# machine that is not on the desktop list (and so every one the runtime carries) is hidden, as
# are the machine's Qt plug-ins and Hunspell dictionaries. Then starts the installed program
# without a display and, when Xvfb is there, on an X server; it shows its window, loads its
# plug-ins, prints to a PDF file, checks words with the installed dictionary and opens a test.
#
# Usage: hiddendesktop.sh <distribution folder> <install_from_dist> <desktop-libraries.txt>
# Exits 77 (skipped) with the reason when mount namespaces are not allowed or a tool is missing.
# QX_XVFB_DISPLAY picks the X display number; QX_SCREENSHOT names a file for a picture of the
# program's window on it.
set -euo pipefail

skip() {
    echo "skipped: $*"
    exit 77
}

# --inside <list> <command...>: hide, then become the command. Runs in the new namespace.
if [ "${1:-}" = --inside ]; then
    list=$2
    shift 2
    mapfile -t desktop < <(grep -v '^#' "$list" | awk 'NF { print $1 }')
    declare -A listed=()
    for name in "${desktop[@]}"; do listed[$name]=1; done
    stage=$(mktemp -d)
    mount -t tmpfs none "$stage"
    : >"$stage/empty"
    main=$(dirname "$(realpath "$(ldconfig -p | awk '$1 == "libc.so.6" && /x86-64/ { print $NF; exit }')")")
    # The main library folder is replaced by one that links back only to what stays.
    mkdir -p "$stage/orig" "$stage/new"
    mount --bind "$main" "$stage/orig"
    for entry in "$stage/orig"/*; do
        name=${entry##*/}
        case $name in
        *.so | *.so.*) [ -n "${listed[$name]:-}" ] || continue ;;
        qt6 | qt5) continue ;; # the machine's Qt plug-ins
        esac
        ln -s "$entry" "$stage/new/$name"
    done
    # Every other folder the loader knows: emptied, or (a parent of the main folder) its
    # libraries covered with an empty file.
    while read -r dir; do
        [ -d "$dir" ] && [ "$dir" != "$main" ] || continue
        case $main/ in
        "$dir"/*)
            for file in "$dir"/*.so "$dir"/*.so.*; do
                [ -f "$file" ] && [ -z "${listed[${file##*/}]:-}" ] && mount --bind "$stage/empty" "$file"
            done
            ;;
        *) mount -t tmpfs none "$dir" ;;
        esac
    done < <(ldconfig -p | awk -F'=> ' 'NF > 1 { print $2 }' | xargs -n1 dirname | xargs -n1 realpath | sort -u)
    for dir in /usr/share/hunspell /usr/share/myspell; do
        [ -d "$dir" ] && mount -t tmpfs none "$dir"
    done
    mount --bind "$stage/new" "$main"
    exec "$@"
fi

dist=$(realpath "$1")
helper=$(realpath "$2")
list=$(realpath "$3")
self=$(realpath "$0")

[ "$(id -u)" -eq 0 ] || skip "hiding the machine's libraries needs root (a private mount namespace)"
for tool in unshare mount ldconfig realpath; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
unshare -m --propagation private true 2>/dev/null || skip "mount namespaces are not allowed here"
ldconfig -p | grep -q 'libc\.so\.6 (.*x86-64' || skip "no x86-64 library folder to hide libraries in"

root=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
home=$root/home
mkdir -p "$home" "$root/run" "$root/tmp"
chmod 700 "$root/run"
export HOME=$home XDG_RUNTIME_DIR=$root/run TMPDIR=$root/tmp
unset XDG_CONFIG_HOME XDG_DATA_HOME QUENDRIX_CONFIG_DIR QUENDRIX_SYSTEM_DIR QT_PLUGIN_PATH \
    QT_QPA_PLATFORM_PLUGIN_PATH LD_LIBRARY_PATH DISPLAY
# A sanitizer build reports leaks; what the desktop's D-Bus library keeps is not the program's.
printf 'leak:libdbus-1.so\n' >"$root/lsan.supp"
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$root/lsan.supp
folder=$home/Qxwin95
sample=$home/Tests/SAMPLE.idx

hidden() {
    unshare -m --propagation private bash "$self" --inside "$list" "$@"
}
fail() {
    echo "FAILED: $*"
    exit 1
}
# Runs a program that should keep running (a window waiting for its user) for a few seconds.
stays() {
    local status=0
    hidden timeout 6 "$@" || status=$?
    [ "$status" -eq 124 ] || fail "$* ended with $status instead of staying open"
}

# The hiding works: the machine's own Qt is not there.
qtcore=$(ldconfig -p | awk '$1 == "libQt6Core.so.6" { print $NF; exit }')
if [ -n "$qtcore" ] && hidden /bin/sh -c "test -s '$qtcore'"; then
    fail "the machine's $qtcore is still readable"
fi

echo "--- install"
hidden env -C "$dist" "$helper" "$dist" "$folder" "$home/Tests" || fail "the installation failed"
[ -L "$folder/runtime" ] || fail "no runtime link"

echo "--- setup starts offscreen"
QT_QPA_PLATFORM=offscreen stays env -C "$dist" "$dist/setup"

echo "--- the installed program checks itself offscreen"
out=$(QT_QPA_PLATFORM=offscreen hidden "$folder/quendrix" --self-check) || fail "self-check: $out"
echo "$out"
grep -qx "platform=offscreen" <<<"$out" || fail "not the offscreen window system"
grep -qx "qtcore=$home/.local/lib/quendrix/libQt6Core.so.6" <<<"$out" ||
    grep -qx "qtcore=$folder/runtime/libQt6Core.so.6" <<<"$out" || fail "Qt does not come from the runtime"
grep -qx "dictionary=$folder/en_US" <<<"$out" || fail "not the installed dictionary"

echo "--- the installed program opens a test offscreen"
QT_QPA_PLATFORM=offscreen stays "$folder/quendrix" "$sample"

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "the X server part is not run: Xvfb or xdotool is not installed"
    exit 0
fi
display=${QX_XVFB_DISPLAY:-}
if [ -z "$display" ]; then
    for n in $(seq 71 99); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=$n; break; }
    done
fi
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$root/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=:$display

echo "--- the installed program checks itself on the X server"
out=$(QT_QPA_PLATFORM=xcb hidden "$folder/quendrix" --self-check) || fail "self-check on X: $out"
grep -qx "platform=xcb" <<<"$out" || fail "not the X window system: $out"

echo "--- the installed program opens a test on the X server"
QT_QPA_PLATFORM=xcb hidden "$folder/quendrix" "$sample" >"$root/quendrix.log" 2>&1 &
program=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name SAMPLE | head -1) || true
if [ -n "$window" ] && [ -n "${QX_SCREENSHOT:-}" ] && command -v import >/dev/null; then
    sleep 1
    import -window root "$QX_SCREENSHOT" || true
fi
alive=0
kill -0 "$program" 2>/dev/null && alive=1
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
[ "$alive" -eq 1 ] || fail "the program ended: $(cat "$root/quendrix.log")"
[ -n "$window" ] || fail "no window with the test's name: $(cat "$root/quendrix.log")"

echo "--- setup shows its window on the X server"
QT_QPA_PLATFORM=xcb hidden env -C "$dist" "$dist/setup" >"$root/setup.log" 2>&1 &
setup=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Setup" | head -1) || true
kill "$setup" 2>/dev/null || true
wait "$setup" 2>/dev/null || true
[ -n "$window" ] || fail "setup showed no window: $(cat "$root/setup.log")"
echo "passed"

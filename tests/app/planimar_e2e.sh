#!/usr/bin/env bash
# Planimar end to end, as a surveyor uses it: the built program in a real window under a
# virtual X server, driven by the keyboard. The About dialog and the triangle dialog are
# opened by the menu's access keys; a triangle is solved from an angle typed, an angle pasted
# from the real clipboard and a side, Calculate pressed by Tab and Enter; a rounding choice is
# confirmed, Alt+X is tried while the triangle dialog is open, the context menu of a side field
# is opened, Escape closes the dialog and Alt+X ends the program.
# Checked are what a person sees: the windows by their exact titles, the texts of the fields
# and result labels as a screen reader reads them through the accessibility bus, the captions
# of the context menu, the settings file in the starting directory written only on OK and
# holding the choice, and the exit status 0.
#
# Usage: planimar_e2e.sh PROGRAM ARTIFACT_DIR
# Leaves screenshots of the solved triangle dialog and of the side field's context menu in
# ARTIFACT_DIR (and of the whole screen when a check fails).
set -euo pipefail

program=$1
artifacts=$2
read_shown="/usr/bin/python3 $(dirname "$0")/atspi_read.py"
mkdir -p "$artifacts"

work=$(mktemp -d)
xvfb_pid=
bus_pid=
atspi_pid=
clipboard_pid=
planimar_pid=
cleanup() {
    for pid in "$planimar_pid" "$clipboard_pid" "$atspi_pid" "$bus_pid" "$xvfb_pid"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "$artifacts/planimar_e2e-failure.png" 2>/dev/null || true
    exit 1
}

# A display of its own, so the test runs beside any other X server or test.
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb "$work" || fail "Xvfb did not start"
export QT_QPA_PLATFORM=xcb

# A session bus of its own with the accessibility bus on it, through which the texts are read
# back. Qt registers there only when it finds the accessibility bus through the session bus.
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
bus_pid=$(head -n1 "$work/bus.pid")
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
unset AT_SPI_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/atspi.log" &
atspi_pid=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Under the leak checker: libdbus, which Qt's desktop integration loads, keeps allocations of
# its own to the end of the process. They are not Planimar's.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The settings file lives in the directory that is current at start.
start_dir="$work/start"
settings="$start_dir/Planimar.ini"
mkdir "$start_dir"
(cd "$start_dir" && exec "$program") &
planimar_pid=$!

# The visible window whose title is exactly TITLE, once it is there. The search also matches
# the legacy title property, so the title a desktop shows is compared on its own.
window() {
    local id title
    id=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1) \
        || fail "no window titled \"$1\""
    title=$(xdotool getwindowname "$id")
    [ "$title" = "$1" ] || fail "the window is titled \"$title\", not \"$1\""
    echo "$id"
}

# Waits until no window titled exactly TITLE is visible.
gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null || return 0
        sleep 0.1
    done
    fail "the window \"$1\" is still open"
}

# With no window manager the keyboard focus goes to a window only when it is given to it.
focus() {
    xdotool windowfocus --sync "$1"
}

press() {
    xdotool key --delay 80 "$@"
}

running() {
    kill -0 "$planimar_pid" 2>/dev/null
}

no_settings_yet() {
    [ ! -e "$settings" ] || fail "the settings file was written $1"
}

main_window=$(window "Геодезический калькулятор")
no_settings_yet "at start"

# "&Справка" → "О &программе...": the About dialog, closed with its OK button.
focus "$main_window"
press alt+Cyrillic_ES Cyrillic_pe
window "О программе" >/dev/null
press Return
gone "О программе"

# "&Приложения" → "Решение &треугольника...".
focus "$main_window"
press alt+Cyrillic_PE Cyrillic_te
triangle=$(window "Решение произвольного треугольника")
focus "$triangle"

# Prints what each named control shows, one "NAME = TEXT" line each.
shown() {
    $read_shown "$planimar_pid" "$@" 2>"$work/atspi-read.log" \
        || { cat "$work/atspi-read.log" >&2; fail "the accessibility bus did not show \"$*\""; }
}

# Waits until the named controls show the EXPECTED lines, as shown prints them.
expect_shown() {
    local expected=$1 actual
    shift
    for _ in $(seq 20); do
        actual=$(shown "$@")
        [ "$actual" = "$expected" ] && return 0
        sleep 0.25
    done
    fail "the dialog shows
$actual
instead of
$expected"
}

# The focus starts in angle A, where 30 is typed. Enter moves on to B, into which an angle is
# pasted as a surveyor copies it from a spreadsheet: from the real clipboard, with the cell's
# line break. Enter moves on through C, a and b to side c: 10. Tab reaches Calculate, and
# Enter presses it.
printf '%s\n' "60° 00' 00\"" | xclip -selection clipboard -quiet &
clipboard_pid=$!
press 3 0 Return ctrl+v Return Return Return Return 1 0 Tab Return
sleep 0.5
running || fail "the program ended on Calculate"
kill "$clipboard_pid" 2>/dev/null || true
clipboard_pid=
import -window "$triangle" "$artifacts/triangle-solved.png"
expected=$(cat <<'END'
Угол "A" = 30°
Угол "B" = 60° 00' 00"
Угол "C" = 90° 00' 00"
Сторона "a" = 5
Сторона "b" = 9
Сторона "c" = 10
Сумма углов треугольника: = 180° 00' 00"
Площадь треугольника: = 22
Периметр треугольника: = 24
END
)
expect_shown "$expected" 'Угол "A"' 'Угол "B"' 'Угол "C"' 'Сторона "a"' 'Сторона "b"' \
    'Сторона "c"' 'Сумма углов треугольника:' 'Площадь треугольника:' 'Периметр треугольника:'

# Calculate again, Enter on the button that still has the focus: the first one filled in all
# six elements, so this one finds too many ("Избыточные данные!" in an error box).
press Return
window "Ошибка" >/dev/null
press Return
gone "Ошибка"

# "Округлять до...": the rounding options dialog. From OK, Tab Tab reaches the radio buttons,
# Down chooses "Ввести точность вручную", Tab reaches the track bar, three steps right set 3
# decimals, Tab comes round to OK.
focus "$triangle"
press Tab space
window "Округление значений" >/dev/null
no_settings_yet "before OK"
press Tab Tab Down Tab Right Right Right Tab Return
gone "Округление значений"
[ -f "$settings" ] || fail "OK in the rounding options dialog wrote no settings file"
expected=$'[ReshTreugol]\nMinToch=0\nRoundTo=3'
[ "$(tr -d '\r' <"$settings")" = "$expected" ] \
    || fail "the settings file holds \"$(cat "$settings")\", not the choice made"
cp "$settings" "$work/settings-after-ok"

# While the triangle dialog is shown, Alt+X does nothing.
focus "$triangle"
press alt+x
sleep 0.5
running || fail "Alt+X ended the program while the triangle dialog was open"
window "Решение произвольного треугольника" >/dev/null
window "Геодезический калькулятор" >/dev/null

# The side field's context menu, opened by the mouse, for the screenshot: Russian commands
# with no shortcut beside them, since the field drops Ctrl+V and Ctrl+A (their texts are
# checked in the main window's tests). Side a lies at 280, 64 in the dialog, 70 by 21 pixels.
# The pointer first goes near, so that the move to the field is a move.
eval "$(xdotool getwindowgeometry --shell "$triangle")"
xdotool mousemove $((X + 300)) $((Y + 70))
xdotool mousemove $((X + 315)) $((Y + 74)) click 3
sleep 0.5
import -window root "$artifacts/side-field-menu.png"
press Escape

press Escape
gone "Решение произвольного треугольника"

# Alt+X in the main window ends the program at once, with status 0, writing nothing.
focus "$main_window"
press alt+x
for _ in $(seq 100); do
    running || break
    sleep 0.1
done
running && fail "Alt+X did not end the program"
status=0
wait "$planimar_pid" || status=$?
planimar_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
cmp -s "$settings" "$work/settings-after-ok" || fail "the settings file changed at the end"
[ "$(ls -A "$start_dir")" = "Planimar.ini" ] \
    || fail "the starting directory holds more than the settings file: $(ls -A "$start_dir")"
echo "PASS"

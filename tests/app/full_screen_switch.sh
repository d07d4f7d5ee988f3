#!/usr/bin/env bash
# The real game under Xvfb with a window manager (openbox) on a 1280 x 720 screen: Alt+Enter in a
# level makes the 800 x 600 window the whole screen with the frame scaled between black bars, and
# Alt+Enter again gives the window back; each mode is saved in the options as it is shown, and the
# game closes cleanly afterwards. A bare Xvfb would report full screen without resizing the
# window, hence the window manager.
# Usage: full_screen_switch.sh GAME LSAN_SUPPRESSIONS   (exit 77: skipped)
set -euo pipefail
. "$(dirname "$0")/../support/game_run.sh"

if [ "${1:-}" = "--inside" ]; then
  game=$2 root=$3
  fail() { echo "full_screen_switch: $*"; tail -n 5 "$root/user/Brackenfold.log" 2> /dev/null || true; exit 1; }
  openbox > "$root/openbox.out" 2>&1 &
  sleep 1
  "$game" --user-dir "$root/user" --play 1:0 > "$root/game.out" 2>&1 &
  pid=$!
  if ! wait_for_log "$root/user/Brackenfold.log" "Playing level" "$pid" 900; then
    kill -0 "$pid" 2> /dev/null || fail "the game ended during its start"
    fail "no level started"
  fi
  window=$(xdotool search --onlyvisible --pid "$pid" | tail -n 1)
  size() { eval "$(xdotool getwindowgeometry --shell "$window")"; echo "${WIDTH}x${HEIGHT}"; }
  # The sum of the colour channels of one pixel of the screen.
  brightness() { convert "$root/screen.png" -format "%[fx:int(255*(p{$1,$2}.r+p{$1,$2}.g+p{$1,$2}.b))]" info:; }
  switch_to() {  # switch_to WxH FULLSCREENMODE
    xdotool windowactivate --sync "$window" key alt+Return
    local mode=$2
    saved() { grep -qs "^FullScreenMode=$mode" "$root/user/options.cfg"; }
    # The window manager may resize the window before the game has saved the mode it shows.
    for _ in $(seq 1 50); do [ "$(size)" = "$1" ] && saved && break; sleep 0.1; done
    [ "$(size)" = "$1" ] || fail "Alt+Enter left the window at $(size), not $1"
    saved || fail "the options do not say FullScreenMode=$2"
    sleep 1
    import -window root "$root/screen.png"
  }
  [ "$(size)" = "800x600" ] || fail "the window starts at $(size)"
  switch_to 1280x720 1
  # 1280 x 720 holds the frame at 960 x 720 from x 160: bars left and right, the picture between.
  [ "$(brightness 80 360)" -eq 0 ] || fail "the left bar is not black"
  [ "$(brightness 1200 360)" -eq 0 ] || fail "the right bar is not black"
  [ "$(brightness 640 300)" -gt 0 ] || fail "the frame is black after the switch"
  switch_to 800x600 0
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the game closed with status $status"
  grep -l -e "ERROR: AddressSanitizer" -e "runtime error:" -e "LeakSanitizer" "$root/game.out" > /dev/null &&
    { cat "$root/game.out"; fail "a sanitizer reported"; }
  echo "full_screen_switch: passed"
  exit 0
fi

game=$1 suppressions=$2
for tool in xvfb-run xauth xdotool openbox convert import; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is missing (scripts/setup installs it)"; exit 77; }
done
mkdir -p "${BF_TEST_TMP:-/tmp}"
root=$(mktemp -d "${BF_TEST_TMP:-/tmp}/full-screen.XXXXXX")
mkdir -p "$root/home" "$root/user"
status=0
# SDL's software renderer scales the frame: the system's OpenGL driver under Xvfb keeps
# allocations past its unloading at exit, which the leak check would count.
env -i PATH="$PATH" HOME="$root/home" SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software BRACKENFOLD_ERRORS=stderr \
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" LSAN_OPTIONS="suppressions=$suppressions" \
  xvfb-run -a -s "-screen 0 1280x720x24" "$0" --inside "$game" "$root" || status=$?
[ "$status" -eq 0 ] && rm -rf "$root" || echo "full_screen_switch: its files are in $root"
exit "$status"

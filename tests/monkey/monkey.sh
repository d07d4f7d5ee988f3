#!/usr/bin/env bash
# The game under Xvfb takes a few thousand random mouse moves, clicks, wheel turns and keys from
# a seeded generator: first as a player starts it (the title and its windows), then straight into
# a level (--play 1:0). A game that quits by itself is started again in the same user folder.
# It passes when the game never crashed, hung or reported a sanitizer error, closed when asked,
# and its save files still read with the game's own readers.
# Usage: monkey.sh GAME SAVE_CHECK LSAN_SUPPRESSIONS   (exit 77: skipped)
# BF_MONKEY_SEED repeats a run's events (the seed is printed); BF_MONKEY_EVENTS and
# BF_MONKEY_SECONDS bound the run (the first reached ends it).
set -euo pipefail
. "$(dirname "$0")/../support/game_run.sh"

# Inside Xvfb: every start of the game, the events, the closing; the exit status says how it went.
if [ "${1:-}" = "--inside" ]; then
  game=$2 user=$3 out=$4 seed=$5 events=$6 seconds=$7
  RANDOM=$seed
  fail() { echo "monkey: $*"; exit 1; }
  pid=0 runs=0 sent=0 refused=0

  find_window() { window=$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null | tail -n 1 || true); }

  start() {  # start ARGS...: a new run of the game, once its start-up has ended
    runs=$((runs + 1))
    rm -f "$user/Brackenfold.log"
    local began=$SECONDS
    "$game" --user-dir "$user" "$@" > "$out/run$runs.out" 2>&1 &
    pid=$!
    if ! wait_for_log "$user/Brackenfold.log" "Game Started..." "$pid" 600; then
      close_run
      fail "run $runs did not start"
    fi
    find_window
    if [ -z "$window" ]; then
      close_run
      fail "run $runs shows no window"
    fi
    echo "monkey: run $runs (brackenfold $*) started in $((SECONDS - began)) s"
  }

  # Waits for the game to end; a status other than 0 is a failure, and so is a game that did not
  # end within a minute of being told to close.
  finish_run() {
    local status=0
    for _ in $(seq 1 600); do
      kill -0 "$pid" 2> /dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2> /dev/null; then
      kill -KILL "$pid" 2> /dev/null || true
      wait "$pid" 2> /dev/null || true
      cp "$user/Brackenfold.log" "$out/run$runs.log" 2> /dev/null || true
      fail "run $runs hung: it did not close within a minute of the close request"
    fi
    wait "$pid" || status=$?
    cp "$user/Brackenfold.log" "$out/run$runs.log" 2> /dev/null || true
    [ "$status" -eq 0 ] || { tail -n 40 "$out/run$runs.out"; fail "run $runs ended with status $status"; }
  }

  # Closes the game as the desktop does: the terminate signal becomes the same quit event as the
  # window's close button.
  close_run() {
    kill -TERM "$pid" 2> /dev/null || true
    finish_run
  }

  letters=(a b c d e f g h i j k l m n o p q r s t u v w x y z)
  others=(BackSpace space Delete Home End Left Right Up Down 1 2 F1)
  # Appends one event as xdotool words to `words`; moves stay within the 800 x 600 frame, seen
  # from the window. No subshells here: they would not draw from the seeded sequence.
  event() {
    local r=$((RANDOM % 1000)) move="mousemove --window $window $((RANDOM % 800)) $((RANDOM % 600))"
    if [ $r -lt 420 ]; then words+=" $move"
    elif [ $r -lt 600 ]; then words+=" $move click --delay 0 1"
    elif [ $r -lt 680 ]; then words+=" click --delay 0 3"
    elif [ $r -lt 750 ]; then words+=" click --delay 0 $((4 + RANDOM % 2))"
    elif [ $r -lt 780 ]; then words+=" mousedown 1 $move mouseup 1"
    elif [ $r -lt 830 ]; then words+=" key --delay 0 Escape"
    elif [ $r -lt 880 ]; then words+=" key --delay 0 Return"
    elif [ $r -lt 910 ]; then words+=" key --delay 0 Tab"
    elif [ $r -lt 975 ]; then words+=" key --delay 0 ${letters[RANDOM % 26]}"
    elif [ $r -lt 997 ]; then words+=" key --delay 0 ${others[RANDOM % ${#others[@]}]}"
    else words+=" key --delay 0 alt+Return"
    fi
    words+=" sleep 0.012"
  }

  # Sends events in batches of 25 until this phase's share is sent or its time is up; a game that
  # quits by itself is started again with the same arguments.
  drive() {  # drive COUNT UNTIL ARGS...
    local count=$1 until=$2 done=0
    shift 2
    while [ $done -lt "$count" ] && [ $SECONDS -lt "$until" ]; do
      if ! kill -0 "$pid" 2> /dev/null; then
        finish_run
        start "$@"
      fi
      words=""
      for _ in $(seq 1 25); do event; done
      # shellcheck disable=SC2086
      if ! xdotool $words > /dev/null 2>&1; then
        refused=$((refused + 1))
        find_window  # a window made anew has another id
      fi
      done=$((done + 25))
      sent=$((sent + 25))
    done
  }

  half=$((events / 2)) middle=$((SECONDS + seconds / 2)) end=$((SECONDS + seconds))
  start
  drive "$half" "$middle"
  close_run
  start --play 1:0
  drive "$((events - half))" "$end" --play 1:0
  close_run
  echo "monkey: sent $sent events over $runs runs ($refused batches refused by xdotool)"
  [ "$refused" -lt $((sent / 50)) ] || fail "xdotool could not send most of the events"
  exit 0
fi

game=$1 check=$2 suppressions=$3
for tool in xvfb-run xauth xdotool; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is missing (scripts/setup installs it)"; exit 77; }
done
seed=${BF_MONKEY_SEED:-20240}
events=${BF_MONKEY_EVENTS:-3000}
seconds=${BF_MONKEY_SECONDS:-55}
echo "monkey: seed $seed, $events events, at most $seconds s (BF_MONKEY_SEED=$seed repeats the events)"
mkdir -p "${BF_TEST_TMP:-/tmp}"
root=$(mktemp -d "${BF_TEST_TMP:-/tmp}/monkey.XXXXXX")
# A failed run keeps its files (the game's output and logs, the user folder) for a look.
trap '[ "$passed" = 1 ] && rm -rf "$root"' EXIT
passed=0
home=$root/home user=$root/user out=$root/out
mkdir -p "$home" "$user" "$out"

# The checker must see damage before its word on the game's files counts.
mkdir -p "$root/damaged"
printf 'not a players file' > "$root/damaged/players.dat"
if "$check" "$root/damaged" > /dev/null; then echo "monkey: the save checker passed a damaged file"; exit 1; fi

status=0
# Alt+Enter scales the frame through a renderer; the system's OpenGL driver under Xvfb keeps
# allocations past its unloading at exit, which the leak check would count, so the monkey takes
# SDL's own software renderer, which draws the same frame.
env -i PATH="$PATH" HOME="$home" SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software BRACKENFOLD_ERRORS=stderr \
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
  LSAN_OPTIONS="suppressions=$suppressions" \
  xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$game" "$user" "$out" "$seed" "$events" "$seconds" || status=$?

# Whatever the exit statuses said, a sanitizer's report anywhere is a failure.
reports=$(grep -l -e "ERROR: AddressSanitizer" -e "runtime error:" -e "LeakSanitizer" "$out"/*.out 2> /dev/null || true)
for f in $reports; do
  echo "monkey: a sanitizer reported in $(basename "$f"):"
  grep -m 1 -A 30 -e "ERROR: AddressSanitizer" -e "runtime error:" -e "LeakSanitizer" "$f"
done
if [ "$status" -ne 0 ] || [ -n "$reports" ]; then
  for f in "$out"/*.log; do [ -f "$f" ] && { echo "--- the last lines of $(basename "$f")"; tail -n 15 "$f"; }; done
  echo "monkey: failed with seed $seed (BF_MONKEY_SEED=$seed repeats the events); its files are in $root"
  exit 1
fi
"$check" "$user" || { echo "monkey: the saves no longer read (seed $seed); its files are in $root"; exit 1; }
[ -z "${BF_MONKEY_KEEP:-}" ] && passed=1
echo "monkey: passed"

#!/usr/bin/env bash
# The typing check: the real game under Xvfb starts for the first time and asks the player's
# name; xdotool types a name with German and Russian letters into the name edit, selects it all,
# cuts it to the desktop's clipboard and pastes it back twice, and Enter confirms it. The players
# file must then hold exactly that name twice over: the desktop's text input reached the edit as
# UTF-16, and the clipboard keys went through the desktop's clipboard and back.
# A screenshot of the title with its greeting is kept beside the test's files (BF_TYPING_SHOT
# names another place).
# Usage: typing.sh GAME SAVE_CHECK LSAN_SUPPRESSIONS   (exit 77: skipped)
set -euo pipefail
. "$(dirname "$0")/../support/game_run.sh"

name="äöüß жщя"
# The letters' key symbols, given keys of their own before typing: xdotool otherwise binds a
# spare key to each letter just for its stroke and takes it back at once, and a letter the game
# reads after that is lost.
symbols=(adiaeresis odiaeresis udiaeresis ssharp Cyrillic_zhe Cyrillic_shcha Cyrillic_ya)

# Inside Xvfb: the game's start, the typing, the closing.
if [ "${1:-}" = "--inside" ]; then
  game=$2 user=$3 out=$4 shot=$5
  fail() { echo "typing: $*"; exit 1; }
  "$game" --user-dir "$user" > "$out/game.out" 2>&1 &
  pid=$!
  # The first start unpacks the pictures first, which takes a while under the sanitizers.
  wait_for_log "$user/Brackenfold.log" "No player yet: the name is asked" "$pid" 900 \
    || { kill "$pid" 2> /dev/null; fail "the game did not ask the name"; }
  window=""
  for _ in $(seq 1 50); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null | tail -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { kill "$pid" 2> /dev/null; fail "the game shows no window"; }
  free=($(xmodmap -pke | awk 'NF == 3 { print $2 }'))
  [ ${#free[@]} -ge ${#symbols[@]} ] || { kill "$pid" 2> /dev/null; fail "the keyboard has no free keys for the letters"; }
  for i in "${!symbols[@]}"; do xmodmap -e "keycode ${free[$i]} = ${symbols[$i]}"; done
  # The name window gets the keys once the title's first frames are drawn.
  sleep 1
  xdotool windowfocus "$window" 2> /dev/null || true
  xdotool type --delay 60 --window "$window" "$name"
  xdotool key --delay 60 --window "$window" ctrl+a ctrl+x ctrl+v ctrl+v Return
  sleep 1
  if command -v import > /dev/null && [ -n "$shot" ]; then import -window root "$shot" 2> /dev/null || true; fi
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  cp "$user/Brackenfold.log" "$out/game.log" 2> /dev/null || true
  [ "$status" -eq 0 ] || { tail -n 40 "$out/game.out"; fail "the game ended with status $status"; }
  exit 0
fi

game=$1 check=$2 suppressions=$3
for tool in xvfb-run xauth xdotool xmodmap; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is missing (scripts/setup installs it)"; exit 77; }
done
mkdir -p "${BF_TEST_TMP:-/tmp}"
root=$(mktemp -d "${BF_TEST_TMP:-/tmp}/typing.XXXXXX")
passed=0
trap '[ "$passed" = 1 ] && rm -rf "$root"' EXIT
home=$root/home user=$root/user out=$root/out
mkdir -p "$home" "$user" "$out"
shot=${BF_TYPING_SHOT:-${BF_TEST_TMP:-/tmp}/typing.png}

status=0
env -i PATH="$PATH" HOME="$home" SDL_AUDIODRIVER=dummy BRACKENFOLD_ERRORS=stderr LANG=C.UTF-8 \
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
  LSAN_OPTIONS="suppressions=$suppressions" \
  xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$game" "$user" "$out" "$shot" || status=$?

if grep -q -e "ERROR: AddressSanitizer" -e "runtime error:" -e "LeakSanitizer" "$out/game.out" 2> /dev/null; then
  grep -m 1 -A 30 -e "ERROR: AddressSanitizer" -e "runtime error:" -e "LeakSanitizer" "$out/game.out"
  status=1
fi
[ "$status" -eq 0 ] || { echo "typing: failed; its files are in $root"; exit 1; }

names=$("$check" --names "$user" || true)
if [ "$names" != "$name$name" ]; then
  echo "typing: the players file holds '$names', not '$name$name'; its files are in $root"
  exit 1
fi
passed=1
echo "typing: the name '$name$name' was typed, cut, pasted twice and stored (screenshot: $shot)"

#!/usr/bin/env bash
# Installs the build into a fresh DESTDIR, runs the installed game there under Xvfb with a fresh
# HOME, closes it as the desktop does, and checks that it read the installed data and wrote its
# log, options and unpacked archive under HOME's XDG folders, and nothing anywhere else.
# Usage: installed_run.sh BUILD_DIR LSAN_SUPPRESSIONS   (exit 77: skipped)
set -euo pipefail
. "$(dirname "$0")/../support/game_run.sh"

# Inside Xvfb: start the game, wait until its start-up is logged, close it, give its exit status.
if [ "${1:-}" = "--inside" ]; then
  game=$2 log=$3 out=$4
  "$game" > "$out" 2>&1 &
  pid=$!
  wait_for_log "$log" "Free Space on drive " "$pid" 600 || true
  kill -TERM "$pid" 2> /dev/null || true
  status=0
  wait "$pid" || status=$?
  exit "$status"
fi

build=$1 suppressions=$2
for tool in xvfb-run xauth; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is missing (scripts/setup installs it)"; exit 77; }
done
mkdir -p "${BF_TEST_TMP:-/tmp}"
root=$(mktemp -d "${BF_TEST_TMP:-/tmp}/installed.XXXXXX")
trap 'rm -rf "$root"' EXIT
dest=$root/dest home=$root/home
mkdir -p "$home"
fail() { echo "installed_run: $*"; exit 1; }

DESTDIR=$dest cmake --install "$build" --prefix /usr > "$root/install.log" 2>&1 || { cat "$root/install.log"; fail "install failed"; }
for f in bin/brackenfold share/brackenfold/game.zxc share/brackenfold/GameParams.xml share/brackenfold/Nimblewick.url \
         share/applications/org.example.brackenfold.desktop share/metainfo/org.example.brackenfold.metainfo.xml \
         share/icons/hicolor/16x16/apps/brackenfold.png share/icons/hicolor/256x256/apps/brackenfold.png \
         share/icons/hicolor/scalable/apps/brackenfold.svg share/man/man6/brackenfold.6.gz \
         share/brackenfold/lng/enu_0.lng share/brackenfold/lng/deu_1.lng share/brackenfold/lng/fra_2.lng \
         share/brackenfold/lng/rus_3.lng; do
  [ -f "$dest/usr/$f" ] || fail "the install lacks usr/$f"
done
(cd "$dest" && find . | sort) > "$root/installed.before"

# A fresh HOME and nothing else of the caller's environment (no XDG_* folders of its own).
status=0
env -i PATH="$PATH" HOME="$home" SDL_AUDIODRIVER=dummy BRACKENFOLD_ERRORS=stderr \
  LSAN_OPTIONS="suppressions=$suppressions" \
  xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$dest/usr/bin/brackenfold" \
  "$home/.local/share/brackenfold/Brackenfold.log" "$root/game.out" || status=$?
user=$home/.local/share/brackenfold
[ "$status" -eq 0 ] || { cat "$root/game.out" "$user/Brackenfold.log" 2> /dev/null; fail "the game ended with status $status"; }

grep -q "Game Started..." "$user/Brackenfold.log" || { cat "$user/Brackenfold.log"; fail "the game did not start"; }
grep -q "Zel Font Loaded Ok..." "$user/Brackenfold.log" || { cat "$user/Brackenfold.log"; fail "the fonts did not load"; }
grep -q "Average FPS: " "$user/Brackenfold.log" || fail "the game did not shut down through its own steps"
grep -q "Build=106" "$home/.config/Nimblewick/Brackenfold/options.cfg" || fail "no options written in the XDG config folder"
[ ! -e "$user/options.cfg" ] || fail "the options were written among the saves"
[ -f "$user/temp/game.zxc" ] || fail "the archive was not unpacked into the user folder"

# Nothing new in the installed tree (not even for root, who may write there), and everything the
# game wrote lies in its XDG folders.
(cd "$dest" && find . | sort) | diff "$root/installed.before" - || fail "the game wrote into its installed tree"
stray=$(cd "$home" && find . -type f | grep -v -e '^\./\.local/share/brackenfold/' -e '^\./\.config/Nimblewick/Brackenfold/' || true)
[ -z "$stray" ] || fail "files outside the game's XDG folders: $stray"
echo "installed_run: wrote $(cd "$home" && find . -type f | sort | tr '\n' ' ')"

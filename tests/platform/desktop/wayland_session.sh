#!/bin/sh
# The desktop game as a Wayland client with no X display of its own: weston
# on a private socket, its output a window on a private Xvfb (weston's
# headless output has no seat, and SDL needs one), input sent through that
# X server with xdotool. The game comes up with GL and its upload context,
# reaches Home, goes fullscreen and back, is tapped to the song carousel and
# into a song, goes to the background while another window has the focus and
# comes back, and quits cleanly when the system asks. The desktop platform's
# drawing tests run against the same compositor first.
# Skips (77) where weston, Xvfb or xdotool is not installed.
# usage: wayland_session.sh TESSAVO RENDER_TESTS
# shellcheck disable=SC2016 # wait_for's conditions are quoted to expand when polled
game=${1:?usage: wayland_session.sh TESSAVO RENDER_TESTS}
render_tests=${2:?usage: wayland_session.sh TESSAVO RENDER_TESTS}
for tool in weston weston-simple-shm Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (apt-get install weston xvfb xdotool)"
    exit 77
  fi
done

dir=$(mktemp -d)
chmod 700 "$dir"
pids=""
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null; done
  for pid in $pids; do wait "$pid" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT
# A signal (ctest giving up, a closed pipe) ends it through the cleanup too.
trap 'exit 1' HUP INT TERM PIPE
fail() {
  echo "$1"
  for log in game weston; do
    [ -f "$dir/$log.log" ] && { echo "--- $log:"; tail -30 "$dir/$log.log"; }
  done
  exit 1
}
# Polls for a condition, every 0.1 s, up to $2 tenths of a second.
wait_for() { # command, tenths
  waited=0
  until eval "$1"; do
    [ "$waited" -ge "$2" ] && return 1
    waited=$((waited + 1)); sleep 0.1
  done
}

export XDG_RUNTIME_DIR="$dir"
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
pids="$pids $!"
wait_for '[ -s "$dir/display" ]' 100 || fail "Xvfb did not start"
x_display=":$(cat "$dir/display")"
# The output is weston's window on Xvfb, at its top left corner. No input
# method: its on-screen keyboard comes up over the game's lower part whenever
# it was ready before the game asked for text input, and takes the taps there.
printf '[input-method]\npath=\n' >"$dir/weston.ini"
DISPLAY=$x_display weston --backend=x11-backend.so --use-pixman --socket=tessavo-test --width=1600 --height=900 \
  --config="$dir/weston.ini" --idle-time=0 --log="$dir/weston.log" >/dev/null 2>&1 &
pids="$pids $!"
wait_for '[ -S "$dir/tessavo-test" ]' 100 || fail "weston did not start"
export WAYLAND_DISPLAY=tessavo-test
send() { DISPLAY=$x_display xdotool "$@"; }

if ! env -u DISPLAY SDL_VIDEODRIVER=wayland "$render_tests" \
    --gtest_filter='DesktopUploadContext*:DesktopLoop*:EventWaiter*:ScreenshotCommand*' >"$dir/render.log" 2>&1; then
  cat "$dir/render.log"
  fail "the desktop drawing tests failed under Wayland"
fi

# As a player starts it in a Wayland session: SDL finds the compositor itself.
env -u DISPLAY -u SDL_VIDEODRIVER TESSAVO_STARTUP_LOG=1 XDG_DATA_HOME="$dir/data" "$game" >/dev/null 2>"$dir/game.log" &
game_pid=$!
pids="$pids $game_pid"
wait_for 'grep -q "^startup: home-presented" "$dir/game.log"' 600 || fail "the game never presented Home"
grep -q "^startup: window-and-renderer" "$dir/game.log" || fail "no window and renderer"

# Fullscreen fills weston's output, so design points land where they are
# asked; a tap sent before the first frame at that size lands elsewhere.
send mousemove 800 450 key F11
wait_for 'grep -q "presented at 1600 x 900" "$dir/game.log"' 600 || fail "the game never went fullscreen"
# Home's play button (640, 505 of the 1280 x 720 design), then the carousel's
# centre song (640, 335), then the first game's lesson's skip button (140, 65),
# each sent once its scene is up and again only when it has shown no effect
# for long. The pointer comes from elsewhere each time: weston gives a client
# the pointer's place only as it moves, and a place taken while the window
# was still where it stood before fullscreen would stay with every tap.
shows() { grep -q "shows $1\$" "$dir/game.log"; }
tap_until() { # x, y, condition, what did not happen
  tries=0
  until eval "$3"; do
    [ "$tries" -ge 3 ] && fail "$4"
    tries=$((tries + 1))
    send mousemove 1 1 sleep 0.2 mousemove "$1" "$2" sleep 0.2 click 1
    wait_for "$3" 200
  done
}
tap_until 800 631 'grep -q "none on desktop (song selection)" "$dir/game.log"' "the carousel never opened"
wait_for 'shows LevelSelect' 600 || fail "the carousel's scene never started"
# The first game starts with its lesson.
tap_until 800 419 'shows Help' "the game never got into a song"
# shellcheck disable=SC2034 # read by the condition tap_until polls
store="$dir/data/tessavo/progress.sqlite"
# Skipping the lesson stores that the first game has been played.
tap_until 154 71 'grep -aqs "__is__first__start__game__key__" "$store" "$store-wal"' "the lesson was never skipped"

ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
# CPU ticks in the next second.
rate() { before=$(ticks); sleep 1; after=$(ticks); echo $((after - before)); }
# Another window takes the focus: the game stops its frames. A loaded machine
# may take a while to tell it, and to finish what it was doing.
weston-simple-shm >/dev/null 2>&1 &
other=$!
pids="$pids $other"
waited=0
until [ "$(rate)" -le 3 ]; do
  waited=$((waited + 1))
  [ "$waited" -ge 15 ] && fail "the game kept running in the background ($(rate) ticks in 1 s)"
done
kill "$other"; wait "$other" 2>/dev/null
waited=0
until [ "$(rate)" -gt 3 ]; do
  waited=$((waited + 1))
  [ "$waited" -ge 15 ] && fail "the game did not come back from the background ($(rate) ticks in 1 s)"
done

# Back to the window's own size, then the system asks it to end.
send key F11
wait_for 'grep "presented at" "$dir/game.log" | tail -1 | grep -q "1280 x 720"' 600 ||
  fail "the game never came back from fullscreen"
kill -TERM "$game_pid"
wait "$game_pid"
status=$?
[ "$status" -eq 0 ] || fail "the game exited with $status after a quit request"

if grep -E "ERROR|no second GL context|cannot change fullscreen" "$dir/game.log"; then
  fail "the game logged a fault under Wayland"
fi
echo "Wayland session: Home, fullscreen and back, the carousel, a song, the background and back, a clean quit"

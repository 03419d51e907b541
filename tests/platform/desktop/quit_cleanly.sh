#!/bin/sh
# The desktop game asked to quit by the system (SIGTERM, which SDL turns into
# a quit event) tears itself down and exits 0: no crash on the way out.
# usage: quit_cleanly.sh TESSAVO
game=${1:?usage: quit_cleanly.sh TESSAVO}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$dir" "$game" >"$dir/log" 2>&1 &
pid=$!
# Signals sent before SDL has started would not become a quit event: wait
# for the loading scene to begin instead.
tries=0
until grep -q '^\[Loading\]' "$dir/log"; do
  if ! kill -0 "$pid" 2>/dev/null || [ "$tries" -ge 600 ]; then
    echo "the game never reached its loading scene:"; cat "$dir/log"; exit 1
  fi
  tries=$((tries + 1)); sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
  echo "the game exited with $status after a quit request:"; tail -20 "$dir/log"; exit 1
fi

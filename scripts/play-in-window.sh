#!/usr/bin/env bash
# Plays the real game in a window on a virtual X display, by mouse clicks alone: logs in, starts a
# battle, walks into the fight, pauses, quits to the home screen, and asks the game to end. Fails
# unless every step shows in the game's log and the game exits with status 0.
# Usage: scripts/play-in-window.sh [GAME]   (default: build/release/vantor; needs Xvfb and xdotool)
set -euo pipefail
game=${1:-build/release/vantor}
work=$(mktemp -d)
shots=${VANTOR_SHOTS:-}  # a folder, to keep a screenshot of each screen
display=:$((90 + RANDOM % 100))
log=$work/game.log
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || { echo "play-in-window: Xvfb did not start" >&2; exit 1; }

"$game" --data-dir "$work/data" --seed 7 --verbose >"$log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

# fail WHAT: says what went wrong, and what the game said before.
fail() {
    echo "play-in-window: $1; the game's log:" >&2
    tail -n 20 "$log" >&2
    exit 1
}
# wait_for TEXT SECONDS: until the log says TEXT.
wait_for() {
    local deadline=$((SECONDS + $2))
    until grep -qF "$1" "$log"; do
        if ((SECONDS > deadline)) || ! kill -0 "$game_pid" 2>/dev/null; then fail "the game never said \"$1\""; fi
        sleep 0.2
    done
}
window=
deadline=$((SECONDS + 30))
until window=$(xdotool search --name '^Vantor$' 2>/dev/null | head -n 1) && [[ -n $window ]]; do
    if ((SECONDS > deadline)) || ! kill -0 "$game_pid" 2>/dev/null; then fail "no window appeared"; fi
    sleep 0.1
done

# click X Y: in the game's 1136 x 640 screen, which the window shows unscaled.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
shot() { [[ -z $shots ]] || xwd -root -silent >"$shots/$1.xwd"; }

wait_for "fver.jsp: ok" 20
sleep 1.5 # the logo screen's buttons fade in
shot logo
click 238 335 # quick start
wait_for "the home screen is shown" 20
sleep 1
shot home
click 918 540 # to battle
wait_for "the battle loaded" 60
sleep 1
click 1000 380 # walk toward the enemy
wait_for "the hero walks to" 5
sleep 8
shot battle
click 1046 570 # pause
wait_for "the battle is paused" 5
sleep 0.5
shot pause
click 386 275 # quit
wait_for "the battle is left" 5
sleep 1
shot home-again

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
if ((status != 0)); then
    echo "play-in-window: the game exited with status $status" >&2
    exit 1
fi
echo "play-in-window: logged in, fought, paused, quit and exited cleanly"

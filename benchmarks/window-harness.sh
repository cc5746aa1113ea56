#!/usr/bin/env bash
# The game in a window, measured as a player meets it: in a private X server (Xvfb), nuerata
# --window runs in a folder with the sample decks; xdotool types.  It prints the CPU time and the
# wake-ups of the idle game over 3 seconds (waiting for a key must cost nothing), the CPU time a
# keystroke costs at 1x and 2x, and the memory and threads of the process.  The game's sound is on:
# where there is a sound device, what the beeper's output costs while silent is counted too.  The
# same keys go to build/benchmarks/sdl_peer, a naive SDL program that presents a whole 640 x 400
# texture on every key, in ROUNDS rounds (default 5) that take turns, at 2x and at 1x, and the
# medians of the game's CPU per key and the peer's are given with their ratios.  First it times
# the first frame (build/benchmarks/window_first_frame: from the start to the first picture
# drawn) of the game with its sound, of the game muted and of the peer, in FRAME_ROUNDS rounds
# (default 15) taking turns, their order rotated, and gives the medians and the ratios to the
# peer.  Run it by hand on a quiet machine; it is not a test.
#
#   [ROUNDS=N] [FRAME_ROUNDS=N] benchmarks/window-harness.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cp "$build"/decks/*.dat "$work"/

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The CPU time of all the threads of a process, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {print sum}'; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }

# start_screen WIDTH HEIGHT: a private X server with one screen of that size, named in DISPLAY.
# Its root is black, so that a window whose background is none shows nothing until it draws.
start_screen() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -br -screen 0 "$1x$2x24" -nolisten tcp 2>/dev/null &
    server=$!
    exec 3>&-
    while [ ! -s "$work/display" ]; do sleep 0.05; done
    export DISPLAY=:$(head -1 "$work/display")
}

stop_screen() {
    kill "$@" $server
    wait "$@" $server 2>/dev/null || true
    rm -f "$work/display"
}

# focused_window PID: the shown window of that process, given the keyboard.
focused_window() {
    local window=""
    while [ -z "$window" ]; do
        sleep 0.1
        window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1 || true)
    done
    xdotool windowfocus --sync "$window"
    echo "$window"
}

# key_cost PID: the CPU time of 100 keystrokes (Right, Left in turn), in ms a key.
key_cost() {
    local t0
    t0=$(cpu_ns "$1")
    for _ in $(seq 50); do xdotool key --delay 40 Right Left; done
    sleep 0.5
    awk -v t=$(($(cpu_ns "$1") - t0)) 'BEGIN {printf "%.3f", t / 1e6 / 100}'
}

median() {
    sort -n | awk '{v[NR] = $1} END {m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2}'
}

# measure WIDTH HEIGHT: the game on a screen of that size (2x fits 1280 x 1024, only 1x 1024 x 768).
measure() {
    start_screen "$1" "$2"
    (cd "$work" && exec "$build/nuerata" --window) &
    local game=$!
    local window
    window=$(focused_window $game)
    local size
    size=$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
    echo "window $size on a $1 x $2 screen:"
    sleep 1

    local t0 w0
    t0=$(ticks $game) w0=$(wakeups $game)
    sleep 3
    echo "  idle at the file list:  $(($(ticks $game) - t0)) ticks, $(($(wakeups $game) - w0)) wake-ups in 3 s"

    xdotool key Down Return
    sleep 1.5
    t0=$(ticks $game) w0=$(wakeups $game)
    sleep 3
    echo "  idle in a round:        $(($(ticks $game) - t0)) ticks, $(($(wakeups $game) - w0)) wake-ups in 3 s"

    game_key=$(key_cost $game)
    echo "  a keystroke (Right, Left; each redraws two cards): $game_key ms of CPU"
    echo "  memory and threads: $(awk '/^VmRSS/ {print $2, $3}' /proc/$game/status)," \
         "$(awk '/^Threads/ {print $2}' /proc/$game/status) threads"
    stop_screen $game
}

# round_key_cost WIDTH HEIGHT PROGRAM...: CPU per key of the program in a window on a screen of
# that size, in a round of its own.
round_key_cost() {
    start_screen "$1" "$2"
    shift 2
    (cd "$work" && exec "$@" 2>/dev/null) &
    local program=$!
    focused_window $program >/dev/null
    if [ "$1" = "$build/nuerata" ]; then
        xdotool key Down Return
    fi
    sleep 1.5
    key_cost $program
    stop_screen $program
}

# first_frames ROUNDS: the first frame of the game with sound, muted, and of the peer, at 2x.
first_frames() {
    local programs=("$build/nuerata --window" "$build/nuerata --window --mute"
                    "$build/benchmarks/sdl_peer")
    local names=(sound muted peer)
    start_screen 1280 1024
    for name in "${names[@]}"; do : >"$work/frame-$name" && : >"$work/cpu-$name"; done
    for round in $(seq "$1"); do
        for turn in 0 1 2; do
            local i=$(((round + turn) % 3))
            # shellcheck disable=SC2086  # the program and its options
            (cd "$work" && "$build/benchmarks/window_first_frame" ${programs[i]}) >"$work/one"
            awk '{print $1}' "$work/one" >>"$work/frame-${names[i]}"
            awk '{print $3}' "$work/one" >>"$work/cpu-${names[i]}"
        done
    done
    stop_screen
    local peer peer_cpu
    peer=$(median <"$work/frame-peer")
    peer_cpu=$(median <"$work/cpu-peer")
    echo "first frame at 2x, medians of $1 rounds taking turns (ms), and the CPU time taken by then:"
    for name in "${names[@]}"; do
        local value cpu
        value=$(median <"$work/frame-$name")
        cpu=$(median <"$work/cpu-$name")
        echo "  $name $value ($(tr '\n' ' ' <"$work/frame-$name")), x $(awk -v v="$value" -v p="$peer" 'BEGIN {printf "%.2f", v / p}') the peer;" \
             "CPU $cpu, x $(awk -v v="$cpu" -v p="$peer_cpu" 'BEGIN {printf "%.2f", v / p}')"
    done
}

first_frames "${FRAME_ROUNDS:-15}"
measure 1280 1024
measure 1024 768

# key_costs SCALE WIDTH HEIGHT: the game's and the peer's CPU per key at that scale, on a screen
# of that size, in rounds taking turns.
key_costs() {
    local rounds=${ROUNDS:-5}
    : >"$work/game" && : >"$work/peer"
    for round in $(seq "$rounds"); do
        local turns=(game peer)
        [ $((round % 2)) = 0 ] && turns=(peer game)
        for turn in "${turns[@]}"; do
            if [ "$turn" = game ]; then
                round_key_cost "$2" "$3" "$build/nuerata" --window >>"$work/game"
                echo >>"$work/game"
            else
                round_key_cost "$2" "$3" "$build/benchmarks/sdl_peer" "$1" >>"$work/peer"
                echo >>"$work/peer"
            fi
        done
    done
    local game_key peer_key
    game_key=$(median <"$work/game")
    peer_key=$(median <"$work/peer")
    echo "CPU per key at ${1}x, medians of $rounds rounds taking turns:" \
         "the game $game_key ms ($(tr '\n' ' ' <"$work/game"))," \
         "the naive SDL peer $peer_key ms ($(tr '\n' ' ' <"$work/peer"))," \
         "x $(awk -v g="$game_key" -v p="$peer_key" 'BEGIN {printf "%.2f", g / p}')"
}

key_costs 2 1280 1024
key_costs 1 1024 768

#!/usr/bin/env bash
# The share of a core the game takes left alone as a player leaves it (vertical sync on,
# 1024 x 768 in a window under Xvfb with Mesa's software renderer), on the main menu,
# the start-of-day window and a paused day, for each build given, in one run: the builds
# take turns screen by screen, so that the machine's load falls on them alike. Each
# build needs game_object_bench built from the same benchmark source, Release, and its
# data folder (make_data runs first). To compare with an older commit, check it out in a
# worktree of its own, put this source's bench/game/object/GameFrameRateBench.cpp in it
# and build it there:
#   git worktree add --detach ../old COMMIT
#   cp bench/game/object/GameFrameRateBench.cpp ../old/bench/game/object/
#   cmake -S ../old -B ../old/build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
#     -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
#   cmake --build ../old/build/release --target game_object_bench make_data
#   bench/game/object/idle_cpu.sh build/release ../old/build/release
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 <build folder>..." >&2; exit 2; }
for build in "$@"; do "$build/content/make_data" --quiet "$build/game/data"; done
# The renderer takes as many threads as a player's game gives it, unless LP_NUM_THREADS
# says otherwise.
export PLATFORM_BACKEND=sdl DBUS_SESSION_BUS_ADDRESS=disabled: MESA_SHADER_CACHE_DISABLE=true
uptime
printf '%-14s' screen
for build in "$@"; do printf '  %-28s' "$build"; done
echo
for screen in MainMenu StartOfDay PausedDay; do
  printf '%-14s' "$screen"
  for build in "$@"; do
    cores=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/game_object_bench" \
      --benchmark_filter="BM_Idle${screen}Sdl/" 2>/dev/null | grep -o 'cores=[0-9.]*' | tail -n 1 || true)
    printf '  %-28s' "${cores:-no result}"
  done
  echo
done
uptime

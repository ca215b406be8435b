#!/usr/bin/env bash
# The frame-rate benchmark's table: each screen in a process of its own (so that the
# peak resident set is that screen's), with two rendering threads, its frames a second,
# CPU per frame and fill (every pixel the device fills, in screens of 800 x 600), then
# the first start through the comic, and the idle main menu, start-of-day window, paused
# day and the comic's first page as played. Needs an optimised build with the benchmarks
# and the data set make_data builds into the game's folder, and xvfb-run.
#   bench/game/object/screens.sh build/release
set -euo pipefail
build=${1:-build/release}
"$build/content/make_data" --quiet "$build/game/data"
export LP_NUM_THREADS=${LP_NUM_THREADS:-2} PLATFORM_BACKEND=sdl DBUS_SESSION_BUS_ADDRESS=disabled: \
  MESA_SHADER_CACHE_DISABLE=true
uptime
for screen in $(seq 0 10) FirstStart Idle IdleStartOfDay IdlePausedDay IdleComic; do
  case $screen in
    Idle) filter=BM_IdleMainMenuSdl ;;
    IdleStartOfDay) filter=BM_IdleStartOfDaySdl ;;
    IdlePausedDay) filter=BM_IdlePausedDaySdl ;;
    IdleComic) filter=BM_IdleComicFirstPageSdl ;;
    FirstStart) filter=BM_FirstStartSdl ;;
    *) filter="BM_GameFrameSdl/$screen/" ;;
  esac
  # A screen that gives no result (its X server could not start, say) is named, and the
  # table goes on.
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/game_object_bench" --benchmark_filter="$filter" \
    2>/dev/null | grep '^BM_' || echo "$filter: no result"
done
uptime

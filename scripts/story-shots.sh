#!/usr/bin/env bash
# Pictures the adventure's later stories as the game shows them, each at three moments (as it
# begins, midway, near its end): BUILD/stories/story10-1.png ... story30-3.png and ending-1..3.png.
# The forest, cave and swamp stories open a world a new player has not reached: each is played from
# a data folder written by the game's own save code with the worlds before it completed, by a
# script that opens the map, drags it to the world's first flag, taps it and taps play. The closing
# story comes only after the last boss, so it is opened straight away at launch
# (the StoryPictures tool of test_App). BUILD is the build folder (default build-test).
set -euo pipefail

build=${1:-build-test}
game="$build/quillmoor"
seed="$build/tests/test_Game_Progress"
story="$build/tests/test_App"
out="$build/stories"
for program in "$game" "$seed" "$story"; do
  [[ -x "$program" ]] || { echo "no $program: build the game and the tests first" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# The frames of the three moments: the map is open by frame 450, the story by about 730, and it
# fades out at about 1390.
moments=(760 1050 1340)

# The input script for a story: the adventure card, a drag of the map from (x0, y0) to (x1, y1)
# window pixels, the world's first flag at (fx, fy), the detail popup's play button.
script() {
  local x0=$1 y0=$2 x1=$3 y1=$4 fx=$5 fy=$6 i
  echo "300 down 0 768 280"
  echo "302 up 0 768 280"
  echo "450 down 0 $x0 $y0"
  for i in $(seq 1 20); do echo "$((450 + i)) move 0 $((x0 + (x1 - x0) * i / 20)) $((y0 + (y1 - y0) * i / 20))"; done
  echo "472 up 0 $x1 $y1"
  echo "530 down 0 $fx $fy"
  echo "532 up 0 $fx $fy"
  echo "640 down 0 808 487"
  echo "642 up 0 808 487"
}

# story LEVELS: the story before level LEVELS (its index), played after that many levels.
picture_story() {
  local levels=$1 n=1 frame
  shift
  SEED_DATA_DIR="$work/seed$levels" SEED_COMPLETED_LEVELS=$levels "$seed" --gtest_also_run_disabled_tests \
    --gtest_filter='SeedDataFolder.*' >"$work/seed$levels.log" 2>&1 || { cat "$work/seed$levels.log" >&2; return 1; }
  script "$@" >"$work/input$levels.txt"
  for frame in "${moments[@]}"; do
    rm -rf "$work/data$levels-$n"
    cp -r "$work/seed$levels" "$work/data$levels-$n"
    chmod 700 "$work/data$levels-$n"
    "$game" --headless --frames "$frame" --input "$work/input$levels.txt" --data-dir "$work/data$levels-$n" \
      --screenshot "$out/story$levels-$n.png" >"$work/run$levels-$n.log" 2>&1 || { cat "$work/run$levels-$n.log" >&2; return 1; }
    echo "$out/story$levels-$n.png: frame $frame"
    n=$((n + 1))
  done
}

picture_ending() {
  local n=1 frame
  for frame in 180 400 620; do
    STORY_KEY=-1 STORY_FRAME=$frame STORY_PICTURE="$out/ending-$n.png" "$story" --gtest_also_run_disabled_tests \
      --gtest_filter='StoryPictures.*' >"$work/ending-$n.log" 2>&1 || { cat "$work/ending-$n.log" >&2; return 1; }
    echo "$out/ending-$n.png: frame $frame"
    n=$((n + 1))
  done
}

status=0
pids=()
picture_story 10 900 300 300 300 975 470 & pids+=($!)   # the forest: flag 11 lies right of the view
picture_story 20 300 300 900 300 163 440 & pids+=($!)   # the cave: flag 21 lies left of it
picture_story 30 568 100 568 600 975 170 & pids+=($!)   # the swamp: the map opens two worlds below
picture_ending & pids+=($!)
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status

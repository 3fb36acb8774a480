#!/usr/bin/env bash
# Pictures the four boss fights as the level bot plays them with the default seed: each boss level
# is played once on the null renderer to find the frame at which its boss stands at half its
# health, then again through the GL renderer to that frame. The pictures are BUILD/boss_fights/
# W1_L10.png ... W4_L10.png. BUILD is the build folder (default build-test); the four levels are
# played at once.
set -euo pipefail

build=${1:-build-test}
bot="$build/tests/test_Game_WholeGame"
out="$build/boss_fights"
[[ -x "$bot" ]] || { echo "no $bot: build the tests first" >&2; exit 1; }
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy QUILL_TESTING=1 LP_NUM_THREADS=0
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

play() {
  BOT_LEVELS=$1 "$bot" --gtest_also_run_disabled_tests --gtest_filter='LevelBotReport.*' | grep '^BOT' || true
}

picture() {
  local level=$1 line name frame
  line=$(play "$level")
  name=$(awk '{print $2}' <<<"$line")
  frame=$(sed -n 's/.*the boss at half its health at application frame \([0-9]*\).*/\1/p' <<<"$line")
  if [[ -z "$name" || -z "$frame" ]]; then
    echo "level $level: the boss never stood at half its health: ${line:-no outcome}" >&2
    return 1
  fi
  BOT_SHOTS_DIR="$out" BOT_SHOT_FRAME="$frame" play "$level" >/dev/null
  mv -f "$out/$name-$frame.png" "$out/$name.png"
  echo "$out/$name.png: frame $frame of $line"
}

status=0
pids=()
for level in 9 19 29 39; do
  picture "$level" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status

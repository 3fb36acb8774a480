# The two entry points: `make run` builds and starts the game, `make test` builds and runs every
# test under AddressSanitizer and UndefinedBehaviorSanitizer, then the whole-game runs again in the
# players' build. Each installs what it needs first: playing needs only the game's packages, and
# its build leaves out tests, fuzzers and benchmarks.
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
PLAY_TEST_BUILD ?= build-play-test
ARGS ?=

# The players' build: optimised, with line tables only (-g1), so a crash's backtrace still names
# files and lines without the full debug information (which made the program 155 MB), and
# optimised across files at link time (the level's step about 6 % faster, the program 25 MB
# instead of 36).
PLAY_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
	-DQUILL_LTO=ON -DQUILL_LTO_JOBS=$(JOBS)
# The runs that play the game as a player does, from launch through the tutorial, the levels and
# the survival zones: run again in the players' build, since a faster build must play the same.
PLAY_TESTS = test_Game_WholeGame test_Game_Menus
PLAY_TEST_NAMES = PlayThrough|AdventureLevelTest|SurvivalZoneTest|Tutorial

.PHONY: run build test bench deps game-deps clean

game-deps:
	@bash scripts/install-deps.sh game

deps:
	@bash scripts/install-deps.sh test

build: game-deps
	cmake -S . -B $(BUILD) $(PLAY_FLAGS) -DQUILL_BUILD_TESTS=OFF -DQUILL_BUILD_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/quillmoor $(ARGS)

# Line tables only (-g1): enough for sanitizer reports, and a fraction of the disk of full debug info.
test: deps
	python3 tools/check_layers.py
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON -DQUILL_BUILD_BENCH=OFF \
	      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
	    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS) --timeout 300
	cmake -S . -B $(PLAY_TEST_BUILD) $(PLAY_FLAGS) -DQUILL_BUILD_BENCH=OFF
	cmake --build $(PLAY_TEST_BUILD) -j $(JOBS) --target quillmoor $(PLAY_TESTS)
	cd $(PLAY_TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300 -R '$(PLAY_TEST_NAMES)'

# The benchmarks time the code as players run it, optimised across files too. Each benchmark
# program is an optimising link of its own: one job each, so that the parallel links keep to JOBS.
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUILL_BUILD_TESTS=OFF -DQUILL_LTO=ON -DQUILL_LTO_JOBS=1
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(PLAY_TEST_BUILD) build-bench

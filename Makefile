# The two entry points: `make run` builds and starts the game, `make test` builds and runs every
# test under AddressSanitizer and UndefinedBehaviorSanitizer. Each installs what it needs first:
# playing needs only the game's packages, and its build leaves out tests, fuzzers and benchmarks.
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
ARGS ?=

.PHONY: run build test bench deps game-deps clean

game-deps:
	@bash scripts/install-deps.sh game

deps:
	@bash scripts/install-deps.sh test

build: game-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_BUILD_TESTS=OFF -DQUILL_BUILD_BENCH=OFF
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

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUILL_BUILD_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-bench

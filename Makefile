# The commands a player or a developer needs; each installs what it needs first.
#   make play       install, build and start the game (headless with the autopilot when there is no display)
#   make test       install, build and run every test
#   make sanitize   the same tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   make bench      build and run the benchmarks

BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PLAY_ARGS ?=

.PHONY: deps build play test sanitize bench clean

deps:
	bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQUOR_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(BUILD)/velquor $(PLAY_ARGS); \
	else \
		echo "no display found: the autopilot drives the first level headless"; \
		$(BUILD)/velquor --headless --play 0:0 --bot $(PLAY_ARGS); \
	fi

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELQUOR_SANITIZE=ON -DVELQUOR_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/velquor_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

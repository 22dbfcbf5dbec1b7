# The commands a player or a developer needs; each installs what it needs first.
#   make play       install, build and start the game (headless with the autopilot when there is no display)
#   make test       install, build and run every test
#   make sanitize   the same tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   make bench      build and run the benchmarks
#   make panels     a picture of every panel and overlay at five screen sizes (one with a notch), in $(BUILD)/panels
# For developers (clang-format and clang-tidy 14 or newer; not part of `make test`):
#   make format        format every C++ file of the tree in place (.clang-format)
#   make format-check  list the C++ files that are not formatted; fails when there is one
#   make tidy          run clang-tidy (.clang-tidy) over engine/, packages/ and game/; fails on
#                      a finding of a check the configuration marks as an error

BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PLAY_ARGS ?=
CLANG_FORMAT ?= clang-format
CLANG_TIDY ?= clang-tidy
RUN_CLANG_TIDY ?= run-clang-tidy

# Our C++ sources (no build folders, no generated files).
CXX_FILES = find apps bench engine game packages tests tools -name '*.h' -o -name '*.cpp' | LC_ALL=C sort

.PHONY: deps build play test sanitize bench panels clean format format-check tidy

deps:
	bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQUOR_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(BUILD)/velquor $(PLAY_ARGS); \
	else \
		echo "no display found: the autopilot plays a first session headless"; \
		$(BUILD)/velquor --headless --bot $(PLAY_ARGS); \
	fi

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELQUOR_SANITIZE=ON -DVELQUOR_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		bash scripts/sanitized-ctest $(ASAN_BUILD) $(JOBS)

bench: build
	$(BUILD)/bench/velquor_bench

panels: build
	$(BUILD)/velquor-panels --out $(BUILD)/panels

format:
	@command -v $(CLANG_FORMAT) >/dev/null || { echo "make format: $(CLANG_FORMAT) not found (apt-get install clang-format)" >&2; exit 1; }
	$(CXX_FILES) | xargs $(CLANG_FORMAT) -i

format-check:
	@command -v $(CLANG_FORMAT) >/dev/null || { echo "make format-check: $(CLANG_FORMAT) not found (apt-get install clang-format)" >&2; exit 1; }
	@bad=0; for f in $$($(CXX_FILES)); do \
		$(CLANG_FORMAT) --dry-run --Werror "$$f" >/dev/null 2>&1 || { echo "not formatted: $$f"; bad=$$((bad + 1)); }; \
	done; \
	if [ $$bad -ne 0 ]; then echo "make format-check: $$bad files are not formatted (make format formats them)" >&2; exit 1; fi; \
	echo "make format-check: every file is formatted"

tidy: build
	@command -v $(RUN_CLANG_TIDY) >/dev/null || { echo "make tidy: $(RUN_CLANG_TIDY) not found (apt-get install clang-tidy)" >&2; exit 1; }
	$(RUN_CLANG_TIDY) -clang-tidy-binary $(CLANG_TIDY) -p $(BUILD) -j $(JOBS) -quiet '$(CURDIR)/(engine|packages|game)/.*\.cpp$$'

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

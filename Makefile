# make play: install what is missing, build, run the game (windowed with a display, headless demo and its picture otherwise)
# make test: install what is missing, build, run every test
# make sanitize: build the tests with AddressSanitizer and UndefinedBehaviorSanitizer, run them
# make fuzz: build the fuzz targets with clang and libFuzzer, run each for FUZZ_SECONDS
# make lint: run clang-tidy (.clang-tidy) over every source in src/ and app/, fail on any finding
# make format: apply .clang-format in place to src/ app/ tests/ bench/ fuzz/
# make devserver: build, then run zunbo-devserver on SQLite in the data folder (DEVSERVER_PORT, default 8080)
# make loadtest: simulated clients against dev servers on PostgreSQL (two) and SQLite (one), checked
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
# The tests, and the command line one of them runs.
SANITIZE_TARGETS := engine_tests platform_tests sdk_tests game_tests render_tests devserver_tests zunbo
FUZZ_TARGETS := $(basename $(notdir $(wildcard fuzz/*_fuzz.cpp)))

DEVSERVER_PORT ?= 8080
LOADTEST_CLIENTS ?= 200
LOADTEST_SECONDS ?= 60

.PHONY: all deps configure build test sanitize fuzz lint format play bench devserver loadtest clean

all: build

deps:
	@scripts/install-deps

# Line tables only (-g1): backtraces keep file, line and function, and the build takes a third less.
configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) -- --no-print-directory

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# -Og and line tables only: the sanitized build is a CI step on small machines, it must stay quick
# (-Og compiles about a third faster than -O1 and still runs the tests at a good pace).
sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-Og -g1" \
	  -DLANEWAR_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS) --target $(SANITIZE_TARGETS) -- --no-print-directory
	@cd $(SANITIZE_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS)

# clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer; the project's libraries
# are built with clang too, in their own folder.
fuzz: deps
	@scripts/install-deps fuzz
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DLANEWAR_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGETS) -- --no-print-directory
	@scripts/run-fuzz $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# clang-tidy reads the compile commands of the normal build (configure writes them).
lint: configure
	@scripts/install-deps lint
	@scripts/lint $(BUILD_DIR) $(JOBS)

format:
	@scripts/install-deps lint
	@find src app tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -P $(JOBS) -n 16 clang-format-14 -i

play: build
	@scripts/play $(BUILD_DIR)

# The dev server on SQLite in the game's data folder; it prints its URL, Ctrl-C stops it.
devserver: build
	@$(BUILD_DIR)/app/zunbo-devserver/zunbo-devserver --listen 127.0.0.1:$(DEVSERVER_PORT) $(DEVSERVER_ARGS)

bench: build
	@$(BUILD_DIR)/lanewar_bench

# Loopback only; each set-up plays LOADTEST_SECONDS and the run stops by itself.
loadtest: build
	@$(BUILD_DIR)/app/zunbo-loadtest/zunbo-loadtest --clients $(LOADTEST_CLIENTS) --seconds $(LOADTEST_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)

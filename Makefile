# make play: install what is missing, build, run the game (windowed with a display, headless demo otherwise)
# make test: install what is missing, build, run every test
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test play bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) -- --no-print-directory

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

play: build
	@scripts/play $(BUILD_DIR)

bench: build
	@$(BUILD_DIR)/lanewar_bench

clean:
	rm -rf $(BUILD_DIR)

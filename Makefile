# Tolvane: `make run` opens the program on the bundled demo station,
# `make test` runs every test. Both install what is missing first.

BUILD      ?= build
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
DEMO       := $(BUILD)/demo

.PHONY: all deps configure build run test bench fuzz demo install clean

all: build

deps:
	@scripts/install-deps

# Developer builds stop at any compiler warning (TOLVANE_WERROR).
configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The demo station: a week of logs, audits and an inventory with a settings
# file naming the station. Written once; delete $(DEMO) to make it anew.
demo: build
	@test -f $(DEMO)/Tolvane.ini || $(BUILD)/bin/tolvane-cli demo -o $(DEMO)

# Without a display the window is served over VNC on 127.0.0.1 only (or,
# when that cannot be had, screenshots are written): scripts/run-headless.
run: demo
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  scripts/run-headless $(BUILD) $(DEMO); \
	else \
	  TOLVANE_HOME=$(abspath $(DEMO)) $(BUILD)/bin/tolvane; \
	fi

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target tolvane_bench tolvane_bench_gen tolvane_ui_bench
	@bench/run-all $(BUILD)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DTOLVANE_FUZZ=ON -DTOLVANE_BUILD_UI=OFF \
	  -DTOLVANE_BUILD_TESTS=OFF -DTOLVANE_SANITIZE=ON -DTOLVANE_WERROR=ON \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS)
	@fuzz/run-all $(BUILD)-fuzz $(FUZZ_SECONDS)

install: build
	@cmake --install $(BUILD)

clean:
	@rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz $(BUILD)-release

# The two commands: `make run` and `make test`. Each one installs what is missing, configures
# and builds first. The build lives in build/ (build-asan/ and build-fuzz/ for the variants).

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_RUNS ?= 1000000
FUZZ_SECONDS ?= 60
# What users open (project files, settings files, formpilot's instruction files) and the archive
# mechanism underneath.
FUZZ_TARGETS = project_reader_fuzz ini_file_fuzz instructions_fuzz archive_reader_fuzz

.PHONY: all deps configure build run test test-asan fuzz bench clean

all: build

deps:
	@scripts/install-deps

build/build.ninja: | deps
	cmake -S . -B build -G Ninja $(CMAKE_FLAGS)

configure: deps build/build.ninja

build: configure
	cmake --build build -j $(JOBS)

# The program works on scratch copies of the sample project and workbook, made afresh every
# time, so that trying it out never changes the examples. With a display the desktop program
# opens on them; without one the batch save runs on them and prints its summary.
RUN_DIR ?= build/run
run: build
	@mkdir -p $(RUN_DIR)
	@cp examples/sample.tam $(RUN_DIR)/sample.tam
	@cp examples/HullPerformanceBook.xls $(RUN_DIR)/HullPerformanceBook.xls
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  build/bin/TamselCAD $(RUN_DIR)/sample.tam --workbook $(RUN_DIR)/HullPerformanceBook.xls; \
	else \
	  echo "No display: saving $(RUN_DIR)/sample.tam into $(RUN_DIR)/HullPerformanceBook.xls (xvfb-run -a make run shows the window)."; \
	  build/bin/TamselCAD --save $(RUN_DIR)/sample.tam --workbook $(RUN_DIR)/HullPerformanceBook.xls; \
	fi

test: build
	ctest --test-dir build --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B build-asan -G Ninja -DTAMSEL_SANITIZE=ON -DTAMSEL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# Each target starts from the seeds it writes and runs for at most FUZZ_RUNS inputs or
# FUZZ_SECONDS seconds; an input that crashes it is left in build-fuzz/ as crash-*.
fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DTAMSEL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@set -e; for target in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$target; \
	  build-fuzz/bin/$$target --write-seeds build-fuzz/corpus/$$target; \
	  echo "== $$target"; \
	  (cd build-fuzz && bin/$$target -runs=$(FUZZ_RUNS) -max_total_time=$(FUZZ_SECONDS) \
	    -timeout=10 -rss_limit_mb=2048 corpus/$$target); \
	done

bench: build
	for b in build/bin/*_bench; do $$b; done

clean:
	rm -rf build build-asan build-fuzz

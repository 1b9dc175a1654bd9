# The two commands: `make run` and `make test`. Each one installs what is missing, configures
# and builds first. The build lives in build/ (build-asan/ and build-fuzz/ for the variants).

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_RUNS ?= 1000000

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

fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DTAMSEL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target archive_reader_fuzz
	mkdir -p build-fuzz/corpus
	build-fuzz/bin/archive_reader_fuzz --write-seeds build-fuzz/corpus
	build-fuzz/bin/archive_reader_fuzz -runs=$(FUZZ_RUNS) -max_len=4096 build-fuzz/corpus

bench: build
	for b in build/bin/*_bench; do $$b; done

clean:
	rm -rf build build-asan build-fuzz

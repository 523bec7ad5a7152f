# Thin wrapper over CMake.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SAN_BUILD ?= build-sanitize

.PHONY: all build run test test-plain test-sanitize test-fuzz bench format clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Starts the budget program on a data folder of its own.
run: build
	mkdir -p data
	cd data && ../$(BUILD)/pursekep

test: test-plain test-sanitize test-fuzz

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPURSEKEEP_SANITIZE=ON >/dev/null
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# A short run of every fuzz target (clang with libFuzzer; says "skipped" without them): the kept
# crashes replayed, the kept corpus, then FUZZ_SECONDS of new inputs each (see fuzz/run.sh).
FUZZ_BUILD ?= build-fuzz
test-fuzz:
	FUZZ_BUILD=$(CURDIR)/$(FUZZ_BUILD) JOBS=$(JOBS) bash fuzz/run.sh

# Performance figures against their targets, in Release builds of pursekep and of the
# benchmark's baseline program (see bench/run_bench.py).
BENCH_BUILD ?= build-bench
BENCH_RUNS ?= 15
bench:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target pursekep pursekep-export
	cmake -S bench -B $(BENCH_BUILD)/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BENCH_BUILD)/bench -j $(JOBS)
	python3 bench/run_bench.py --runs $(BENCH_RUNS) --pursekep $(BENCH_BUILD)/pursekep \
	  --baseline $(BENCH_BUILD)/bench/baseline --export $(BENCH_BUILD)/pursekep-export

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)

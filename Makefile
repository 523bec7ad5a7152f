# Thin wrapper over CMake.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SAN_BUILD ?= build-sanitize
PREFIX ?= /usr/local
# No "Entering directory" lines from the makes that CMake runs.
MAKEFLAGS += --no-print-directory

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)

.PHONY: all build programs run install uninstall package test test-plain test-sanitize \
  test-fuzz test-package fuzz-long bench bench-huge format clean

all: build

# The programs, their man pages and the guide's compressed companions (and the tests too once
# `make test` has turned them on in this build).
build:
	$(CONFIGURE) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The two programs only: a compiler, CMake and ncurses are all it needs.
programs:
	$(CONFIGURE) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target pursekep pursekep-convert

# Starts the budget program on a data folder of its own.
run: programs
	mkdir -p data
	cd data && ../$(BUILD)/pursekep

# PREFIX (default /usr/local) and DESTDIR as usual; `make uninstall` (with the same DESTDIR)
# removes what was put in place, from the list that the install wrote into
# $(BUILD)/install_manifest.txt (its paths are without DESTDIR).
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "make uninstall: nothing was installed from $(BUILD)"; exit 1; }
	@while IFS= read -r file || [ -n "$$file" ]; do \
	  if [ -e "$(DESTDIR)$$file" ]; then rm -f -- "$(DESTDIR)$$file" && echo "removed $(DESTDIR)$$file"; fi; \
	done <$(BUILD)/install_manifest.txt
	@docdir=$$(grep -m1 '/PURSEKEP.DOC$$' $(BUILD)/install_manifest.txt | xargs -r -d '\n' dirname); \
	  [ -z "$$docdir" ] || [ ! -d "$(DESTDIR)$$docdir" ] || rmdir --ignore-fail-on-non-empty -- "$(DESTDIR)$$docdir"
	@rm -f $(BUILD)/install_manifest.txt

# A Debian package for /usr, built apart from the test build with the distribution's hardening
# flags: ./pursekeep_VERSION_ARCH.deb (`sudo apt install ./pursekeep_*.deb`).
PACKAGE_BUILD ?= build-package
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags
package:
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
	  -DPURSEKEEP_TESTS=OFF \
	  "-DCMAKE_CXX_FLAGS=$$($(BUILDFLAGS) --get CPPFLAGS 2>/dev/null) $$($(BUILDFLAGS) --get CXXFLAGS 2>/dev/null || echo -O2) -fno-ident" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$$($(BUILDFLAGS) --get LDFLAGS 2>/dev/null)" >/dev/null
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	rm -f $(PACKAGE_BUILD)/pursekeep_*.deb
	cd $(PACKAGE_BUILD) && cpack -G DEB >/dev/null
	cp $(PACKAGE_BUILD)/pursekeep_*.deb .
	@ls pursekeep_*.deb

test: test-plain test-sanitize test-fuzz test-package

test-plain:
	$(CONFIGURE) -DPURSEKEEP_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPURSEKEEP_SANITIZE=ON -DPURSEKEEP_TESTS=ON >/dev/null
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# A run of every fuzz target (clang with libFuzzer; says "skipped" without them): the kept
# crashes replayed, the kept corpus, then new inputs for FUZZ_SECONDS in all (five minutes),
# shared among the targets and run JOBS at a time (see fuzz/run.sh). fuzz-long: an hour.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
test-fuzz:
	FUZZ_BUILD=$(CURDIR)/$(FUZZ_BUILD) JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) bash fuzz/run.sh

fuzz-long:
	FUZZ_BUILD=$(CURDIR)/$(FUZZ_BUILD) JOBS=$(JOBS) FUZZ_SECONDS=3600 bash fuzz/run.sh

# The package unpacked: its files in place, its fields, and both programs run from it.
test-package: package
	bash tests/package/check_deb.sh $(PACKAGE_BUILD)/pursekeep_*.deb

# Performance figures against their targets, in Release builds of pursekep and of the
# benchmark's baseline program (see bench/run_bench.py).
BENCH_BUILD ?= build-bench
BENCH_RUNS ?= 15
bench:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target pursekep pursekep-export pursekep-import
	cmake -S bench -B $(BENCH_BUILD)/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BENCH_BUILD)/bench -j $(JOBS)
	python3 bench/run_bench.py --runs $(BENCH_RUNS) --pursekep $(BENCH_BUILD)/pursekep \
	  --baseline $(BENCH_BUILD)/bench/baseline --peak-memory $(BENCH_BUILD)/bench/peak-memory \
	  --export $(BENCH_BUILD)/pursekep-export \
	  --import $(BENCH_BUILD)/pursekep-import

# How fast, and in how little memory, a 1 GiB file in place of each file is refused.
bench-huge:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target pursekep
	python3 bench/huge_files.py --pursekep $(BENCH_BUILD)/pursekep

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) $(BENCH_BUILD) pursekeep_*.deb

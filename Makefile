# The two commands of the README: `make run` (the demo) and `make test` (every test).
# Both install what is missing, then build.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# Warnings are errors under CI; locally they are warnings.
WERROR ?= $(if $(CI),ON,OFF)
JOBS ?= $(shell nproc)

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVOLANTIX_WERROR=$(WERROR)

.PHONY: all deps configure build build-sanitized test run package bench fuzz mutants format clean

# The whole suite runs twice: as built, and built with AddressSanitizer and UBSan, where any
# report fails the run. Leaks inside system libraries are suppressed, never our own.
SAN_DIR ?= build-asan
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

build-sanitized: deps
	@cmake -S . -B $(SAN_DIR) $(CMAKE_FLAGS) -DVOLANTIX_SANITIZE=ON >/dev/null
	@cmake --build $(SAN_DIR) -j $(JOBS)

test: build build-sanitized
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen $(CURDIR)/scripts/with-keyring \
		ctest --output-on-failure -j $(JOBS)
	@echo "== the same tests under AddressSanitizer and UBSan"
	@cd $(SAN_DIR) && $(SAN_ENV) QT_QPA_PLATFORM=offscreen $(CURDIR)/scripts/with-keyring \
		ctest --output-on-failure -j $(JOBS)

# The demo needs the program and the stand-in servers, not the tests.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target volantix volantix-sim
	@scripts/run-demo $(BUILD_DIR)

# The Debian package of the program alone, built in Release in its own folder:
# build-package/volantix_<version>_<arch>.deb, for `apt-get install ./build-package/volantix_*.deb`.
package: deps
	@cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLANTIX_BUILD_TESTS=OFF \
		-DVOLANTIX_BUILD_SIM=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build build-package -j $(JOBS) --target volantix
	@cd build-package && cpack -G DEB
	@ls build-package/volantix_*.deb

# Benchmarks build in Release in their own folder and print one summary table of ratios against
# their peers (also written as CSV under bench/results/).
bench:
	@scripts/install-deps bench
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLANTIX_BUILD_BENCH=ON \
		-DVOLANTIX_BUILD_TESTS=OFF -DVOLANTIX_BUILD_SIM=ON >/dev/null
	@cmake --build build-bench -j $(JOBS) --target bench_json bench_recalc bench_startup_window \
		bench_layout_window bench_bare_window bench_endtoend bench_mail bench_history
	@QT_QPA_PLATFORM=offscreen scripts/with-keyring python3 bench/run_bench.py build-bench

# Every reader of outside input under libFuzzer with AddressSanitizer and UBSan, FUZZ_SECONDS each.
# Inputs that break a harness land in fuzz/regressions/<harness>/, which tst_fuzzregressions replays.
FUZZ_SECONDS ?= 60
FUZZ_HARNESSES = readjson flightlist manifest cdbrows personnelline agencyline numerictext textfiles \
	archiverecord keptanswer
FUZZ_FLAGS = -fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer \
	-fno-sanitize-recover=undefined

fuzz:
	@scripts/install-deps fuzz
	@command -v clang++-14 >/dev/null || { echo "make fuzz needs clang-14 and libclang-rt-14-dev"; exit 1; }
	@CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVOLANTIX_BUILD_FUZZ=ON -DVOLANTIX_BUILD_TESTS=OFF -DVOLANTIX_BUILD_SIM=OFF \
		-DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers
	@failed=""; for h in $(FUZZ_HARNESSES); do \
		mkdir -p build-fuzz/corpus/$$h fuzz/regressions/$$h; \
		echo "== fuzz_$$h for $(FUZZ_SECONDS) s"; \
		build-fuzz/fuzz/fuzz_$$h -max_total_time=$(FUZZ_SECONDS) -timeout=5 -rss_limit_mb=2048 \
			-print_final_stats=1 -artifact_prefix=fuzz/regressions/$$h/ \
			build-fuzz/corpus/$$h fuzz/corpus/$$h 2>build-fuzz/fuzz_$$h.log \
			|| failed="$$failed $$h"; \
		grep -E "stat::number_of_executed_units|ERROR|SUMMARY" build-fuzz/fuzz_$$h.log || true; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: broken:$$failed (inputs kept in fuzz/regressions/)"; exit 1; fi

# Breaks the program on purpose, once per entry of tests/mutants.txt, in a copy of the tree
# (build-mutants/), and fails when a named test does not notice. Not part of `make test`; run it
# before landing a change that moves rules.
mutants: deps
	@scripts/mutants

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)

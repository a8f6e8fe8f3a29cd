# The two commands of the README: `make run` (the demo) and `make test` (every test).
# Both install what is missing, then build.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# Warnings are errors under CI; locally they are warnings.
WERROR ?= $(if $(CI),ON,OFF)
JOBS ?= $(shell nproc)

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVOLANTIX_WERROR=$(WERROR)

.PHONY: all deps configure build test run bench format clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen $(CURDIR)/scripts/with-keyring \
		ctest --output-on-failure -j $(JOBS)

run: build
	@scripts/run-demo $(BUILD_DIR)

# Benchmarks build in Release in their own folder and print ratios against their peers.
bench:
	@scripts/install-deps bench
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLANTIX_BUILD_BENCH=ON \
		-DVOLANTIX_BUILD_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS) --target bench_json
	@build-bench/bench/json/bench_json

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)

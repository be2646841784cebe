# Zephrak: the whole set-up is `make play` (build and run) or `make test` (build and test).
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build play test bench balance asan fuzz format clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@scripts/bench $(BUILD)

# The balance lab: every battle of GRID played headless by the autopilot (GNU parallel, a
# worker per core), collected into $(BUILD)/balance/battles.csv and analysed into
# bench/BALANCE.md and its charts. tools/balance/README.md tells how to spread a grid over
# several machines.
GRID ?= tools/balance/grids/default.txt
balance: build
	JOBS=$(JOBS) tools/balance/balance $(BUILD)/host/desktop/zephrak $(GRID) $(BUILD)/balance bench

# The tests again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer; a
# finding ends its test. Stack frames used after their return and globals read before they
# are made are looked for too.
ASAN_CHECKS ?= detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DZEPHRAK_SANITIZE=ON -DZEPHRAK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=$(ASAN_CHECKS) UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# libFuzzer targets (clang) for the readers of untrusted input, FUZZ_SECONDS each.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DZEPHRAK_FUZZ=ON -DZEPHRAK_BENCH=OFF \
		-DZEPHRAK_FUZZ_SECONDS=$(FUZZ_SECONDS) $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) --target fuzz_data fuzz_engine fuzz_host

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

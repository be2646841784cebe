# Zephrak: the whole set-up is `make play` (build and run) or `make test` (build and test).
# BUILD names the build directory and CMAKE_ARGS its configuration, for every target:
#   make test BUILD=build-release CMAKE_ARGS=-DCMAKE_BUILD_TYPE=Release
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
# More ctest arguments for `make test` and `make asan`, as in CTEST_ARGS='-LE source'.
CTEST_ARGS ?=

# Every tracked C++ file, which `make format` formats and `make check-format` checks.
CXX_FILES = git ls-files '*.h' '*.cpp' '*.cc'

.PHONY: all deps configure build play test bench balance asan fuzz format check-format clean FORCE

all: build

deps:
	@scripts/install-deps

# A build directory keeps the CMAKE_ARGS it was configured with in this file. The file is
# rewritten only when they change, and then the directory is configured afresh: a new cache,
# so an option dropped from CMAKE_ARGS is dropped from the build too.
$(BUILD)/cmake-args: FORCE
	@mkdir -p $(BUILD)
	@printf '%s\n' '$(CMAKE_ARGS)' | cmp -s - $@ || printf '%s\n' '$(CMAKE_ARGS)' > $@

$(BUILD)/build.ninja: $(BUILD)/cmake-args | deps
	cmake --fresh -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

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
ASAN_ARGS   = -DZEPHRAK_SANITIZE=ON -DZEPHRAK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_CHECKS ?= detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
asan: deps
	@$(MAKE) --no-print-directory build BUILD=$(ASAN_BUILD) CMAKE_ARGS='$(ASAN_ARGS) $(CMAKE_ARGS)'
	ASAN_OPTIONS=$(ASAN_CHECKS) UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# libFuzzer targets (clang) for the readers of untrusted input, FUZZ_SECONDS each.
FUZZ_SECONDS ?= 60
FUZZ_ARGS     = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZEPHRAK_FUZZ=ON \
	-DZEPHRAK_BENCH=OFF -DZEPHRAK_FUZZ_SECONDS=$(FUZZ_SECONDS)
fuzz: deps
	@$(MAKE) --no-print-directory configure BUILD=$(FUZZ_BUILD) CMAKE_ARGS='$(FUZZ_ARGS) $(CMAKE_ARGS)'
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_data fuzz_engine fuzz_host

format:
	@$(CXX_FILES) | xargs clang-format -i

# Fails, naming each file and line, when a tracked file is not as clang-format would write it.
check-format: deps
	@$(CXX_FILES) | xargs clang-format --dry-run -Werror

# The build directories of this Makefile and of .ci/run.
clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-release build-clang

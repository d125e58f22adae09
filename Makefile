# The two everyday commands: `make run` starts the program, `make test` runs every test.
JOBS ?= 2
# The developer's build: Debug, warnings are errors; `make test` runs its tests.
BUILD ?= build
# The program `make run` starts: optimized with debug info, the program alone.
RUN_BUILD ?= build-run
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release

# ctest prints one line per test when it is not on a terminal; on a terminal
# one line, cut to the terminal's width, shows the progress. Failures are
# listed with their output.
CTEST = ctest --output-on-failure --progress -j $(JOBS)
# The builds' own make need not announce every directory it enters.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test release-test asan-test fuzz bench clean

all: build

deps:
	@scripts/deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug -DFINORAMA_WERROR=ON

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run:
	@JOBS=$(JOBS) scripts/run.sh $(RUN_BUILD)

test: configure
	cmake --build $(BUILD) -j $(JOBS) --target finorama_tests
	$(CTEST) --test-dir $(BUILD)

# The build a user or packager makes, with the tests; CI also makes warnings errors here.
# A unity build, as make run's is, so that CI fails on a source that breaks one.
$(RELEASE_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DFINORAMA_BENCH=OFF -DFINORAMA_UNITY=ON $(RELEASE_FLAGS)

release-test: $(RELEASE_BUILD)/CMakeCache.txt
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target finorama finorama_tests
	$(CTEST) --test-dir $(RELEASE_BUILD)

$(ASAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFINORAMA_SANITIZE=ON -DFINORAMA_WERROR=ON

asan-test: $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target finorama_tests
	$(CTEST) --test-dir $(ASAN_BUILD)

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target finorama_bench
	$(BUILD)/bench/finorama_bench

fuzz:
	@scripts/fuzz.sh

clean:
	rm -rf $(BUILD) $(RUN_BUILD) $(RELEASE_BUILD) $(ASAN_BUILD) build-fuzz

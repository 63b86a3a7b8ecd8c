# Everyday commands. The CMake presets hold the real configuration.
PRESET ?= default

.PHONY: all build test test-asan test-tsan bench run lint fuzz clean

all: build

build:
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

test: build
	ctest --preset $(PRESET)

test-asan:
	$(MAKE) test PRESET=asan

bench: build
	./build/$(PRESET)/bench/quizrun_bench

# The content checker on the game's assets.
lint: build
	./build/$(PRESET)/quizrun lint --assets assets

# The headless game, steered over stdin by the automation driver.
run: build
	./build/$(PRESET)/quizrun --headless --driver

# Fuzz targets under libFuzzer (clang, address and undefined-behaviour sanitizers), each for SECONDS
# seconds, from the seeds in tests/fuzz/corpus/. `make fuzz SECONDS=600`.
SECONDS ?= 60
fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz
	scripts/fuzz $(SECONDS)

clean:
	rm -rf build

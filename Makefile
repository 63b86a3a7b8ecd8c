# Everyday commands. The CMake presets hold the real configuration.
PRESET ?= default

.PHONY: all build test test-asan test-tsan bench run lint clean

all: build

build:
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

test: build
	ctest --preset $(PRESET)

test-asan:
	$(MAKE) test PRESET=asan

test-tsan:
	$(MAKE) test PRESET=tsan

bench: build
	./build/$(PRESET)/bench/quizrun_bench

# The content checker on the game's assets.
lint: build
	./build/$(PRESET)/quizrun lint --assets assets

# The headless game, steered over stdin by the automation driver.
run: build
	./build/$(PRESET)/quizrun --headless --driver

clean:
	rm -rf build

# Everyday commands. The CMake presets hold the real configuration.
PRESET ?= default

.PHONY: all deps build test test-asan test-tsan bench run play web web-report lint soak kill-test power-loss fuzz clean

all: build

# What a fresh machine lacks (Debian packages); quick when everything is there.
deps:
	scripts/deps

build:
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

test: deps
	$(MAKE) build
	ctest --preset $(PRESET)

test-asan:
	$(MAKE) test PRESET=asan

test-tsan:
	$(MAKE) test PRESET=tsan

# The headless benchmarks, then the GL submission in a window held to OpenGL ES 2.0 (as in a browser):
# on the display there is, else under xvfb-run, else it says it is not measured.
GL_BENCH = env MESA_GLES_VERSION_OVERRIDE=2.0 ./build/$(PRESET)/bench/quizrun_gl_bench
bench: build
	./build/$(PRESET)/bench/quizrun_bench
	@if [ -n "$$DISPLAY" ]; then $(GL_BENCH); \
	elif command -v xvfb-run >/dev/null; then xvfb-run -a -s "-screen 0 1280x1024x24" $(GL_BENCH); \
	else echo "bench: no display and no xvfb-run; the GL submission is not measured"; fi

# The content checker on the game's assets.
lint: build
	./build/$(PRESET)/quizrun lint --assets assets

# The bot playing level after level in one process, its books checked after every level; and the bot
# killed at random moments and restarted on the same data folder. Without SEED, a random seed (printed).
LEVELS ?= 2000
KILLS ?= 1000
SEED ?=
soak: build
	python3 tests/e2e/soak.py ./build/$(PRESET)/quizrun --levels $(LEVELS) $(if $(SEED),--seed $(SEED))

kill-test: build
	python3 tests/e2e/kill_test.py ./build/$(PRESET)/quizrun --kills $(KILLS) $(if $(SEED),--seed $(SEED))

# Power cuts under the preference store (a test VFS drops or tears what was written since the last sync);
# the store reopened must hold a state the game committed.
CUTS ?= 5000
power-loss: build
	QUIZRUN_POWER_CUTS=$(CUTS) $(if $(SEED),QUIZRUN_POWER_SEED=$(SEED)) \
	  ./build/$(PRESET)/tests/quizrun_tests --gtest_filter='PrefStorePowerLoss.*'

# The game in a window; on a machine without a display, the web build served on 127.0.0.1.
play: deps
	$(MAKE) build
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then ./build/$(PRESET)/quizrun; \
	else echo "play: no display here; serving the web build instead"; $(MAKE) web && scripts/serve-web; fi

# The game for the browser, in build/web/site/ (scripts/serve-web serves it). The native program lists
# the texts that the web font must hold, so it is built first.
web: deps
	cmake --preset default
	cmake --build --preset default --target quizrun
	cmake --preset web
	cmake --build --preset web
	@echo "web: the site is in $(CURDIR)/build/web/site/ (scripts/serve-web serves it on 127.0.0.1)"

# The web build's figures: each file's bytes raw and compressed, and the time to the first menu frame
# in headless Chromium (median of five loads).
web-report: web
	scripts/web-report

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

# HeroCity: `make play` and `make test` install what is missing, build, then play or test.
# `make install PREFIX=DIR` puts the game in DIR/bin and its assets in DIR/share/herocity; the
# installed tree may be moved anywhere afterwards.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: deps configure build play test install bench fuzz torture soak sanitize clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/app/herocity $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The kill test: KILLS kills of the game during play and saves, then the table of what they did.
KILLS ?= 300
torture: build
	@$(BUILD)/tools/save_torture --game $(BUILD)/app/herocity --work $(BUILD)/torture --kills $(KILLS)

# MINUTES of headless play with memory and open descriptors sampled every 10 s.
MINUTES ?= 20
soak: build
	@$(BUILD)/tools/soak --game $(BUILD)/app/herocity --work $(BUILD)/soak --minutes $(MINUTES)

# Every test and automation script on an AddressSanitizer and UndefinedBehaviorSanitizer build
# (build-sanitize).
sanitize: deps
	@JOBS=$(JOBS) scripts/run-sanitize

FUZZ_SECONDS ?= 60
fuzz: deps
	@scripts/run-fuzz --seconds $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	@rm -rf $(BUILD)

# Front door over CMake presets. `make play` builds and starts the game; `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD_DEPS = cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libncurses-dev libjpeg62-turbo-dev libsqlite3-dev libssl-dev libcpp-httplib-dev pkgconf tmux
FUZZ_DEPS = clang libclang-rt-14-dev

.PHONY: deps build play test check-content bench fuzz clean

deps:
	@scripts/setup-deps $(BUILD_DEPS)

# Only what playing needs: the game and its save-file tool.
build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target brindlefox savefile

play: build
	@build/release/bin/brindlefox $(ARGS)

test: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	@ctest --preset debug -j $(JOBS)
	@build/debug/bin/brindlefox --check-content content

check-content: build
	@build/release/bin/brindlefox --check-content content

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bin/bench_*; do $$b; done

fuzz: deps
	@scripts/setup-deps $(FUZZ_DEPS)
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_nrbf fuzz_missions fuzz_json
	@# Each target runs FUZZ_SECONDS (60 unless given) on inputs up to a few hundred KB, seeded with the
	@# fixtures and files built to blow up memory; no input may allocate 64 MB at once, and a small sanitizer
	@# quarantine keeps the RSS cap about the reader's memory.
	@for t in "nrbf tests/fixtures/nrbf fuzz/seeds/nrbf" "missions tests/fixtures/nrbf fuzz/seeds/nrbf" \
		"json tests/fixtures/content fuzz/seeds/json"; do \
		set -- $$t; name=$$1; shift; mkdir -p build/fuzz/$$name-corpus; echo "fuzz_$$name: $${FUZZ_SECONDS:-60} s"; \
		ASAN_OPTIONS=quarantine_size_mb=32 build/fuzz/bin/fuzz_$$name -max_total_time=$${FUZZ_SECONDS:-60} \
			-max_len=393216 -malloc_limit_mb=64 -rss_limit_mb=512 build/fuzz/$$name-corpus "$$@" || exit 1; \
	done

clean:
	@rm -rf build

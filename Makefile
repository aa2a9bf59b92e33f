# The two commands of the README: `make demo` and `make test`.
BUILD ?= build
SANITIZE ?= OFF
BENCH ?= ON
JOBS ?= $(shell nproc)
BUILD_TYPE ?= Debug

.PHONY: demo test build deps configure bench clean

demo: build
	$(BUILD)/bin/vork run examples/DEMO.vork

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVORK_SANITIZE=$(SANITIZE) -DVORK_BENCH=$(BENCH)

deps:
	@tools/install-deps

# Benchmarks are measured on an optimised build of their own.
bench:
	$(MAKE) build BUILD=build-release BUILD_TYPE=Release
	@for b in build-release/bin/bench_*; do $$b; done

clean:
	rm -rf build build-*

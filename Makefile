# The two commands of the README: `make demo` and `make test`.
BUILD ?= build
SANITIZE ?= OFF
BENCH ?= ON
JOBS ?= $(shell nproc)
BUILD_TYPE ?= Debug

.PHONY: demo test build deps configure bench clean

# On a terminal the demo opens the editor on the demo project; elsewhere (CI, a
# pipe) it runs the scripted tour in a scratch folder, so it never waits for keys
# nobody types and leaves no files behind.
demo: build
	@if [ -t 0 ] && [ -t 1 ]; then \
	  $(BUILD)/bin/vork edit --startup examples/STARTUP.vork examples/ORDERS.PRG examples/REPORT.PRG; \
	else \
	  echo "make demo: no terminal here, so the scripted tour runs instead of the editor"; \
	  tour=$$(mktemp -d) && (cd "$$tour" && "$(CURDIR)/$(BUILD)/bin/vork" run "$(CURDIR)/examples/DEMO.vork"); \
	  status=$$?; rm -rf "$$tour"; exit $$status; \
	fi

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
	$(MAKE) configure BUILD=build-release BUILD_TYPE=Release
	cmake --build build-release -j $(JOBS) --target benchmarks
	@for b in build-release/bin/bench_*; do $$b; done

clean:
	rm -rf build build-*

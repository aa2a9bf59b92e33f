# The two commands of the README: `make demo` and `make test`.
BUILD ?= build
SANITIZE ?= OFF
BENCH ?= ON
JOBS ?= $(shell nproc)
BUILD_TYPE ?= Debug
WERROR ?= OFF
# The optimised build: the vork users run (make demo) and the benchmarks.
RELEASE_BUILD ?= build-release

.PHONY: demo release test build deps configure bench vscode clean

# On a terminal the demo opens the editor on the demo project; elsewhere (CI, a
# pipe) it runs the scripted tour in a scratch folder, so it never waits for keys
# nobody types and leaves no files behind.
demo: release
	@if [ -t 0 ] && [ -t 1 ]; then \
	  $(RELEASE_BUILD)/bin/vork edit --startup examples/STARTUP.vork examples/ORDERS.PRG examples/REPORT.PRG; \
	else \
	  echo "make demo: no terminal here, so the scripted tour runs instead of the editor"; \
	  tour=$$(mktemp -d) && (cd "$$tour" && "$(CURDIR)/$(RELEASE_BUILD)/bin/vork" run "$(CURDIR)/examples/DEMO.vork"); \
	  status=$$?; rm -rf "$$tour"; exit $$status; \
	fi

# vork and its two deliverables, optimised.
release:
	$(MAKE) configure BUILD=$(RELEASE_BUILD) BUILD_TYPE=Release
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target vork

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVORK_SANITIZE=$(SANITIZE) -DVORK_BENCH=$(BENCH) \
	  -DVORK_WERROR=$(WERROR)

deps:
	@tools/install-deps

# Benchmarks are measured on the optimised build.
bench:
	$(MAKE) configure BUILD=$(RELEASE_BUILD) BUILD_TYPE=Release
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target benchmarks
	@for b in $(RELEASE_BUILD)/bin/bench_*; do $$b; done

# The VS Code extension's platform packages in build-vscode/, each carrying its
# own vork and deliverables, then their contents checked.
vscode: release
	editors/vscode/package.sh build-vscode $(RELEASE_BUILD)/bin
	editors/vscode/check-packages.sh build-vscode

clean:
	rm -rf build build-*

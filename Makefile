# The two commands of the README: `make demo` and `make test`.
BUILD ?= build
SANITIZE ?= OFF
BENCH ?= ON
JOBS ?= $(shell nproc)
BUILD_TYPE ?= Debug
WERROR ?= OFF
# The optimised build: the vork users run (make demo) and the benchmarks.
RELEASE_BUILD ?= build-release
# The Windows build, cross-compiled with MinGW-w64 and tested under Wine.
WINDOWS_BUILD ?= build-windows

.PHONY: demo release test build deps configure bench vscode clean windows test-windows dist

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

# vork.exe and the two deliverables as DLLs, optimised, in $(WINDOWS_BUILD)/bin/.
windows: deps
	tools/windows-editorconfig $(CURDIR)/$(WINDOWS_BUILD)-deps
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DVORK_BENCH=OFF -DVORK_WERROR=$(WERROR) -DVORK_EDITORCONFIG_PREFIX=$(CURDIR)/$(WINDOWS_BUILD)-deps \
	  $(WINDOWS_CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Windows build's tests under Wine, in a Wine prefix made for the run; its
# output is compared with the Linux build's vork.
test-windows: build
	$(MAKE) windows WINDOWS_CMAKE_FLAGS=-DVORK_LINUX_VORK=$(CURDIR)/$(BUILD)/bin/vork
	tools/wine-session ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

# The release archives in build-dist/: vorkdemo-VERSION-linux-x64.tar.gz and
# vorkdemo-VERSION-win64.zip.
dist: release windows
	tools/make-dist build-dist $(RELEASE_BUILD)/bin $(WINDOWS_BUILD)/bin

deps:
	@tools/install-deps

# Benchmarks are measured on the optimised build.
bench:
	$(MAKE) configure BUILD=$(RELEASE_BUILD) BUILD_TYPE=Release
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target benchmarks
	@for b in $(RELEASE_BUILD)/bin/bench_*; do $$b; done

# The VS Code extension's platform packages in build-vscode/, each carrying its
# own vork and deliverables, then their contents checked.
vscode: release windows
	editors/vscode/package.sh build-vscode $(RELEASE_BUILD)/bin $(WINDOWS_BUILD)/bin
	editors/vscode/check-packages.sh build-vscode

clean:
	rm -rf build build-*

# Thin driver around CMake: every target configures what it needs first.
BUILD      ?= build
CMAKE      ?= cmake
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

NORMALE    := $(BUILD)/normale
SANITIZER  := $(BUILD)/sanitizer

.PHONY: all test run package configure configure-sanitizer clean

all: configure
	$(CMAKE) --build $(NORMALE) -j $(JOBS)

configure:
	$(CMAKE) -S . -B $(NORMALE) -DCMAKE_BUILD_TYPE=Release

configure-sanitizer:
	$(CMAKE) -S . -B $(SANITIZER) -DCMAKE_BUILD_TYPE=Debug -DSCACCHI_SANITIZER=ON

# The whole suite twice: an optimised build, then one under AddressSanitizer
# and UndefinedBehaviorSanitizer that stops at the first report.
test: all configure-sanitizer
	cd $(NORMALE) && ctest --output-on-failure -j $(JOBS)
	$(CMAKE) --build $(SANITIZER) -j $(JOBS)
	cd $(SANITIZER) && ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

run: all
	$(NORMALE)/gendebug/gendebug

# A Debian package of the four programs and their manual pages.
package: all
	cd $(NORMALE) && cpack -G DEB

clean:
	rm -rf $(BUILD)

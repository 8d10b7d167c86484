# Thin driver around CMake: every target configures what it needs first.
BUILD      ?= build
CMAKE      ?= cmake
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

NORMALE    := $(BUILD)/normale
SANITIZER  := $(BUILD)/sanitizer
FUZZ       := $(BUILD)/fuzz
PACCHETTO  := $(BUILD)/pacchetto
WEB        := $(BUILD)/web
EMSCRIPTEN := $(BUILD)/emscripten
PORTA_WEB  ?= 8000
# Debian's python3, which has Debian's python3-selenium, before any other.
PYTHON     ?= $(shell test -x /usr/bin/python3 && echo /usr/bin/python3 || echo python3)

# Debian's emscripten runs its JavaScript optimiser on node, which finds
# Debian's node-acorn only here.
EMSCRIPTEN_AMBIENTE := NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}

FUZZ_SECONDI ?= 60
# make test's runs of each harness, the seeds included: fuzz_opzioni and
# fuzz_perft take some eight times as many inputs a second as the key streams.
FUZZ_CORSE         ?= 60000
FUZZ_CORSE_VELOCI  ?= 400000
FUZZERS      := fuzz_gendebug fuzz_gendebug_b fuzz_stepper fuzz_opzioni fuzz_perft
SOAK_TASTI   ?= 1000000
SOAK         := soak_gendebug soak_gendebug_b soak_stepper

# Warnings are errors in make test (and so in CI), which hands this to every
# build it configures; a plain make, make package or an install leaves the
# compiler's new warnings as warnings.
AVVISI     ?=

.PHONY: all test run package lintian fuzz soak lint bench configure configure-sanitizer clean web serve-web \
  pagina-per-le-prove lint-per-le-prove lint-js bench-web

all: configure
	$(CMAKE) --build $(NORMALE) -j $(JOBS)

configure:
	$(CMAKE) -S . -B $(NORMALE) -DCMAKE_BUILD_TYPE=Release -DSCACCHI_PAGINA=$(abspath $(WEB)) $(AVVISI)

configure-sanitizer:
	$(CMAKE) -S . -B $(SANITIZER) -DCMAKE_BUILD_TYPE=Debug -DSCACCHI_SANITIZER=ON $(AVVISI)

# The whole suite twice: an optimised build, then one under AddressSanitizer
# and UndefinedBehaviorSanitizer that stops at the first report; then a fixed
# run of every fuzzer, and the static analysis.
test: export AVVISI := -DSCACCHI_WERROR=ON
test: all configure-sanitizer pagina-per-le-prove
	cd $(NORMALE) && ctest --output-on-failure -j $(JOBS)
	@$(PYTHON) tests/web/pagina_test.py --requisiti --pagina $(WEB) --schermate tests/web/schermate
	$(CMAKE) --build $(SANITIZER) -j $(JOBS)
	cd $(SANITIZER) && ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	$(MAKE) fuzz-per-le-prove
	@$(MAKE) --no-print-directory lint-per-le-prove

# The page the browser tests load: built when emscripten is there, and always
# in CI, where the browser tests must run.
pagina-per-le-prove:
	@if command -v emcmake >/dev/null 2>&1 || [ -n "$${CI:-}" ]; then $(MAKE) web; \
	else echo "make test: emscripten is not installed, so the page is not built"; fi

# make lint when clang-tidy and cppcheck are both installed; without them it
# says so and goes on, except in CI (which .ci/run has given both), where a
# lint that cannot run is a failure.
lint-per-le-prove:
	@mancano=""; \
	for t in clang-tidy cppcheck; do command -v $$t >/dev/null 2>&1 || mancano="$$mancano $$t"; done; \
	if [ -z "$$mancano" ]; then $(MAKE) --no-print-directory lint; \
	elif [ -n "$${CI:-}" ]; then echo "make test: make lint must run in CI, not installed:$$mancano" >&2; exit 1; \
	else echo "make test: make lint skipped, not installed:$$mancano"; fi

# The four programs, not the tests, so that every line of the README's
# "Starting the programs" works right after it.
run: configure
	$(CMAKE) --build $(NORMALE) -j $(JOBS) --target gendebug gendebug-b stepper perft
	$(NORMALE)/gendebug/gendebug

# The three programs as WebAssembly, with the page that runs them, in
# $(WEB): everything the page needs is in that folder.  Beside it, in
# $(WEB)-prova, what only the browser tests use.  Debian's emscripten is
# installed when there is none.
web:
	command -v emcmake >/dev/null 2>&1 || tools/installa.sh emscripten node-acorn
	$(EMSCRIPTEN_AMBIENTE) emcmake $(CMAKE) -S . -B $(EMSCRIPTEN) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DSCACCHI_TEST=OFF -DSCACCHI_WEB_USCITA=$(abspath $(WEB)) $(AVVISI)
	$(EMSCRIPTEN_AMBIENTE) $(CMAKE) --build $(EMSCRIPTEN) -j $(JOBS) --target pagina pagina_prova

# The page on this machine only, at http://127.0.0.1:$(PORTA_WEB)/.
serve-web: web
	cd $(WEB) && $(PYTHON) -m http.server --bind 127.0.0.1 $(PORTA_WEB)

# The page's speed in headless chromium: the first screen, a key's update
# after 10,000 keys, a step back after 1,000, the replay of a long address and
# perft's divide at depth 6 over every core, printed and held to their aims.
# make test's browser tests check the same paths for what they give, not for
# their time.
bench-web: all web
	$(PYTHON) tests/web/pagina_test.py --pagina $(WEB) --schermate tests/web/schermate Tempi
	$(PYTHON) tests/web/perft_test.py --pagina $(WEB) --perft $(NORMALE)/perft/perft \
	  --difettoso $(NORMALE)/tests/perft/difettoso Tempi

# The generator's speed: Google Benchmark of whole generations and of perft 5.
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench: configure
	$(CMAKE) --build $(NORMALE) -j $(JOBS) --target perft_bench
	$(NORMALE)/perft/bench/perft_bench $(BENCH_ARGS)

# A Debian package of the four programs and their manual pages.
# Its own build without the tests, so that it needs no GoogleTest.
# The compiler and linker flags are Debian's own, with every hardening
# feature (fortify, stack protector, relro, bind-now; PIE is the compiler's
# default).
FLAGS_DEB = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package:
	$(CMAKE) -S . -B $(PACCHETTO) -DCMAKE_BUILD_TYPE=Release -DSCACCHI_TEST=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(FLAGS_DEB) CPPFLAGS) $$($(FLAGS_DEB) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(FLAGS_DEB) LDFLAGS)"
	$(CMAKE) --build $(PACCHETTO) -j $(JOBS)
	cd $(PACCHETTO) && cpack -G DEB

# The package checked by Debian's lintian: no error and no warning (apt-get
# install lintian; it is not part of make test).
lintian: package
	lintian --fail-on error,warning $(PACCHETTO)/*.deb

# The libFuzzer harnesses, under ASan and UBSan, in an optimised build: speed
# is what lets a run reach deep into the rules.  -O3 as the release build,
# with the debugging information a report's lines need: the stepper's
# harness ran a tenth faster than at -O2.
fuzzers:
	$(CMAKE) -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O3 -g -DNDEBUG" -DSCACCHI_SANITIZER=ON -DSCACCHI_FUZZ=ON $(AVVISI)
	$(CMAKE) --build $(FUZZ) -j $(JOBS) --target fuzzers

# Each harness searching for FUZZ_SECONDI seconds from the seeds and what
# earlier runs found.  The harnesses run side by side, JOBS at a time so that
# each keeps a whole processor for its time; each one's output is shown whole
# when it ends, and make fails when any of them does.
fuzz: fuzzers
	$(MAKE) --no-print-directory --output-sync=target -j $(JOBS) $(addprefix corsa-,$(FUZZERS))

# make test's fuzzing decides the same way every time: each harness runs the
# committed seeds, then inputs from a fixed random seed up to a fixed number
# of runs, and keeps nothing it found.  Side by side, as make fuzz.
fuzz-per-le-prove: fuzzers
	$(MAKE) --no-print-directory --output-sync=target -j $(JOBS) $(addprefix prova-,$(FUZZERS))

.PHONY: fuzzers fuzz-per-le-prove $(addprefix corsa-,$(FUZZERS)) $(addprefix prova-,$(FUZZERS))
$(addprefix corsa-,$(FUZZERS)): corsa-%:
	tests/fuzz/esegui.sh $(FUZZ) $* $(FUZZ_SECONDI)
$(addprefix prova-,$(FUZZERS)): prova-%:
	tests/fuzz/esegui.sh --corse $(if $(filter fuzz_opzioni fuzz_perft,$*),$(FUZZ_CORSE_VELOCI),$(FUZZ_CORSE)) $(FUZZ) $*

# SOAK_TASTI random keys into each program, under ASan and UBSan.
soak: configure-sanitizer
	$(CMAKE) --build $(SANITIZER) -j $(JOBS) --target $(SOAK)
	for s in $(SOAK); do $(SANITIZER)/tests/fuzz/$$s $(SOAK_TASTI) || exit 1; done

# Static analysis: clang-tidy (checks in .clang-tidy) and cppcheck; both
# must report nothing.  The fuzz harnesses are only in the fuzzing build.
# clang-tidy takes one file per run, JOBS runs at a time, and skips a file
# that passed and whose headers, flags and checks have not changed since
# (tools/analisi_statica.py); it fails when any run does.
lint: all
	git ls-files '*.cpp' | grep -v '^tests/fuzz/fuzz_' | $(PYTHON) tools/analisi_statica.py $(NORMALE) $(JOBS)
	cppcheck --library=googletest --enable=warning,performance,portability --std=c++20 \
	  --language=c++ -I. --quiet --inline-suppr --error-exitcode=1 errori descrittori console fen gendebug stepper perft \
	  opzioni stati tests
	@$(MAKE) --no-print-directory lint-js

# ESLint over the page's JavaScript (eslint.config.mjs), the version pinned in
# package-lock.json and installed by npm ci; without node and npm it says so
# and goes on, except in CI, where a lint that cannot run is a failure.
lint-js:
	@if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then \
	  $(MAKE) -s --no-print-directory node_modules/.package-lock.json && npx --no-install eslint; \
	elif [ -n "$${CI:-}" ]; then echo "make lint: ESLint must run in CI, not installed: nodejs npm" >&2; exit 1; \
	else echo "make lint: ESLint skipped, not installed: nodejs npm"; fi

node_modules/.package-lock.json: package.json package-lock.json
	npm ci --no-audit --no-fund

clean:
	rm -rf $(BUILD)

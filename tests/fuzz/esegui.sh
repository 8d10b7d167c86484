#!/bin/sh
# Runs one libFuzzer harness on the committed seeds, with its dictionary when
# it has one, in one of two ways:
#   esegui.sh BUILD_DIR HARNESS SECONDS
#     an open-ended search for SECONDS seconds; the inputs it finds are kept
#     in BUILD_DIR/corpus/HARNESS and are where the next run starts.
#   esegui.sh --corse RUNS BUILD_DIR HARNESS
#     RUNS inputs in all, the seeds first, from a fixed random seed, into a
#     corpus thrown away at the end: the same inputs, so the same verdict,
#     every time.
# An input that fails is left as BUILD_DIR/crash-* (or timeout-, oom-).
set -eu
corse=
if [ "$1" = --corse ]; then corse=$2; shift 2; fi
build=$(cd "$1" && pwd) harness=$2
programma=$(echo "$harness" | sed -e 's/^fuzz_//' -e 's/_b$//')
semi=$(cd "$(dirname "$0")" && pwd)/corpus/$programma
dizionario=$(cd "$(dirname "$0")" && pwd)/$programma.dict
comuni="-print_final_stats=1 -timeout=10"
# A key stream longer than a few whole games only plays the same rules again,
# and costs its length at every run: the longest seed game is 154 bytes.
[ "$programma" = perft ] || comuni="$comuni -max_len=256"
# AddressSanitizer holds freed memory back to catch a later use of it (its
# quarantine, 256 MB unless told), and a harness's memory grows to some
# 450 MB as that fills and then stays there.  One input frees a few
# kilobytes: 16 MB still hold thousands of inputs' worth, for some 75 MB in
# all.  An ASAN_OPTIONS given has the last word.
ASAN_OPTIONS="quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export ASAN_OPTIONS

if [ -z "$corse" ]; then
  secondi=$3
  nuovi=$build/corpus/$harness
  mkdir -p "$nuovi"
  set -- -artifact_prefix="$build/" -max_total_time="$secondi" -rss_limit_mb=4096
  [ -f "$dizionario" ] && set -- "$@" -dict="$dizionario"
  # shellcheck disable=SC2086 # the common options are words on purpose
  exec "$build/tests/fuzz/$harness" $comuni "$@" "$nuovi" "$semi"
fi

# The same run twice takes the same inputs only when every address is the
# same: libFuzzer takes values for its mutations from the comparisons the
# code makes, pointers and return addresses among them.  So no address space
# randomisation, and a process whose stack holds the same bytes wherever the
# tree is: run from a scratch folder in the build, everything named from
# there, in an environment of its own.  libFuzzer writes what it finds into
# its first corpus folder, and by default reads that folder again every
# second, which would tie the runs to the clock: not read again, and thrown
# away with the scratch folder.  Nor is an input that allocates more than it
# frees run a second time to look for a leak: the count takes in now and
# then an allocation or a free of libFuzzer's thread that watches the
# memory, at moments of the clock's choosing, and each such second run moves
# every run after it.  LeakSanitizer still looks for leaks when the run ends,
# and fails it on one.
prova=$build/prova-$harness
rm -rf "$prova"
mkdir -p "$prova/nuovi"
trap 'rm -rf "$prova"' EXIT HUP INT TERM
cp -R "$semi" "$prova/semi"
set -- -artifact_prefix=../ -seed=1 -runs="$corse" -reload=0 -rss_limit_mb=4096 -detect_leaks=0
if [ -f "$dizionario" ]; then
  cp "$dizionario" "$prova/dizionario"
  set -- "$@" -dict=dizionario
fi
cd "$prova"
# shellcheck disable=SC2086 # the common options are words on purpose
env -i PATH=/usr/bin:/bin ${ASAN_OPTIONS+"ASAN_OPTIONS=$ASAN_OPTIONS"} ${UBSAN_OPTIONS+"UBSAN_OPTIONS=$UBSAN_OPTIONS"} \
  setarch -R ../tests/fuzz/"$harness" $comuni "$@" nuovi semi

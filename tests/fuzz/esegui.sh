#!/bin/sh
# Runs one libFuzzer harness for a bounded time on the committed seeds, with
# its dictionary when it has one.
# Usage: esegui.sh BUILD_DIR HARNESS SECONDS
set -eu
build=$1 harness=$2 secondi=$3
programma=$(echo "$harness" | sed -e 's/^fuzz_//' -e 's/_b$//')
semi=$(dirname "$0")/corpus/$programma
dizionario=$(dirname "$0")/$programma.dict
nuovi=$build/corpus/$harness
mkdir -p "$nuovi"
set -- -max_total_time="$secondi" -print_final_stats=1 -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$build/"
[ -f "$dizionario" ] && set -- "$@" -dict="$dizionario"
# A key stream longer than a few whole games only plays the same rules again,
# and costs its length at every run: the longest seed game is 154 bytes.
[ "$programma" = perft ] || set -- "$@" -max_len=256
exec "$build/tests/fuzz/$harness" "$@" "$nuovi" "$semi"

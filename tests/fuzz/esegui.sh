#!/bin/sh
# Runs one libFuzzer harness for a bounded time on the committed seeds.
# Usage: esegui.sh BUILD_DIR HARNESS SECONDS
set -eu
build=$1 harness=$2 secondi=$3
semi=$(dirname "$0")/corpus/$(echo "$harness" | sed -e 's/^fuzz_//' -e 's/_b$//')
nuovi=$build/corpus/$harness
mkdir -p "$nuovi"
exec "$build/tests/fuzz/$harness" -max_total_time="$secondi" -print_final_stats=1 \
  -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$build/" "$nuovi" "$semi"

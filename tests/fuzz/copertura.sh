#!/bin/sh
# Which functions of the generators, the FEN reader and the option reader the
# fuzzers' corpora reach: a build with clang's source coverage (no sanitizers,
# no coverage ignorelist), each harness run once over its committed seeds and
# the inputs a run found, and llvm-cov's counts per function, from every
# harness together.
# Usage: copertura.sh BUILD_DIR FOUND_DIR [HARNESS...]
#   FOUND_DIR/HARNESS holds the inputs a run found (esegui.sh leaves them in
#   its BUILD_DIR/corpus); by default every harness (perft's reaches what
#   only perft calls in the generator).
set -eu
qui=$(cd "$(dirname "$0")" && pwd)
sorgenti=$(cd "$qui/../.." && pwd)
build=$1 trovati=$2
shift 2
[ $# -gt 0 ] || set -- fuzz_gendebug fuzz_gendebug_b fuzz_stepper fuzz_opzioni fuzz_perft
flag="-fprofile-instr-generate -fcoverage-mapping"
cmake -S "$sorgenti" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DSCACCHI_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flag" -DCMAKE_EXE_LINKER_FLAGS="$flag" >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target "$@" >/dev/null
profili=$build/profili
rm -rf "$profili"
mkdir -p "$profili"
oggetti=
for harness; do
  programma=$(echo "$harness" | sed -e 's/^fuzz_//' -e 's/_b$//')
  mkdir -p "$trovati/$harness"
  LLVM_PROFILE_FILE="$profili/$harness.profraw" "$build/tests/fuzz/$harness" -runs=0 \
    "$trovati/$harness" "$qui/corpus/$programma" 2>"$profili/$harness.log"
  # llvm-cov takes the first binary as is, the others after -object.
  oggetti="$oggetti${oggetti:+ -object }$build/tests/fuzz/$harness"
done
llvm-profdata merge -sparse "$profili"/*.profraw -o "$profili/tutti.profdata"
# The files counted: the two generators, fen/ and opzioni/.
file="$sorgenti/gendebug/scmove.cpp $sorgenti/stepper/generatore.cpp $sorgenti/fen $sorgenti/opzioni"
# shellcheck disable=SC2086
llvm-cov report $oggetti -instr-profile="$profili/tutti.profdata" $file 2>/dev/null
echo
echo "Functions never run:"
# shellcheck disable=SC2086
llvm-cov report -show-functions -Xdemangler=c++filt $oggetti -instr-profile="$profili/tutti.profdata" $file \
  2>/dev/null | awk -v radice="$sorgenti/" '/^File / { casa = substr($2, 2 + length(radice)); sub(/.:$/, "", casa) } NF > 9 && $(NF-8) ~ /^[0-9]+$/ && $(NF-8) > 0 && $(NF-8) == $(NF-7) {
    nome = $1; for (i = 2; i <= NF - 9; ++i) nome = nome " " $i; print "  " casa " " nome }'

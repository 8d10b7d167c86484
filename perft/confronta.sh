#!/bin/sh
# Side by side on this machine: Stockfish's "go perft N" (one thread) and our
# perft N, from the same position.  Compares the counts move by move and the
# times.  Installs Debian's stockfish package when it is missing.
#
#   perft/confronta.sh [PROFONDITA [FEN]]
#
# PERFT names the perft executable (default build/normale/perft/perft, built
# with CMake when it is not there); PERFT_OPZIONI adds options to our perft,
# for instance "-j 1 --hash 0" for the plain count in one process (by default
# it counts with its defaults: every processor and the table).  Stockfish
# always counts on one thread.  Exit status 0 when every count agrees.
set -eu

cd "$(dirname "$0")/.."
PROFONDITA=${1:-6}
FEN=${2:-}
PERFT=${PERFT:-build/normale/perft/perft}
PERFT_OPZIONI=${PERFT_OPZIONI:-}

if [ ! -x "$PERFT" ]; then
  echo "compilo perft in build/normale..."
  cmake -S . -B build/normale -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/normale -j "$(nproc)" --target perft >/dev/null
  PERFT=build/normale/perft/perft
fi

STOCKFISH=$(command -v stockfish || true)
[ -z "$STOCKFISH" ] && [ -x /usr/games/stockfish ] && STOCKFISH=/usr/games/stockfish
if [ -z "$STOCKFISH" ]; then
  echo "stockfish manca: lo installo con apt-get..."
  SUDO=
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get install -y stockfish >/dev/null || { $SUDO apt-get update >/dev/null && $SUDO apt-get install -y stockfish >/dev/null; }
  STOCKFISH=/usr/games/stockfish
fi

if [ -n "$FEN" ]; then POSIZIONE="position fen $FEN"; else POSIZIONE="position startpos"; fi

lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT

adesso() { date +%s.%N; }
secondi() { echo "$1 $2" | awk '{ printf "%.3f", $2 - $1 }'; }

# Stockfish: the time of a run that only starts and quits is taken off, so
# that loading its network does not count.
t0=$(adesso)
printf 'uci\nisready\nquit\n' | "$STOCKFISH" >/dev/null
t1=$(adesso)
printf 'uci\nsetoption name Threads value 1\nisready\n%s\ngo perft %s\nquit\n' "$POSIZIONE" "$PROFONDITA" \
  | "$STOCKFISH" >"$lavoro/stockfish"
t2=$(adesso)
tempo_sf=$(echo "$t0 $t1 $t2" | awk '{ printf "%.3f", ($3 - $2) - ($2 - $1) }')

t3=$(adesso)
# shellcheck disable=SC2086 # the options are words on purpose
if [ -n "$FEN" ]; then "$PERFT" $PERFT_OPZIONI "$PROFONDITA" "$FEN" >"$lavoro/perft"; else "$PERFT" $PERFT_OPZIONI "$PROFONDITA" >"$lavoro/perft"; fi
t4=$(adesso)
tempo_perft=$(secondi "$t3" "$t4")

totale_sf=$(sed -n 's/^Nodes searched: //p' "$lavoro/stockfish")
totale_perft=$(tail -n 1 "$lavoro/perft")
grep -E '^[a-h][1-8][a-h][1-8][qrbn]?: ' "$lavoro/stockfish" | sed 's/: / /' | sort >"$lavoro/mosse_sf"
grep -E '^[a-h][1-8][a-h][1-8][qrbn]? ' "$lavoro/perft" | sort >"$lavoro/mosse_perft"

if [ -n "$FEN" ]; then echo "perft ${PERFT_OPZIONI:+$PERFT_OPZIONI }$PROFONDITA da $FEN"; else echo "perft ${PERFT_OPZIONI:+$PERFT_OPZIONI }$PROFONDITA dalla posizione iniziale"; fi
printf '%-10s %15s %10s %14s\n' programma nodi secondi "nodi al sec."
printf '%-10s %15s %10s %14s\n' stockfish "$totale_sf" "$tempo_sf" \
  "$(echo "$totale_sf $tempo_sf" | awk '{ if ($2 > 0) printf "%.0f", $1 / $2; else print "-" }')"
printf '%-10s %15s %10s %14s\n' perft "$totale_perft" "$tempo_perft" \
  "$(echo "$totale_perft $tempo_perft" | awk '{ if ($2 > 0) printf "%.0f", $1 / $2; else print "-" }')"
echo "rapporto dei tempi perft/stockfish: $(echo "$tempo_perft $tempo_sf" | awk '{ if ($2 > 0) printf "%.2f", $1 / $2; else print "-" }')"

if [ "$totale_sf" = "$totale_perft" ] && cmp -s "$lavoro/mosse_sf" "$lavoro/mosse_perft"; then
  echo "conteggi uguali, mossa per mossa"
else
  echo "CONTEGGI DIVERSI (mossa, stockfish, perft):"
  join -a1 -a2 -e '-' -o '0,1.2,2.2' "$lavoro/mosse_sf" "$lavoro/mosse_perft" | awk '$2 != $3'
  exit 1
fi

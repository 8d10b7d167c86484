#!/bin/sh
# Takes the README's pictures of the three programs from a real terminal:
# xterm under Xvfb, screenshot with xwd and ImageMagick.  Installs what is
# missing with apt-get.  Usage: tools/schermate.sh [BUILD_DIR]  (build/normale)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/normale}
out=doc/schermate
mancanti=""
command -v Xvfb >/dev/null 2>&1 || mancanti="$mancanti xvfb"
command -v xterm >/dev/null 2>&1 || mancanti="$mancanti xterm"
command -v xwd >/dev/null 2>&1 || mancanti="$mancanti x11-apps"
convert -version 2>/dev/null | grep -q ImageMagick || mancanti="$mancanti imagemagick"
fc-list 2>/dev/null | grep -qi 'dejavu sans mono' || mancanti="$mancanti fonts-dejavu-core"
if [ -n "$mancanti" ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $mancanti
fi
mkdir -p "$out"

schermo=:57
Xvfb $schermo -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT INT TERM
sleep 1

# foto NAME PROGRAM KEYS: runs PROGRAM in an 80x25 xterm with KEYS on its
# standard input, waits for the drawing and takes the window's picture.
foto() {
  nome=$1 programma=$2 tasti=$3
  DISPLAY=$schermo xterm -geometry 80x26+0+0 -fa 'DejaVu Sans Mono' -fs 11 -bg black -fg grey85 \
    -title "$nome" -e sh -c "printf '$tasti' | LANG=C.UTF-8 $programma; sleep 30" &
  terminale=$!
  sleep 3
  DISPLAY=$schermo xwd -root -silent | convert xwd:- -crop 800x560+0+0 +repage -trim "$out/$nome.png"
  kill $terminale 2>/dev/null || true
  wait $terminale 2>/dev/null || true
}

foto gendebug "$build/gendebug/gendebug" 'e2e4'
foto gendebug-b "$build/gendebug/gendebug-b" 'e2e4\re7e5\r'
foto stepper "$build/stepper/stepper" '   '
echo "pictures in $out"

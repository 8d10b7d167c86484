#!/bin/sh
# Installs, with apt-get, those of the Debian packages named that are not
# installed yet; as root directly, otherwise through sudo.
set -eu
mancanti=""
for pacchetto in "$@"; do
  stato=$(dpkg-query -W -f='${Status}' "$pacchetto" 2>/dev/null || true)
  [ "$stato" = "install ok installed" ] || mancanti="$mancanti $pacchetto"
done
[ -n "$mancanti" ] || exit 0
if ! command -v apt-get >/dev/null 2>&1; then
  echo "$0: servono i pacchetti Debian$mancanti, e qui non c'è apt-get" >&2
  exit 1
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installo:$mancanti"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $mancanti

#!/usr/bin/env bash
# Runs a command (the scanner's benchmark, or fping -d beside it) where the machine's resolver
# names every address of 127.0.9.1 to 127.0.12.254 from a hosts file and asks no name server:
# a private mount namespace whose /etc/hosts and /etc/resolv.conf are this script's. Needs
# root (unshare -m).   named-range.sh fping -C1 -t200 -q -i 1 -d -g 127.0.9.1 127.0.12.254
set -euo pipefail
dir="${TMPDIR:-/tmp}/named-range.$(id -u)"
mkdir -p "$dir"
if [ ! -s "$dir/hosts" ]; then
  {
    echo "127.0.0.1 localhost"
    for third in 9 10 11 12; do
      for last in $(seq 1 254); do echo "127.0.$third.$last pc$third-$last.lab.example"; done
    done
  } > "$dir/hosts.new"
  mv "$dir/hosts.new" "$dir/hosts"
fi
echo "nameserver 127.0.0.1" > "$dir/resolv.conf"
exec unshare -m sh -c 'mount --bind "$0/hosts" /etc/hosts && mount --bind "$0/resolv.conf" /etc/resolv.conf && exec "$@"' "$dir" "$@"

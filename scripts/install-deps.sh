#!/usr/bin/env bash
# Installs the Debian packages named after the reason that are missing, and says in one line
# which and why. apt's own output is kept back and shown only if it fails. As root it runs
# apt-get itself; otherwise it asks for root through sudo (with a password prompt when there
# is a terminal); nothing else in the scripts runs as root.
#   install-deps.sh REASON PACKAGE...
set -euo pipefail
reason=$1
shift

missing=()
for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

has_terminal() { { : </dev/tty; } 2>/dev/null; }
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || has_terminal; }; then
    as_root=(sudo)
else
    echo "These Debian packages are needed $reason but installing them needs root:" >&2
    echo "  ${missing[*]}" >&2
    echo "As root, run: apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi

if [ ${#as_root[@]} -gt 0 ] && ! sudo -n true 2>/dev/null; then
    sudo -v -p "[sudo] password for %u, to install the Debian packages needed $reason: "
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
apt() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "$@" >>"$log" 2>&1; }
failed() {
    cat "$log" >&2
    echo "$1" >&2
    exit 1
}

# A bare system has no package lists yet, and stale ones may not know a package.
needs_update=false
compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null || needs_update=true
for package in "${missing[@]}"; do
    candidate=$(apt-cache policy "$package" 2>/dev/null | sed -n 's/^ *Candidate: //p')
    [ -n "$candidate" ] && [ "$candidate" != "(none)" ] || needs_update=true
done
update() { apt apt-get update -q || failed "apt-get update failed (its output is above)"; }
install() { apt apt-get install -y -q --no-install-recommends "${missing[@]}"; }
$needs_update && update

# What apt will fetch, the packages' dependencies with them.
download=$(apt-get install --print-uris -qq --no-install-recommends "${missing[@]}" 2>/dev/null |
    awk 'NF >= 3 && $3 ~ /^[0-9]+$/ { count++; bytes += $3 }
         END {
             if (!count) exit
             if (bytes < 1e6) size = sprintf("%d kB", bytes / 1e3 + 0.5)
             else size = sprintf("%.*f MB", bytes < 1e7 ? 1 : 0, bytes / 1e6)
             printf " (%d with what they need, %s to download)", count, size
         }') || download=""
noun=packages
[ ${#missing[@]} -eq 1 ] && noun=package
echo "Installing ${#missing[@]} Debian $noun $reason$download: ${missing[*]}" >&2
if ! install; then
    # Lists that name versions the mirror no longer has: fetch them and try once more.
    $needs_update && failed "apt-get install failed (its output is above)"
    update
    install || failed "apt-get install failed (its output is above)"
fi

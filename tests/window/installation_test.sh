#!/usr/bin/env bash
# Installs the build tree into a scratch DESTDIR and builds its .deb, and checks that both
# hold the programs, the desktop entry, its icons and the man pages, and that the package
# depends on the Debian runtime libraries the programs link.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
icons=()
for size in 48 64 128 256; do
    icons+=("share/icons/hicolor/${size}x${size}/apps/zuduzoze.png")
done
for file in bin/zuduzoze bin/zuduzoze-shot share/applications/zuduzoze.desktop \
    share/man/man1/zuduzoze.1 share/man/man1/zuduzoze-shot.1 "${icons[@]}"; do
    [ -f "$scratch/root/usr/$file" ] || fail "cmake --install left out $file"
done
[ -x "$scratch/root/usr/bin/zuduzoze" ] || fail "zuduzoze is not executable"
desktop-file-validate "$scratch/root/usr/share/applications/zuduzoze.desktop" ||
    fail "the desktop entry is not valid"
for page in zuduzoze zuduzoze-shot; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l \
        "$scratch/root/usr/share/man/man1/$page.1" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
done

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null) ||
    fail "cpack could not build the package"
deb=$(ls "$scratch"/deb/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libpng16-16 libstdc++6 libgcc-s1; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
        fail "Depends lacks $library: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/zuduzoze ./usr/bin/zuduzoze-shot ./usr/share/applications/zuduzoze.desktop \
    ./usr/share/man/man1/zuduzoze.1 ./usr/share/man/man1/zuduzoze-shot.1 "${icons[@]/#/./usr/}"; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
echo "installation and package hold everything; Depends: $depends"

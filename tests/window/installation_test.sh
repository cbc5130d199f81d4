#!/usr/bin/env bash
# Installs the build tree into a scratch DESTDIR and builds its .deb, and checks that both
# hold the same stripped programs, the desktop entry, its icons, the man pages and the documents; that an
# installation missing a built file stops before it installs anything; and that the package
# depends on the Debian runtime libraries the programs link, is the same bytes when built
# twice, and has nothing lintian warns about.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
icon64="$build/icons/64x64/zuduzoze.png"
trap 'rm -rf "$scratch"; [ ! -e "$scratch.icon" ] || mv "$scratch.icon" "$icon64"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr --strip >/dev/null
icons=()
for size in 48 64 128 256; do
    icons+=("share/icons/hicolor/${size}x${size}/apps/zuduzoze.png")
done
installed=(bin/zuduzoze bin/zuduzoze-shot share/applications/zuduzoze.desktop
    share/man/man1/zuduzoze.1.gz share/man/man1/zuduzoze-shot.1.gz
    share/doc/zuduzoze/copyright share/doc/zuduzoze/changelog.gz "${icons[@]}"
    libexec/xscreensaver/zuduzoze share/xscreensaver/config/zuduzoze.xml)
for file in "${installed[@]}"; do
    [ -f "$scratch/root/usr/$file" ] || fail "cmake --install left out $file"
done
# The screen saver's hack is the program itself.
[ "$(readlink -f "$scratch/root/usr/libexec/xscreensaver/zuduzoze")" = \
    "$(readlink -f "$scratch/root/usr/bin/zuduzoze")" ] || fail "the hack is not zuduzoze"
[ -x "$scratch/root/usr/bin/zuduzoze" ] || fail "zuduzoze is not executable"
desktop-file-validate "$scratch/root/usr/share/applications/zuduzoze.desktop" ||
    fail "the desktop entry is not valid"
for page in zuduzoze zuduzoze-shot; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l \
        "$scratch/root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
done

# A build that lacks one icon: the install refuses before it copies the programs.
mv "$icon64" "$scratch.icon"
if DESTDIR="$scratch/partial" cmake --install "$build" --prefix /usr >/dev/null 2>&1; then
    fail "cmake --install succeeded without the 64x64 icon"
fi
[ ! -e "$scratch/partial" ] || fail "the refused install left files: $(find "$scratch/partial" -type f)"
mv "$scratch.icon" "$icon64"

# Without dpkg-shlibdeps (hidden in a mount namespace of our own, which needs root) cpack
# must refuse rather than build a package that depends on nothing.
if unshare -m true 2>/dev/null; then
    # shellcheck disable=SC2016 # expanded by the inner shell
    if unshare -m bash -c 'mount --bind /dev/null "$(command -v dpkg-shlibdeps)" &&
        cd "$1" && cpack -G DEB --config "$2/CPackConfig.cmake" -B "$1/unresolved"' \
        refusal "$scratch" "$build" >/dev/null 2>&1; then
        fail "cpack built a package without dpkg-shlibdeps"
    fi
    [ -z "$(find "$scratch/unresolved" -name '*.deb' 2>/dev/null)" ] ||
        fail "cpack left a package without dpkg-shlibdeps"
else
    echo "skipped here: cpack without dpkg-shlibdeps: unshare cannot make a private mount" \
        "namespace here (that needs root, and a root directory that is a mount point)"
fi

for run in 1 2; do
    (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb$run" >/dev/null) ||
        fail "cpack could not build the package"
done
deb=$(ls "$scratch"/deb1/*.deb)
cmp -s "$deb" "$scratch"/deb2/*.deb || fail "two packages of one build differ"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libpng16-16 libstdc++6 libgcc-s1; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
        fail "Depends lacks $library: $depends"
done
[[ ", $depends," == *", hicolor-icon-theme,"* ]] || fail "Depends lacks hicolor-icon-theme: $depends"
# Both routes install the same programs: stripped, as the package has them.
dpkg-deb -x "$deb" "$scratch/unpacked"
for program in zuduzoze zuduzoze-shot; do
    cmp -s "$scratch/root/usr/bin/$program" "$scratch/unpacked/usr/bin/$program" ||
        fail "cmake --install --strip and the package hold different $program"
done
contents=$(dpkg-deb -c "$deb")
for file in "${installed[@]/#/./usr/}"; do
    grep -qE " $file( -> .*)?\$" <<<"$contents" || fail "the package lacks $file"
done
# Errors and warnings fail; the informational tags left are about how the compiler links.
report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"
echo "installation and package hold everything; Depends: $depends"

#!/usr/bin/env bash
# Two copies of the tree in folders of different names and depths, each built with the app
# preset and packaged: the two packages must be the same bytes, so that where a package was
# built leaves no trace in it.
#   package_anywhere_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tree_files() {
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source_dir" ls-files -z
    else
        (cd "$source_dir" && find . -path ./build -prune -o -path ./tests/web/node_modules -prune \
            -o -type f -print0)
    fi
}

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
debs=()
for folder in "$scratch/a/zuduzoze" "$scratch/a much/longer/path to/zuduzoze"; do
    mkdir -p "$folder"
    tree_files | tar -C "$source_dir" --null -T - -cf - | tar -C "$folder" -xf -
    (cd "$folder" && cmake --preset app >/dev/null && cmake --build --preset app -j "$jobs" >/dev/null &&
        cd build/app && cpack -G DEB >/dev/null) || fail "the copy in $folder did not build and package"
    debs+=("$(ls "$folder"/build/app/zuduzoze_*.deb)")
done
if ! cmp -s "${debs[0]}" "${debs[1]}"; then
    for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$deb.files"; done
    fail "the packages built in two folders differ: $(diff -rq "${debs[0]}.files" "${debs[1]}.files" || true)"
fi
echo "the packages built in two folders are the same bytes"

# Shared by the scripts: where the tree is, and who builds in it.
# shellcheck shell=bash
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=packages.sh
source "$root/scripts/packages.sh"

# The tree's owner, when root runs the scripts in someone else's tree (sudo scripts/run, say).
tree_owner=$(stat -c %U "$root")
drop_to_owner=false
if [ "$(id -u)" -eq 0 ] && [ "$tree_owner" != root ] && id "$tree_owner" >/dev/null 2>&1; then
    drop_to_owner=true
fi

install_packages() {
    "$root/scripts/install-deps.sh" "$@"
}

# Runs a command as the tree's owner: root only installs packages, so that the build and the
# data file in the tree never end up root's and the next run without sudo still works.
as_owner() {
    if $drop_to_owner; then
        runuser -u "$tree_owner" -- "$@"
    else
        "$@"
    fi
}

# The same, in place of the script.
exec_as_owner() {
    if $drop_to_owner; then
        exec runuser -u "$tree_owner" -- "$@"
    else
        exec "$@"
    fi
}

announce_owner() {
    if $drop_to_owner; then
        echo "Building as $tree_owner, who owns $root, so that no file in it becomes root's" >&2
    fi
}

# An earlier run as root may have left build/ that its owner can no longer write. The list of
# installed files that `sudo cmake --install` leaves is not part of the build: the next
# installation replaces it, and scripts/uninstall only reads it.
check_build_writable() {
    local stale
    stale=$(as_owner find "$root/build" -maxdepth 2 ! -name install_manifest.txt ! -writable \
        -print -quit 2>/dev/null || true)
    if [ -n "$stale" ]; then
        echo "$stale cannot be written by $(as_owner id -un): an earlier run as root left it." >&2
        echo "Remove it and build again: sudo rm -rf $root/build" >&2
        exit 1
    fi
}

# The page's test driver and the script linter, pinned in tests/web's lock file. npm run by
# root gives the files the owners recorded in the packages (node-tar does so for root), which
# would leave strangers' files in the tree: they become the tree owner's.
install_node_modules() {
    (cd "$root/tests/web" && as_owner npm ci --no-audit --no-fund --loglevel=error)
    if [ "$(id -u)" -eq 0 ]; then
        chown -R "$(stat -c %u:%g "$root")" "$root/tests/web/node_modules"
    fi
}

#!/usr/bin/env bash
# Runs COMMAND as root in a throwaway copy of this machine: its root file
# system seen through an overlay whose every write goes to memory, in mount,
# process and IPC namespaces of their own, with a /tmp, /run and /dev of its
# own. When COMMAND ends, its writes, its mounts and every process it left are
# gone: what it installed, configured or removed (a package, the package
# database) was never done on this machine. This repository is seen at its
# own path, read-only. The network is this machine's, so that apt-get can
# fetch a missing dependency.
#
#   scripts/in-throwaway-root.sh COMMAND [ARGUMENT...]    (as root, or with sudo)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

if [[ ${KALVERA_THROWAWAY_TOP:-} == "" ]]; then
    sudo=
    [[ $(id -u) -eq 0 ]] || sudo=sudo
    if ! $sudo unshare --mount --pid --ipc --fork true 2>/dev/null; then
        echo "in-throwaway-root: this machine lets no one make mount and process namespaces" \
            "(a container without CAP_SYS_ADMIN?); nothing was run, nothing changed" >&2
        exit 1
    fi
    # The mount point of the copy; empty again when the namespaces are gone.
    top=$(mktemp -d)
    trap '$sudo rmdir "$top"' EXIT
    # --fork with --pid: COMMAND's shell is the namespace's first process, and
    # all that is left in it is ended with it.
    $sudo env KALVERA_THROWAWAY_TOP="$top" \
        unshare --mount --pid --ipc --fork --kill-child --propagation private "$0" "$@"
    exit
fi

# From here on in the new namespaces, as root; nothing mounted here is seen
# outside them.
top=$KALVERA_THROWAWAY_TOP
mount --make-rprivate /
mount -t tmpfs -o mode=0755 throwaway "$top"
root=$top/root
layer() { # folder of this machine, folder in the copy
    local name
    name=$(tr / _ <<<"$1")
    mkdir -p "$top/upper$name" "$top/work$name" "$2"
    mount -t overlay throwaway -o "lowerdir=$1,upperdir=$top/upper$name,workdir=$top/work$name" "$2"
}
layer / "$root"
# An overlay shows one file system: folders that are file systems of their
# own get an overlay each.
for dir in /usr /var /etc /opt /home /root /srv; do
    if mountpoint -q "$dir"; then
        layer "$dir" "$root$dir"
    fi
done

mount -t proc proc "$root/proc"
for dir in tmp run dev; do
    mount -t tmpfs -o mode=0755 throwaway "$root/$dir"
done
chmod 1777 "$root/tmp"
mkdir "$root/dev/shm" "$root/dev/pts"
chmod 1777 "$root/dev/shm"
for node in null zero full random urandom tty; do
    touch "$root/dev/$node"
    mount --bind "/dev/$node" "$root/dev/$node"
done
mount -t devpts -o newinstance,ptmxmode=0666 throwaway "$root/dev/pts"
ln -s pts/ptmx "$root/dev/ptmx"
ln -s /proc/self/fd "$root/dev/fd"
ln -s /proc/self/fd/0 "$root/dev/stdin"
ln -s /proc/self/fd/1 "$root/dev/stdout"
ln -s /proc/self/fd/2 "$root/dev/stderr"

mkdir -p "$root$repo"
mount --bind "$repo" "$root$repo"
mount -o remount,bind,ro "$root$repo"

cd /
exec chroot "$root" /usr/bin/env -u KALVERA_THROWAWAY_TOP "$@"

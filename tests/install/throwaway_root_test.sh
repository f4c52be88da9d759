#!/usr/bin/env bash
# scripts/in-throwaway-root.sh, in which the package test installs and purges
# the .deb, leaves the machine as it found it: files its command writes in
# /etc, /usr and /var (where a package and the package database live) are
# seen inside and gone after, a process it leaves running is ended, its
# mounts are not seen outside, and this repository is read-only inside.
# Needs root (the package test's own condition); skipped otherwise.
#
#   throwaway_root_test.sh IN_THROWAWAY_ROOT_SCRIPT
set -euo pipefail
script=$1
if [[ $(id -u) -ne 0 ]]; then
    echo "throwaway_root: not root, skipped"
    exit 77
fi
repo=$(cd "$(dirname "$script")/.." && pwd)
probe=kalvera-throwaway-probe-$$
places=("/etc/$probe" "/usr/$probe" "/var/lib/$probe")
faults=()
cleanup() { rm -f "${places[@]}"; }
trap cleanup EXIT

# The command inside: writes the probes, checks they are there, leaves a
# process behind, and fails if it can write into the repository.
inside="touch ${places[*]} && ls ${places[*]} >/dev/null && (exec -a $probe sleep 300 &) &&
        pgrep -f '^$probe' >/dev/null && ! touch '$repo/$probe' 2>/dev/null"
"$script" bash -c "$inside" || faults+=("the command inside failed (the probes, or a writable repository)")

for place in "${places[@]}"; do
    [[ ! -e $place ]] || faults+=("$place was written on the machine")
done
sleep 0.2
! pgrep -f "^$probe" >/dev/null || faults+=("the process left inside still runs")
! grep -q ' throwaway ' /proc/self/mountinfo || faults+=("a mount of the copy is seen outside")
[[ ! -e $repo/$probe ]] || faults+=("the repository was written")

if ((${#faults[@]} > 0)); then
    printf 'throwaway_root: %s\n' "${faults[@]}" >&2
    rm -f "$repo/$probe"
    exit 1
fi
echo "throwaway_root: the copy's writes, process and mounts were gone after it"

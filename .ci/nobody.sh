# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# Sourced by the CI scripts that run something as nobody, who cannot enter
# what root keeps to itself: /root, or any `mktemp -d`, and so a checkout
# or a TMPDIR there; and by those that remove a directory in which what
# they stopped may have left a mount.

# Runs the command after it as nobody.
as_nobody() {
	setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
}

# Makes a new directory, named from $1, that nobody can enter, and prints
# it: in TMPDIR, or where TMPDIR holds a blank, which tools that nobody
# runs there write unquoted into their scripts, or is out of nobody's
# reach, in CPUTEMP_RUN_DIR, the run's (.ci/run), or else in /tmp.  Fails,
# saying so, where nobody can reach none.
nobody_dir() {
	local base dir
	for base in "${TMPDIR:-/tmp}" ${CPUTEMP_RUN_DIR:+"$CPUTEMP_RUN_DIR"} /tmp; do
		[[ $base != *[[:space:]]* ]] || continue
		dir=$(mktemp -d "$base/$1.XXXXXXXX") || continue
		chmod 755 "$dir"
		if as_nobody test -x "$dir"; then
			echo "$dir"
			return
		fi
		rmdir "$dir"
	done
	fail "nobody can reach no directory made in TMPDIR ($TMPDIR), CPUTEMP_RUN_DIR (${CPUTEMP_RUN_DIR-}) or /tmp"
}

# Unmounts whatever is mounted in the directory $1, so that it can go: a
# FUSE file system, or a namespace's file, that a process killed left, or a
# root bound there; what is mounted in another, first.
unmount_in() {
	local mount
	findmnt -rn -o TARGET | tac | while read -r mount; do
		mount=$(printf '%b' "$mount")
		[[ $mount != "$1"/* ]] || umount -l "$mount"
	done
}

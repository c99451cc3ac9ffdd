# SPDX-License-Identifier: ISC
# Sourced by every CI step: strict mode, the project root, and the checks the
# steps share.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=$(nproc)

fail() {
	printf '%s\n' "$@" >&2
	exit 1
}

# Fails unless $2, what $1 printed, is one of the utility's lines; which one
# depends on whether this machine has a thermal zone 0.
expect_line() {
	[[ $2 == 'Error opening file' || $2 == 'CPU temperature: '* ]] ||
		fail "$1 printed: $2"
}

# Fails unless the paths on standard input name, as regular files, exactly
# what an install puts under the prefix $2; $1 names the listing.
expect_files() {
	local files want
	files=$(grep -v '/$' | sort || true)
	want=$(printf "./$2/%s\n" bin/cputemp share/doc/cputemp/changelog.gz \
		share/doc/cputemp/copyright share/man/man1/cputemp.1.gz)
	[[ $files == "$want" ]] || fail "$1 holds:" "$files"
}

# Fails if the ELF file $1 needs anything but the C library and its own
# program interpreter, which every dynamic program loads anyway (glibc keeps
# the stack guard there on ARM).
expect_only_libc() {
	local needed interpreter lib
	needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
	interpreter=$(readelf -l "$1" | sed -n 's|.*interpreter: .*/\(.*\)\]|\1|p')
	for lib in $needed; do
		[[ $lib == libc.so.6 || $lib == "$interpreter" ]] ||
			fail "$1 needs: $needed"
	done
	[[ $needed == *libc.so.6* ]] || fail "$1 needs: $needed"
}

# Fails if the ELF file $1 asks for a program interpreter.
expect_static() {
	! readelf -l "$1" | grep -q INTERP || fail "$1 has a program interpreter"
}

# SPDX-License-Identifier: ISC
# shellcheck shell=bash disable=SC2034 # the steps use its variables
# Sourced by every CI step: strict mode, the project root, and the checks the
# steps share.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=${CPUTEMP_JOBS:-$(nproc)}

# The architectures cross-built, by the names of their toolchain files in
# cmake/.  Debian has musl for all but riscv64, so all but riscv64 have a
# static build; those in deb_arches are released as Debian packages, as the
# host's is.
cross_arches=(arm64 armhf armel i386 ppc64el s390x mips64el mipsel riscv64)
static_arches=(arm64 armhf armel i386 ppc64el s390x mips64el mipsel)
deb_arches=(arm64 armhf i386)

# Succeeds if $1 is one of the words after it.
is_one_of() {
	local word
	for word in "${@:2}"; do
		[[ $word == "$1" ]] && return 0
	done
	return 1
}

# Prints what the toolchain file for the architecture $1 sets $2 to.
toolchain_value() {
	sed -n "s/^set($2 \(.*\))\$/\1/p" "cmake/$1.cmake"
}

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

# Fails if the ELF file $1 needs anything but the C library, and, on the
# machines where glibc keeps the stack protector's guard in the program
# interpreter rather than beside the thread, that interpreter, which every
# dynamic program loads anyway.
expect_only_libc() {
	local needed interpreter=libc.so.6 lib
	needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
	case $(readelf -h "$1" | sed -n 's/^ *Machine: *//p') in
	AArch64 | ARM | MIPS* | RISC-V)
		interpreter=$(readelf -l "$1" |
			sed -n 's|.*interpreter: .*/\(.*\)\]|\1|p')
		;;
	esac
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

# Fails if what the ELF file $1 loads, its text, data and bss, is more than
# $2 KiB.  The file itself can be larger: where pages may be 64 KiB, the
# linker aligns its segments to that.
expect_loads_at_most() {
	local loaded
	loaded=$(size "$1" | awk 'NR == 2 { print $4 }')
	echo "$1 loads $loaded bytes"
	((loaded <= $2 * 1024)) || fail "that is more than $2 KiB"
}

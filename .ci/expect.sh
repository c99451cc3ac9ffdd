# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# What the utility's output, an install, a binary and a package must be.
# Each fails, saying why, where what it inspects is not so, and where it
# cannot look.

# Fails unless $2, what $1 printed, is one of the utility's lines; which one
# depends on whether this machine has a thermal zone 0.
expect_line() {
	[[ $2 == 'Error opening file' || $2 == 'CPU temperature: '* ]] ||
		fail "$1 printed: $2"
}

# Fails unless the paths on standard input name, as regular files, exactly
# what an install puts under the prefix $2, a static one ($3) musl's notice
# too; $1 names the listing.
expect_files() {
	local files want=(bin/cputemp share/doc/cputemp/changelog.gz
		share/doc/cputemp/copyright share/man/man1/cputemp.1.gz)
	[[ ${3:-} == static ]] && want+=(share/doc/cputemp/copyright.musl)
	files=$(grep -v '/$' | LC_ALL=C sort || true)
	[[ $files == "$(printf "./$2/%s\n" "${want[@]}" | LC_ALL=C sort)" ]] ||
		fail "$1 holds:" "$files"
}

# Fails unless the file $1 is musl's copyright notice, with its MIT licence.
expect_musl_notice() {
	grep -q '^Upstream-Name: musl$' "$1" && grep -q '^License: MIT$' "$1" ||
		fail "$1 is not musl's notice"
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

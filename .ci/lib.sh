# SPDX-License-Identifier: ISC
# shellcheck shell=bash disable=SC2034 # the steps use its variables
# Sourced by every CI step: strict mode, the project root, and the checks the
# steps share.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=${CPUTEMP_JOBS:-$(nproc)}

# The table of architectures, read by cmake/architectures.cmake alone; its
# header line names the columns, and a column or an architecture it does not
# have is an error.  What reads it does so in an assignment, x=$(arches ...),
# so that the error stops the step.  The gaps that apply are those of this
# machine's Debian release, or of $debian_release where that is set.
architectures=cmake/architectures.txt
read_table() {
	local given=()
	[[ -z ${debian_release:-} ]] || given=(-D "release=$debian_release")
	cmake "${given[@]}" "$@" -P cmake/architectures.cmake
}

# Prints the Debian name of every architecture whose columns named have
# something in them, neither "-" nor "no", that this Debian release does not
# lack.
arches() {
	read_table -D "arches=$*"
}

# Prints column $2 of the architecture $1, as the table has it.
arch_field() {
	read_table -D "arch=$1" -D "column=$2"
}

# Where the table says this Debian release lacks what the build that column
# $2 names, musl or deb, needs for the architecture $1, prints the line that
# leaves it out and succeeds; fails where it does not.
left_out() {
	local line
	line=$(read_table -D "gaps=$2" -D "arch=$1") || exit
	[[ -n $line ]] || return 1
	echo "$line"
}

# Prints the packages that the architecture $1's build of the kind $2,
# default or static, needs: its compiler, and for static musl.
build_needs() {
	local gnu
	if [[ $1 == "$(dpkg --print-architecture)" ]]; then
		echo g++
	else
		gnu=$(arch_field "$1" gnu) || return
		echo "g++-$gnu"
	fi
	[[ $2 != static ]] || echo "musl-dev:$1"
}

# Succeeds where the architecture $1's build of the kind $2, default or
# static, can be made here.  Where the table says this Debian release lacks
# what it needs, prints the line that leaves it out and fails; where
# anything else it needs is not installed, stops the step, naming it.
buildable() {
	local needs package missing=()
	case $2 in
	default) ;;
	static) ! left_out "$1" musl || return 1 ;;
	*) fail "buildable: no kind of build $2: default or static" ;;
	esac
	needs=$(build_needs "$1" "$2") || exit
	for package in $needs; do
		[[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == \
			'install ok installed' ]] || missing+=("$package")
	done
	((${#missing[@]} == 0)) ||
		fail "the $2 build for $1 needs ${missing[*]}, not installed: run .ci/setup"
}

# Succeeds if $1 is one of the words after it.
is_one_of() {
	local word
	for word in "${@:2}"; do
		[[ $word == "$1" ]] && return 0
	done
	return 1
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

# Prints the build tree of the kind $2, default or static, for the
# architecture $1, and builds it where it is not built yet: the build
# machine's with the tests on, as README.md builds it; a foreign
# architecture's with them off, since the build machine's runner tests it.
tree() {
	local tree=build-$1-$2 options=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
	[[ $2 == static ]] && options+=(-DCPUTEMP_STATIC=ON)
	if [[ $1 == "$(dpkg --print-architecture)" ]]; then
		tree=build
		[[ $2 == static ]] && tree=build-static
	else
		options+=(-DBUILD_TESTING=OFF
			"-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/$(arch_field "$1" toolchain)")
	fi
	[[ -e $tree/CMakeCache.txt ]] ||
		cmake -S . -B "$tree" "${options[@]}" >/dev/null
	cmake --build "$tree" -j "$jobs" >/dev/null
	echo "$tree"
}

# Runs the suite's whole table against the program $2, built for the
# architecture $3, which reads the real sysfs path; $1 names it.  A foreign
# program runs through binfmt on its cross compiler's runtime.  Fails if a
# case fails or is skipped.  The runner is built in, and lays its cases out
# in, a tree of its own, so steps side by side take turns at it.
suite_against() {
	local runtime runner log lock
	runtime=/usr/$(arch_field "$3" gnu)
	mkdir -p build-ci
	exec {lock}>build-ci/runner.lock
	flock "$lock"
	runner=$(tree "$(dpkg --print-architecture)" default)/tests/cputemp_test
	log=$(CPUTEMP_TEST_PROGRAM=$(realpath "$2") QEMU_LD_PREFIX=$runtime \
		"$runner" 2>&1) ||
		fail "$log" "the suite failed on $1"
	exec {lock}>&-
	! grep -q '^\[  SKIPPED \]' <<<"$log" || fail "$log" "skipped on $1"
	echo "$1: $(grep '^\[  PASSED  \]' <<<"$log")"
}

# Runs the function $2 with each word after it as its argument, $1 runs at
# once, each one's output in build-ci/$2-WORD.log, printed if it fails.
# Fails if any failed.
side_by_side() {
	local at_once=$1 function=$2 pid status ended word failed=()
	shift 2
	local -A word_of=() started=()
	mkdir -p build-ci
	reap() {
		status=0
		wait -n -p pid || status=$?
		ended=${word_of[$pid]}
		unset "word_of[$pid]"
		if ((status)); then
			failed+=("$ended")
			echo "== $ended failed after $((SECONDS - started[$ended])) s"
		else
			echo "== $ended passed in $((SECONDS - started[$ended])) s"
		fi
	}
	for word; do
		((${#word_of[@]} < at_once)) || reap
		started[$word]=$SECONDS
		"$function" "$word" >"build-ci/$function-$word.log" 2>&1 &
		word_of[$!]=$word
	done
	while ((${#word_of[@]})); do
		reap
	done
	for word in "${failed[@]}"; do
		echo "==== build-ci/$function-$word.log"
		cat "build-ci/$function-$word.log"
	done
	((${#failed[@]} == 0)) || fail "failed: ${failed[*]}"
}

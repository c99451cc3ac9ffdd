# SPDX-License-Identifier: ISC
# shellcheck shell=bash disable=SC2154 # jobs, from lib.sh
# The build trees that CI makes, and the suite run in them.
source .ci/table.sh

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
		LD_LIBRARY_PATH=$runtime/lib "$runner" 2>&1) ||
		fail "$log" "the suite failed on $1"
	exec {lock}>&-
	! grep -q '^\[  SKIPPED \]' <<<"$log" || fail "$log" "skipped on $1"
	echo "$1: $(grep '^\[  PASSED  \]' <<<"$log")"
}

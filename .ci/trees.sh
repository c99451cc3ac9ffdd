# SPDX-License-Identifier: ISC
# shellcheck shell=bash disable=SC2154 # jobs, from lib.sh
# The build trees that CI makes, and the suite run in them.
source .ci/table.sh

# Succeeds where the tree of the kind $2 for the architecture $1 has the
# tests: the build machine's, and i386's default tree, so that the runner is
# built for a 32-bit target too, with warnings as errors; the build machine
# runs i386's programs itself, at little cost.  The build machine's runner
# tests every other architecture's binaries.
with_tests() {
	[[ $1 == "$(dpkg --print-architecture)" || $1-$2 == i386-default ]]
}

# Prints the build tree of the kind $2, default or static, for the
# architecture $1, build-ci/ARCH-KIND, and builds it, with the tests where
# with_tests says.  It is configured afresh, with these options and the
# environment's CXX and flags, once per CI run: the steps and jobs of one
# .ci/run share what they build.
tree() {
	local tree=build-ci/$1-$2 lock stamp
	local options=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
	[[ $2 == static ]] && options+=(-DCPUTEMP_STATIC=ON)
	if with_tests "$1" "$2"; then
		options+=(-DBUILD_TESTING=ON)
	else
		options+=(-DBUILD_TESTING=OFF)
	fi
	[[ $1 == "$(dpkg --print-architecture)" ]] ||
		options+=("-DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/toolchains/$1.cmake")
	mkdir -p "$tree"
	exec {lock}>"$tree.lock"
	flock "$lock"
	stamp="$CPUTEMP_CI_RUN ${options[*]}"
	if [[ ! -e $tree/ci-run || $(<"$tree/ci-run") != "$stamp" ]]; then
		cmake --fresh -S . -B "$tree" "${options[@]}" >/dev/null
		echo "$stamp" >"$tree/ci-run"
	fi
	cmake --build "$tree" -j "$jobs" >/dev/null
	exec {lock}>&-
	echo "$tree"
}

# Runs the suite's whole table against the program $2, built for the
# architecture $3, which reads the real sysfs path; $1 names it.  A foreign
# program runs through binfmt on its cross compiler's runtime.  Fails if a
# case fails or is skipped.  The runner is built in, and lays its cases out
# in, a tree of its own, so steps side by side take turns at it.
suite_against() {
	local runtime runner log lock passed
	runtime=/usr/$(arch_field "$3" gnu)
	mkdir -p build-ci
	exec {lock}>build-ci/runner.lock
	flock "$lock"
	runner=$(tree "$(dpkg --print-architecture)" default) || exit
	runner+=/tests/cputemp_test
	log=$(CPUTEMP_TEST_PROGRAM=$(realpath "$2") QEMU_LD_PREFIX=$runtime \
		"$runner" 2>&1) ||
		fail "$log" "the suite failed on $1"
	exec {lock}>&-
	! grep -q '^\[  SKIPPED \]' <<<"$log" || fail "$log" "skipped on $1"
	passed=$(grep '^\[  PASSED  \] [1-9]' <<<"$log") ||
		fail "$log" "the suite passed no case on $1"
	echo "$1: $passed"
}

# Runs ctest in the tree $1 with the arguments after it, and fails unless it
# ran at least one test and every test it chose passed: a test skipped, or
# not run for any other reason, fails it.  Its output is also in
# $1/ctest.log.
ctest_all() {
	local out
	ctest --test-dir "$1" --no-tests=error --output-on-failure "${@:2}" |
		tee "$1/ctest.log"
	out=$(<"$1/ctest.log")
	[[ $out != *'The following tests did not run:'* ]] ||
		fail "ctest in $1 skipped tests, or did not run them"
	[[ $out == *'100% tests passed, 0 tests failed out of '* ]] ||
		fail "ctest in $1 did not say that every test passed"
}

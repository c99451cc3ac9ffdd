# SPDX-License-Identifier: ISC
# shellcheck shell=bash disable=SC2034 # the scripts use its variables
# Sourced by every CI script first: strict mode, the project root, how many
# jobs at once, and the helpers every script may use; expect.sh beside it
# says what a binary, an install or a package must be.
set -euo pipefail
# A failure inside $(...) fails it too, so that x=$(...) stops the script.
shopt -s inherit_errexit

# A check's verdict is its own: it starts again, once, from the environment
# stated here, so that nothing else a caller exports (GTEST_*, LINTIAN_*,
# CMAKE_*, CTEST_*, CXX, CXXFLAGS, LD_PRELOAD, LANG, a function, a program
# of the same name as one of Debian's first on PATH...) reaches what it
# runs.  Let through: where to keep downloads and temporary files, how to
# reach the archive, and of the caller's settings only CPUTEMP_JOBS, how
# many jobs at once, which changes no verdict.  Stated: Debian's own
# directories of programs, the umask, the locale, the time zone, and that
# git reads no configuration of the machine's or the caller's.  A script
# that another starts, or that ctest starts for .ci/run, already has this
# environment and goes on.
umask 022
ci_passed=(HOME TERM CI TMPDIR XDG_CACHE_HOME http_proxy https_proxy
	no_proxy CPUTEMP_JOBS)
ci_stated=(PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 TZ=UTC
	GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null)
ci_environment_is_stated() {
	local name stated
	[[ -z $(declare -Fx) ]] || return 1
	for stated in "${ci_stated[@]}"; do
		name=${stated%%=*}
		[[ ${!name-} == "${stated#*=}" ]] || return 1
	done
	# The shell itself exports PWD, SHLVL and _.
	for name in $(compgen -e); do
		[[ " ${ci_passed[*]} ${ci_stated[*]%%=*} PWD SHLVL OLDPWD _ " == \
			*" $name "* ]] || return 1
	done
}
if ! ci_environment_is_stated; then
	ci_given=()
	for ci_name in "${ci_passed[@]}"; do
		[[ ! -v $ci_name ]] || ci_given+=("$ci_name=${!ci_name}")
	done
	exec /usr/bin/env -i "${ci_given[@]}" "${ci_stated[@]}" /bin/bash "$0" "$@"
fi
unset ci_given ci_name

# A script that a signal ends still runs its EXIT trap, which removes what
# it made in TMPDIR.
trap 'exit 130' INT
trap 'exit 143' TERM

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# How many jobs at once, where the caller does not say: one for each core.
jobs=${CPUTEMP_JOBS:-$(nproc)}

# Succeeds if $1 is one of the words after it.
is_one_of() {
	local word
	for word in "${@:2}"; do
		[[ $word == "$1" ]] && return 0
	done
	return 1
}

# Prints its one argument, a file: what a pattern matched.  Fails where
# the pattern matched several or none, and so was left as it is.
only_file() {
	(($# == 1)) && [[ -f $1 ]] || fail "not one file: $*"
	echo "$1"
}

# Fails, saying how it is called, unless it is given at least $1 arguments
# after the usage $2.
usage() {
	(($# - 2 >= $1)) || fail "usage: $2"
}

fail() {
	printf '%s\n' "$@" >&2
	exit 1
}

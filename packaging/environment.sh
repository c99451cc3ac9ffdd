# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# The one environment that the project's scripts run in: CI's checks
# (.ci/lib.sh), the release (packaging/release) and the installed-package
# test (tests/installed) each source this first, and say only what more of
# the caller's they let through, and why.  A verdict, or a release's bytes,
# must not follow whoever calls them: nothing else a caller exports (GTEST_*,
# CMAKE_*, CTEST_*, CXX, CXXFLAGS, MAKEFLAGS, LD_PRELOAD, GIT_*, LANG, HOME,
# a function...) reaches what they run.  Let through: TMPDIR, where
# temporary files go, which changes nothing made.  Stated: Debian's own
# directories of programs, so that no program first on a caller's PATH takes
# the place of one of Debian's; the C locale in UTF-8, which Debian's C
# library has from its minimal install on; UTC, spelt as POSIX has it, which
# needs no time zone data; umask 022; and that git reads no configuration of
# the machine's or the caller's, and trusts the checkout these scripts are
# in, whoever owns it: run as root, or by sudo, in another user's checkout,
# they run that user's scripts anyway.
# Each script sources this by its path, whose directory the shell takes.
environment_root=$(cd "${BASH_SOURCE[0]%/*}/.." && pwd -P)
environment=(PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 TZ=UTC0
	GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_COUNT=1
	GIT_CONFIG_KEY_0=safe.directory "GIT_CONFIG_VALUE_0=$environment_root")

# Starts the script that sources this again, once, with the arguments after
# "--", in the stated environment, with TMPDIR and those of the caller's
# variables that the patterns before "--" name.  A script so started, or
# started by another that has this environment, goes on.  The process's id,
# which the new start keeps, marks it, and it fails where its environment is
# still not the stated one: a variable let through is one stated.
# Usage: environment_state [PATTERN...] -- "$@"
environment_state() {
	local let_through=(TMPDIR) given=() name started=${CPUTEMP_STARTED-}
	while [[ $1 != -- ]]; do
		let_through+=("$1")
		shift
	done
	shift
	umask 022
	unset CPUTEMP_STARTED
	environment_is_stated "${let_through[@]}" && return
	if [[ $started == "$$" ]]; then
		echo "${0##*/}: started again, its environment is not the stated one" >&2
		exit 1
	fi
	for name in $(compgen -e); do
		! environment_matches "$name" "${let_through[@]}" ||
			given+=("$name=${!name}")
	done
	exec /usr/bin/env -i "${environment[@]}" "${given[@]}" CPUTEMP_STARTED=$$ \
		/bin/bash "$0" "$@"
}

# Whether the environment is the stated one, with no more than the
# variables that the patterns given name, and no function.
environment_is_stated() {
	local name stated
	[[ -z $(declare -Fx) ]] || return 1
	for stated in "${environment[@]}"; do
		name=${stated%%=*}
		[[ ${!name-} == "${stated#*=}" ]] || return 1
	done
	# The shell itself exports PWD, SHLVL, OLDPWD and _.
	for name in $(compgen -e); do
		environment_matches "$name" "$@" "${environment[@]%%=*}" PWD SHLVL \
			OLDPWD _ || return 1
	done
}

# Whether the name $1 matches one of the patterns after it.
environment_matches() {
	local pattern
	for pattern in "${@:2}"; do
		# shellcheck disable=SC2053 # a pattern
		[[ $1 == $pattern ]] && return 0
	done
	return 1
}

# Prints where the downloads are kept, as the XDG base directories have
# it: $XDG_CACHE_HOME/cputemp, or ~/.cache/cputemp.  Fails, saying what is
# needed, where neither is set.
downloads_dir() {
	if [[ -n ${XDG_CACHE_HOME-} ]]; then
		echo "$XDG_CACHE_HOME/cputemp"
	elif [[ -n ${HOME-} ]]; then
		echo "$HOME/.cache/cputemp"
	else
		echo "${0##*/}: neither XDG_CACHE_HOME nor HOME is set: the downloads" \
			'are kept in $XDG_CACHE_HOME/cputemp, or else ~/.cache/cputemp' >&2
		return 1
	fi
}

# Prints downloads_dir, made where it is not there yet.  Fails, saying what
# is needed, where it cannot be made or written to.
downloads_cache() {
	local cache
	cache=$(downloads_dir) || return 1
	if ! mkdir -p "$cache" 2>/dev/null || [[ ! -w $cache ]]; then
		echo "${0##*/}: cannot make or write to $cache, where the downloads are kept:" \
			'set XDG_CACHE_HOME to a directory that can be written to' >&2
		return 1
	fi
	echo "$cache"
}

# SPDX-License-Identifier: ISC
# shellcheck shell=bash disable=SC2034 # the scripts use its variables
# Sourced by every CI script first: strict mode, the project root, how many
# jobs at once, and the helpers every script may use; expect.sh beside it
# says what a binary, an install or a package must be.  Each script sources
# it by its path, whose directory the shell takes.
set -euo pipefail
# A failure inside $(...) fails it too, so that x=$(...) stops the script.
shopt -s inherit_errexit

# A check's verdict is its own: it starts again, once, from the environment
# that packaging/environment.sh states.  CI lets through, beside it: HOME and
# XDG_CACHE_HOME, where the downloads and the testbed are kept; how to reach
# the archive; TERM and CI, which tell programs how to show what they print;
# CPUTEMP_JOBS, how many jobs at once; and CPUTEMP_RUN_DIR, the directory of
# .ci/run's own, which goes with the run, where nobody_dir makes what nobody
# must reach.  None changes a verdict.  A script that another starts, or that
# ctest starts for .ci/run, already has this environment and goes on.
source "${BASH_SOURCE[0]%/*}/../packaging/environment.sh"
ci_let_through=(HOME XDG_CACHE_HOME http_proxy https_proxy no_proxy TERM CI
	CPUTEMP_JOBS CPUTEMP_RUN_DIR)
environment_state "${ci_let_through[@]}" -- "$@"

# A script that a signal ends still runs its EXIT trap, which removes what
# it made in TMPDIR.
trap 'exit 130' INT
trap 'exit 143' TERM

cd "$environment_root"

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

# Prints the text $1 with $2, which must stand in it exactly once, replaced
# by $3: a planted fault, which must not quietly stop applying as the text
# around it changes.  Where $2 is not there once, prints how often it is,
# and fails.
replaced_once() {
	local left=$1 n=0
	while [[ $left == *"$2"* ]]; do
		left=${left#*"$2"} n=$((n + 1))
	done
	if ((n != 1)); then
		echo "its text is there $n times, not once: $2"
		return 1
	fi
	printf '%s\n' "${1/"$2"/"$3"}"
}

# Makes and prints a directory for gpg, whose agent listens on sockets in
# it: in /tmp, since the kernel takes a socket's path of 107 bytes at most,
# and a check's TMPDIR is as deep in the checkout as the checkout is deep.
# gnupg_gone ends the agent and removes it.
gnupg_home() {
	mktemp -d /tmp/cputemp-gnupg.XXXXXXXX
}
gnupg_gone() {
	[[ -z $1 || ! -d $1 ]] || { GNUPGHOME=$1 gpgconf --kill all; rm -rf "$1"; }
}

# Clones the checkout into $1.  git trusts the checkout, as the stated
# environment says, whoever owns it; a clone reads its .git directory too,
# and its upload-pack is given none of that environment's configuration:
# both are told again.
clone_checkout() {
	local trusted=safe.directory=$environment_root/.git
	git -c "$trusted" clone -q --upload-pack="git -c ${trusted@Q} upload-pack" \
		"$environment_root" "$1"
}

# Keeps, of the copy $1's table of architectures, only the rows ARCH,... of
# $2: a release of the copy builds those alone.
keep_rows() {
	local table=$1/cmake/architectures.txt
	awk -v rows=",$2," '/^#/ || $1 == "debian" || index(rows, "," $1 ",")' \
		"$table" >"$table.new"
	mv "$table.new" "$table"
}

# How many jobs at once, where the caller does not say: one for each core.
jobs=${CPUTEMP_JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] ||
	fail "CPUTEMP_JOBS is $CPUTEMP_JOBS: it says how many jobs at once, a whole number from 1"

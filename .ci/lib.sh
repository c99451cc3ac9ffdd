# SPDX-License-Identifier: ISC
# shellcheck shell=bash disable=SC2034 # the steps use its variables
# Sourced by every CI step first: strict mode, the project root, how many
# jobs at once, and the helpers every step may use.  What only some steps
# use is in the files beside it, each sourced by the steps that use it:
#   table.sh   the table of architectures and apt's lists
#   expect.sh  what a binary, an install or a package must be
#   trees.sh   the build trees CI makes, and the suite and CTest runs in them
#   jobs.sh    jobs side by side
set -euo pipefail
# A failure inside $(...) fails it too, so that x=$(tree ...) stops the step.
shopt -s inherit_errexit
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=${CPUTEMP_JOBS:-$(nproc)}
# Names this run of CI, which may be one step alone, for all it starts.
export CPUTEMP_CI_RUN=${CPUTEMP_CI_RUN:-$$.$EPOCHREALTIME}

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

fail() {
	printf '%s\n' "$@" >&2
	exit 1
}

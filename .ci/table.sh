# SPDX-License-Identifier: ISC
# shellcheck shell=bash disable=SC2034 # the steps use its variables
# The table of architectures, and what a build of each needs here.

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

# Sets the array named $1 to the architectures that arches prints for the
# columns after it; fails where it fails or prints none, so that a loop
# over them cannot pass having looked at nothing.
arches_into() {
	local -n into=$1
	local found
	found=$(arches "${@:2}") || fail "could not read $architectures"
	[[ -n $found ]] || fail "no architecture of $architectures has: ${*:2}"
	mapfile -t into <<<"$found"
}

# SPDX-License-Identifier: ISC
# shellcheck shell=bash disable=SC2034 # the steps use its variables
# The table of architectures, and what apt's lists say of what they need.

# The table of architectures, which names each column in its comments.
architectures=cmake/architectures.txt
columns='debian toolchain gnu run musl deb uname kernel'

# Prints the Debian name of every architecture whose columns named have
# something in them: neither "-" nor "no".
arches() {
	awk -v columns="$columns" -v want="$*" '
		BEGIN {
			n = split(columns, c)
			for (i = 1; i <= n; i++) col[c[i]] = i
			n = split(want, w)
		}
		/^#/ || !NF { next }
		{
			for (i = 1; i <= n; i++)
				if ($col[w[i]] == "-" || $col[w[i]] == "no") next
			print $1
		}' "$architectures"
}

# Prints column $2 of the architecture $1.
arch_field() {
	awk -v columns="$columns" -v arch="$1" -v want="$2" '
		BEGIN { n = split(columns, c); for (i = 1; i <= n; i++) col[c[i]] = i }
		!/^#/ && $1 == arch { print $col[want] }' "$architectures"
}

# Prints those of the packages named that apt's lists do not have.
not_in_archive() {
	apt-cache policy "$@" 2>/dev/null | awk -v wanted="$*" '
		/^[^ ]/ { package = $1; sub(":$", "", package) }
		/^  Candidate:/ && $2 != "(none)" { found[package] = 1 }
		END {
			n = split(wanted, w)
			for (i = 1; i <= n; i++) if (!found[w[i]]) print w[i]
		}'
}

# Prints the packages that the architecture $1's build of the kind $2,
# default or static, needs: its cross compiler, and for static musl.
build_needs() {
	if [[ $1 == "$(dpkg --print-architecture)" ]]; then
		echo g++
	else
		echo "g++-$(arch_field "$1" gnu)"
	fi
	[[ $2 != static ]] || echo "musl-dev:$1"
}

# Succeeds where what build_needs names is installed.  Where it is not,
# fails if this Debian release has it (.ci/setup installs it), or prints the
# line that leaves the build out and fails where the release lacks it.
buildable() {
	local package lacking
	for package in $(build_needs "$1" "$2"); do
		dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
			grep -q 'ok installed' && continue
		lacking=$(not_in_archive "$package")
		[[ -n $lacking ]] || fail "$package is not installed: run .ci/setup"
		echo "left out: the $2 build for $1: this Debian release has no $package"
		return 1
	done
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

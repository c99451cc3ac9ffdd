# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# How cputemp's start-up is measured, sourced by the benchmark,
# bench/startup, and by CI's check of it, .ci/startup, so that both time and
# count alike.  Every command is a row, NAME|LOCALE|COMMAND, run in the
# working directory, which holds the fixture build's sensor file; COMMAND is
# split on blanks, so it names what it runs by a path relative to that
# directory, which holds no blank wherever the checkout is.  Times are
# hyperfine's, on one CPU, in rounds: a row's time is the median of its
# medians over the rounds, so that a slow spell of the machine weighs on
# every row alike, and the few runs that another program held up, which a
# mean would take in, weigh on none.

# Fails, saying so, unless each of the programs named is there.
startup_needs() {
	local tool
	for tool in "$@"; do
		command -v "$tool" >/dev/null ||
			{ echo "${0##*/}: needs $tool" >&2; exit 1; }
	done
}

# Writes the file that the fixture build of the tree $1 reads, holding
# 47 degrees, in the directory $2, made afresh; prints its name.
startup_sensor() {
	local sensor
	sensor=$(sed -n 's/^CPUTEMP_FIXTURE_SENSOR:INTERNAL=//p' "$1/CMakeCache.txt")
	[[ -n $sensor ]] ||
		{ echo "${0##*/}: the build $1 names no fixture sensor" >&2; exit 1; }
	rm -rf "$2"
	mkdir -p "$2"
	printf '47000\n' >"$2/$sensor"
	echo "$sensor"
}

# Fails unless the row $1, run once, prints $2 alone, and nothing on
# standard error.
startup_prints() {
	local name loc cmd argv got
	IFS='|' read -r name loc cmd _ <<<"$1"
	read -ra argv <<<"$cmd"
	got=$(LC_ALL=$loc "${argv[@]}" 2>&1; echo .)
	[[ $got == "$2"$'\n.' ]] || {
		printf '%s: %s printed %q, not %q\n' "${0##*/}" "$name" "${got%.}" \
			"$2"$'\n' >&2
		exit 1
	}
}

# Prints the CPU that the rows are timed on: the last of those that this
# process may use.
startup_cpu() {
	local affinity cpu
	affinity=$(taskset -cp $$)
	cpu=${affinity##*[ ,-]}
	[[ $cpu =~ ^[0-9]+$ ]] ||
		{ echo "${0##*/}: no CPU in: $affinity" >&2; exit 1; }
	echo "$cpu"
}

# Times the rows after the first five arguments on the CPU $2, in $3 rounds
# of $4 runs each, after $5 runs of warm-up, into the directory
# $1.  hyperfine gives every command the same environment, so each locale has
# a run of its own.  Its warnings of outliers, which the medians leave out,
# are not shown.
startup_time() {
	local out=$1 cpu=$2 rounds=$3 runs=$4 warmup=$5 round locale row name loc
	local cmd locales=() args
	shift 5
	for row in "$@"; do
		IFS='|' read -r _ loc _ <<<"$row"
		[[ " ${locales[*]} " == *" $loc "* ]] || locales+=("$loc")
	done
	rm -f "$out"/round-*.csv
	for ((round = 1; round <= rounds; round++)); do
		for locale in "${locales[@]}"; do
			args=()
			for row in "$@"; do
				IFS='|' read -r name loc cmd _ <<<"$row"
				[[ $loc == "$locale" ]] && args+=(-n "$name" "$cmd")
			done
			LC_ALL=$locale taskset -c "$cpu" hyperfine -N \
				--warmup "$warmup" --runs "$runs" --style none \
				--export-csv "$out/round-$round-$locale.csv" "${args[@]}" \
				>/dev/null 2>"$out/hyperfine.log" || {
				cat "$out/hyperfine.log" >&2
				echo "${0##*/}: hyperfine failed" >&2
				exit 1
			}
		done
	done
}

# Prints the time, in seconds, of the row named $2 that startup_time timed
# into $1: the median of its medians over the rounds.
startup_time_of() {
	awk -F, -v name="$2" '$1 == name { print $4 }' "$1"/round-*.csv |
		sort -g | awk '{ t[NR] = $1 }
			END { if (!NR) exit 1
				print (t[int((NR + 1) / 2)] + t[int(NR / 2) + 1]) / 2 }' ||
		{ echo "${0##*/}: no time of $2 in $1" >&2; exit 1; }
}

# Prints the time of the row $2 as a fraction of the row $3's, as timed
# into $1.
startup_ratio() {
	local a b
	a=$(startup_time_of "$1" "$2") && b=$(startup_time_of "$1" "$3") || exit 1
	awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }'
}

# Prints how many system calls the row $1 makes in one run, by strace.
startup_calls() {
	local loc cmd argv report calls
	IFS='|' read -r _ loc cmd _ <<<"$1"
	read -ra argv <<<"$cmd"
	report=$(mktemp)
	LC_ALL=$loc strace -c -o "$report" "${argv[@]}" >/dev/null ||
		{ rm -f "$report"; echo "${0##*/}: strace failed on $cmd" >&2; exit 1; }
	calls=$(awk '$NF == "total" { print $4 }' "$report")
	rm -f "$report"
	[[ $calls =~ ^[0-9]+$ ]] ||
		{ echo "${0##*/}: strace counted no system call of $cmd" >&2; exit 1; }
	echo "$calls"
}

# Prints how many write(2) and writev(2) calls the row $1 makes in one run.
startup_writes() {
	local loc cmd argv
	IFS='|' read -r _ loc cmd _ <<<"$1"
	read -ra argv <<<"$cmd"
	LC_ALL=$loc strace -e trace=write,writev "${argv[@]}" 2>&1 >/dev/null |
		grep -cE '^writev?\(' || true
}

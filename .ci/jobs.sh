# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# Jobs side by side, run by xargs in a process group of their own, so that
# one signal reaches every process of every job, QEMU's among them.

# Runs the jobs after $2, each a name and then a command line for the shell,
# in which a word that may hold a blank, a path say, is quoted, as ${path@Q}
# quotes it; $2 at once, each one's output in $1/NAME.log.  The first to fail,
# by its exit status or a signal, ends the others, and so does an interrupt
# or a TERM of the step.  Prints each one's outcome and the log of each that
# failed; fails unless every job ran and passed.
side_by_side() {
	local dir=$1 at_once=$2 name status=0 pgid outcome failed=0
	local names=() not_passed=() stopped=()
	shift 2
	(($#)) || fail "no jobs for $dir"
	names=("${@%% *}")
	rm -rf "$dir"
	mkdir -p "$dir"
	# Each job writes its exit status, 128 + the signal's number where a
	# signal ended it, before it ends the others.
	# shellcheck disable=SC2016 # expanded by the job's shell
	local job='
		dir=$1 name=${2%% *} status=0 start=$SECONDS
		(eval "${2#* }") >"$dir/$name.log" 2>&1 </dev/null || status=$?
		echo "$status" >"$dir/$name.status"
		time=$((SECONDS - start))
		if ((status == 0)); then
			echo "== $name passed in $time s"
			exit 0
		elif ((status > 128)); then
			echo "== $name killed by SIG$(kill -l "$status") after $time s"
		else
			echo "== $name failed after $time s, exit status $status"
		fi
		kill -TERM 0'
	# Started in the background, setsid makes xargs the leader of a new
	# session and process group, its own pid the group's id, without a fork.
	setsid xargs -d '\n' -n 1 -P "$at_once" bash -c "$job" job "$dir" \
		< <(printf '%s\n' "$@") &
	pgid=$!
	trap 'stop_jobs "$pgid"; echo "interrupted: the jobs in $dir ended" >&2
		exit 130' INT
	trap 'stop_jobs "$pgid"; echo "terminated: the jobs in $dir ended" >&2
		exit 143' TERM
	wait "$pgid" || status=$?
	trap 'exit 130' INT
	trap 'exit 143' TERM
	stop_jobs "$pgid"

	for name in "${names[@]}"; do
		if [[ -e $dir/$name.status ]]; then
			outcome=$(<"$dir/$name.status")
			[[ $outcome == 0 ]] && continue
			failed=1
			echo "==== $dir/$name.log"
			cat "$dir/$name.log"
			not_passed+=("$name")
		elif [[ -e $dir/$name.log ]]; then
			stopped+=("$name")
		else
			not_passed+=("$name (not started)")
		fi
	done
	# A job stopped with none failed was ended from outside: its log says
	# how far it got.
	for name in "${stopped[@]}"; do
		((failed)) || { echo "==== $dir/$name.log"; cat "$dir/$name.log"; }
		not_passed+=("$name (stopped)")
	done
	((${#not_passed[@]} == 0 && status == 0)) ||
		fail "not passed: ${not_passed[*]:-none, but xargs exited $status}"
}

# Ends what is left of the process group $1: TERM, then KILL for whatever
# has not gone within 5 s.
stop_jobs() {
	local tries
	kill -TERM -- "-$1" 2>/dev/null || return 0
	for ((tries = 50; tries; tries--)); do
		kill -0 -- "-$1" 2>/dev/null || return 0
		sleep 0.1
	done
	kill -KILL -- "-$1" 2>/dev/null || true
}

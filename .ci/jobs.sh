# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# Jobs side by side.

# Runs the function $2 with each word after it as its argument, $1 runs at
# once, each one's output in build-ci/$2-WORD.log, printed if it fails.
# Fails if any failed.
side_by_side() {
	local at_once=$1 function=$2 pid status ended word failed=()
	shift 2
	local -A word_of=() started=()
	mkdir -p build-ci
	reap() {
		status=0
		wait -n -p pid || status=$?
		ended=${word_of[$pid]}
		unset "word_of[$pid]"
		if ((status)); then
			failed+=("$ended")
			echo "== $ended failed after $((SECONDS - started[$ended])) s"
		else
			echo "== $ended passed in $((SECONDS - started[$ended])) s"
		fi
	}
	for word; do
		((${#word_of[@]} < at_once)) || reap
		started[$word]=$SECONDS
		"$function" "$word" >"build-ci/$function-$word.log" 2>&1 &
		word_of[$!]=$word
	done
	while ((${#word_of[@]})); do
		reap
	done
	for word in "${failed[@]}"; do
		echo "==== build-ci/$function-$word.log"
		cat "build-ci/$function-$word.log"
	done
	((${#failed[@]} == 0)) || fail "failed: ${failed[*]}"
}

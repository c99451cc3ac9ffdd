# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# Which cases ran, and how each ended, by the JUnit files that ctest writes
# (--output-junit) or the suite's runner does (--gtest_output=xml:FILE, a
# listing with --gtest_list_tests): the one reading of them, which CI's
# scripts and tests/installed source.  A case is named as ctest and the
# runner's filters name it, SUITE.CASE, and ends passed, failed, skipped,
# disabled or "not run" (left out, or not started), or is listed.  What a
# case printed is escaped or kept in CDATA, where no line is read.

# Prints "NAME HOW", a line for each case of the JUnit files given, and,
# after a skipped one's, the first line of what it said.  Fails, saying so,
# where a file is absent, empty, cut short or holds no case.
junit_cases() {
	local file
	for file; do
		[[ -s $file ]] ||
			{ echo "$file: no JUnit there, or an empty file" >&2 && return 1; }
	done
	LC_ALL=C awk '
		function attribute(name, at) {
			at = index($0, " " name "=\"")
			if (!at) return ""
			at = substr($0, at + length(name) + 3)
			return substr(at, 1, index(at, "\"") - 1)
		}
		function unescaped(text) {
			gsub(/&quot;/, "\"", text)
			gsub(/&apos;/, "\047", text); gsub(/&lt;/, "<", text)
			gsub(/&gt;/, ">", text); gsub(/&amp;/, "\\&", text)
			return text
		}
		function ended() {
			if (name != "") print name, how (said == "" ? "" : " " said)
			name = said = ""
		}
		function checked(file) {
			if (file == "") return
			ended()
			if (!closed) { print file ": cut short" > "/dev/stderr"; wrong = 1 }
			else if (!cases) { print file ": holds no case" > "/dev/stderr"; wrong = 1 }
		}
		FNR == 1 {
			checked(file)
			file = FILENAME
			closed = cases = cdata = 0
			runner = ""
		}
		cdata { rest = $0 }
		!cdata { sub(/^[ \t]*/, ""); rest = $0 }
		!cdata && /^<testsuites[ >]/ { runner = 1 }
		!cdata && /^<testsuite / && runner { suite = attribute("name") "." }
		!cdata && /^<testcase / {
			ended()
			cases++
			name = (runner ? suite : "") attribute("name")
			status = attribute("status")
			if (runner && status != "") status = status " " attribute("result")
			how = status == "" ? "listed" : \
				status == "run" || status == "run completed" ? "passed" : \
				status == "fail" ? "failed" : status == "disabled" ? "disabled" : \
				status == "run skipped" ? "skipped" : "not run"
		}
		!cdata && /^<failure / { how = "failed" }
		!cdata && /^<skipped / {
			said = attribute("message")
			if (runner) said = substr(said, index(said, "&#x0A;") + 6)
			else if (how == "not run") how = "skipped"
			if (index(said, "&#x0A;"))
				said = substr(said, 1, index(said, "&#x0A;") - 1)
			said = unescaped(said)
		}
		!cdata && (/^<testcase .*\/>$/ || /^<\/testcase>$/) { ended() }
		!cdata && runner && /^<\/testsuites>$/ { closed = 1 }
		!cdata && !runner && (/^<\/testsuite>$/ || !cases && /\/>$/) { closed = 1 }
		{
			while (rest != "") {
				at = index(rest, cdata ? "]]>" : "<![CDATA[")
				if (!at) break
				rest = substr(rest, at + (cdata ? 3 : 9))
				cdata = !cdata
			}
		}
		END { checked(file); exit wrong }' "$@"
}

# Prints "NAME HOW" for each case named on standard input, a line each, as
# the JUnit files given say it ended, "missing" where they have it not, and
# "NAME extra" for each case they have that is not among them.  Fails as
# junit_cases does.
junit_against() {
	local listed cases
	IFS= read -r -d '' listed || true
	listed=${listed%$'\n'}
	cases=$(junit_cases "$@") || return
	LC_ALL=C awk -v listed="$listed" '
		BEGIN {
			n = split(listed, named, "\n")
			for (i = 1; i <= n; i++) how[named[i]] = "missing"
		}
		$1 in how { how[$1] = $0; sub(/^[^ ]* /, "", how[$1]); next }
		{ print $1, "extra" }
		END { for (i = 1; i <= n; i++) print named[i], how[named[i]] }' <<<"$cases"
}

# Fails, naming each, unless the cases named on standard input, one a line,
# are those that passed by the JUnit files given after $1, which names them,
# and no others ran.
junit_ran() {
	local named how wrong passed
	named=$(cat)
	[[ -n $named ]] || { echo "$1: nothing that should have run" >&2 && return 1; }
	how=$(junit_against "${@:2}" <<<"$named") ||
		{ echo "$1: what ran cannot be read" >&2 && return 1; }
	wrong=$(sed -n '/ passed$/d
		s/^\([^ ]*\) extra$/  \1: in the JUnit, but not one of them/p
		s/^\([^ ]*\) \(skipped\) \(.*\)/  \1: \2, \3/p; t
		s/^\([^ ]*\) /  \1: /p' <<<"$how")
	passed=$(grep -c ' passed$' <<<"$how") || true
	if [[ -n $wrong ]]; then
		printf '%s\n' "$wrong" >&2
		echo "$1: of $(wc -l <<<"$named") that should have run and passed," \
			"$passed did; the others are above" >&2
		return 1
	fi
	echo "ok   $1: all $passed ran and passed"
}

# Prints the names of the cases that the runner, the command after $1,
# lists, a line each, by the listing that it writes to the file $1.
junit_listed() {
	local cases
	"${@:2}" --gtest_list_tests --gtest_output="xml:$1" >/dev/null ||
		{ echo "${*:2} cannot list its cases" >&2 && return 1; }
	cases=$(junit_cases "$1") || return
	sed -n 's/ listed$//p' <<<"$cases"
}

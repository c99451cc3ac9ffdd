# SPDX-License-Identifier: ISC
# shellcheck shell=bash disable=SC2034 # the scripts use its variables
# The lines that cputemp prints, read from the one place where they are
# written, the suite's tests/cputemp_test.cpp, for the scripts that expect
# them too: CI's, the kernel tests' and the benchmark's.  Sets report_head,
# report_tail, open_error, read_error, write_error and full_reason, as the
# suite has them but for the newline that ends a line; report_line prints a
# report.  Exits, saying so, where the suite does not write each of them once.

report_head='' report_tail='' open_error='' read_error='' write_error=''
full_reason=''
lines_suite=${BASH_SOURCE[0]%lines.sh}cputemp_test.cpp
mapfile -t lines_found < <(grep '^const std::string [a-z_]* = ' "$lines_suite")
for lines_name in report_head report_tail open_error read_error write_error \
	full_reason; do
	lines_times=0
	for lines_line in "${lines_found[@]}"; do
		[[ $lines_line =~ ^"const std::string $lines_name = \""(.*)'";'$ ]] ||
			continue
		printf -v "$lines_name" '%s' "${BASH_REMATCH[1]%\\n}"
		lines_times=$((lines_times + 1))
	done
	[[ $lines_times == 1 && -n ${!lines_name} && ${!lines_name} != *\\* ]] || {
		echo "${0##*/}: $lines_suite writes not one line $lines_name that reads" \
			"as const std::string $lines_name = \"TEXT\";" >&2
		exit 1
	}
done
unset lines_suite lines_found lines_name lines_times lines_line

# Prints the report of $1 degrees.
report_line() {
	printf '%s%s%s\n' "$report_head" "$1" "$report_tail"
}

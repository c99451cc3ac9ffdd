/* SPDX-License-Identifier: ISC */

/*
 * Print the temperature of the kernel's thermal zone 0 once, in whole
 * degrees Celsius, as one line on standard output.  A sensor that cannot be
 * read is told by that line, and the exit status is still 0; a line that
 * cannot be written is told on standard error, and the exit status is 1.
 */

/*
 * The C library's own headers: the static build is against musl, which has
 * no C++ runtime and no <cstdio>.
 */
#include <errno.h>
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The test build points this at a fixture file; the shipped binary cannot. */
#ifndef CPUTEMP_SENSOR_PATH
#define CPUTEMP_SENSOR_PATH "/sys/class/thermal/thermal_zone0/temp"
#endif

static void
read_cpu_temp()
{
	FILE *file = fopen(CPUTEMP_SENSOR_PATH, "r");
	if (file == nullptr) {
		puts("Error opening file");
		return;
	}

	char line[1024];
	if (fgets(line, sizeof line, file) == nullptr) {
		puts("Error reading file");
		fclose(file);
		return;
	}

	/*
	 * strtoll takes the leading number exactly as atol would, but
	 * saturates a reading outside the 64-bit range instead of leaving
	 * it undefined.  Integer division truncates toward zero.
	 */
	const int64_t millidegrees = strtoll(line, nullptr, 10);
	printf("CPU temperature: %" PRId64 " C\n", millidegrees / 1000);
	fclose(file);
}

int
main()
{
	read_cpu_temp();
	/*
	 * The line leaves stdio's buffer here, where a full or closed output
	 * fails the flush; on a terminal it left as it was printed, and a
	 * failure then is kept in the error flag, with errno.
	 */
	if (fflush(stdout) != 0 || ferror(stdout) != 0) {
		fprintf(stderr, "cputemp: write error: %s\n", strerror(errno));
		return 1;
	}
	return 0;
}

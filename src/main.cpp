/* SPDX-License-Identifier: ISC */

/*
 * Print the temperature of the kernel's thermal zone 0 once, in whole
 * degrees Celsius, as one line on standard output.  Failures are told by
 * that line alone: the exit status is always 0.
 */

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

/* The test build points this at a fixture file; the shipped binary cannot. */
#ifndef CPUTEMP_SENSOR_PATH
#define CPUTEMP_SENSOR_PATH "/sys/class/thermal/thermal_zone0/temp"
#endif

static void
read_cpu_temp()
{
	std::FILE *file = std::fopen(CPUTEMP_SENSOR_PATH, "r");
	if (file == nullptr) {
		std::puts("Error opening file");
		return;
	}

	char line[1024];
	if (std::fgets(line, sizeof line, file) == nullptr) {
		std::puts("Error reading file");
		std::fclose(file);
		return;
	}

	/*
	 * strtoll takes the leading number exactly as atol would, but
	 * saturates a reading outside the 64-bit range instead of leaving
	 * it undefined.  Integer division truncates toward zero.
	 */
	const std::int64_t millidegrees = std::strtoll(line, nullptr, 10);
	std::printf("CPU temperature: %" PRId64 " C\n", millidegrees / 1000);
	std::fclose(file);
}

int
main()
{
	read_cpu_temp();
	return 0;
}

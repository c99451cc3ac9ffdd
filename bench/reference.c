/* SPDX-License-Identifier: ISC */

/*
 * The yardstick for bench/startup: cputemp's job done with only the system
 * calls it needs, open, read, close, write and exit, with no C library and
 * no start-up code, so that nothing could start faster.  x86-64 Linux only;
 * built with -nostdlib -static -DSENSOR_PATH=..., and never installed.
 */

enum {
	sys_read = 0,
	sys_write = 1,
	sys_open = 2,
	sys_close = 3,
	sys_exit_group = 231
};

static long
syscall3(long number, long a, long b, long c)
{
	long result;

	__asm__ volatile("syscall"
	                 : "=a"(result)
	                 : "a"(number), "D"(a), "S"(b), "d"(c)
	                 : "rcx", "r11", "memory");
	return result;
}

static void
say(const char *text, long length)
{
	syscall3(sys_write, 1, (long)text, length);
}

static void
report(const char *line)
{
	long n = 0, sign = 1, degrees;
	char out[32], *p = out + sizeof out;
	static const char tail[] = " C\n", head[] = "CPU temperature: ";

	while (*line == ' ' || (*line >= '\t' && *line <= '\r'))
		line++;
	if (*line == '+' || *line == '-')
		sign = *line++ == '-' ? -1 : 1;
	while (*line >= '0' && *line <= '9')
		n = n * 10 + (*line++ - '0');
	degrees = sign * n / 1000;

	for (const char *t = tail + sizeof tail - 1; t > tail;)
		*--p = *--t;
	n = degrees < 0 ? -degrees : degrees;
	do
		*--p = (char)('0' + n % 10);
	while ((n /= 10) != 0);
	if (degrees < 0)
		*--p = '-';
	for (const char *h = head + sizeof head - 1; h > head;)
		*--p = *--h;
	say(p, out + sizeof out - p);
}

__attribute__((force_align_arg_pointer)) void
_start(void)
{
	char line[1024];
	long fd = syscall3(sys_open, (long)SENSOR_PATH, 0, 0);

	if (fd < 0) {
		say("Error opening file\n", 19);
	} else {
		long n = syscall3(sys_read, fd, (long)line, sizeof line - 1);
		if (n <= 0) {
			say("Error reading file\n", 19);
		} else {
			line[n] = '\0';
			report(line);
		}
		syscall3(sys_close, fd, 0, 0);
	}
	syscall3(sys_exit_group, 0, 0, 0);
	__builtin_unreachable();
}

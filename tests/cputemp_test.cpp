// SPDX-License-Identifier: ISC

// End-to-end tests.  Each case lays out the sensor file, runs the utility as
// a child process and checks its standard output byte for byte, that nothing
// reaches standard error and that it exits 0.  A failure to lay out a case
// or start the child is reported as "set-up failed", never as a wrong result.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

extern char **environ;

namespace
{

using namespace std::string_literals;
namespace fs = std::filesystem;

const fs::path fixture_file = CPUTEMP_FIXTURE_FILE;

enum class Sensor { file, missing, directory };
enum class Output { captured, closed, full };

struct Result {
	std::string problem; // why the child could not be run, if it was not
	std::string out;
	std::string err;
	int status = -1;
};

std::string
slurp(const fs::path &path)
{
	std::ifstream in(path, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), {}};
}

// Runs args, searched on PATH, with standard input from /dev/null, standard
// output as asked and standard error into a file.
Result
run(const std::vector<std::string> &args, Output output = Output::captured)
{
	Result r;
	const fs::path dir = fixture_file.parent_path();
	const std::string pid = std::to_string(getpid());
	const fs::path out = dir / ("stdout." + pid);
	const fs::path err = dir / ("stderr." + pid);
	std::error_code ec;
	fs::create_directories(dir, ec);

	std::vector<char *> argv;
	for (const std::string &arg : args)
		argv.push_back(const_cast<char *>(arg.c_str()));
	argv.push_back(nullptr);

	const int wr = O_WRONLY | O_CREAT | O_TRUNC;
	posix_spawn_file_actions_t fa;
	posix_spawn_file_actions_init(&fa);
	posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
	switch (output) {
	case Output::captured:
		posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), wr, 0644);
		break;
	case Output::closed:
		posix_spawn_file_actions_addclose(&fa, 1);
		break;
	case Output::full:
		posix_spawn_file_actions_addopen(&fa, 1, "/dev/full", O_WRONLY,
		                                 0);
		break;
	}
	posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), wr, 0644);

	pid_t child = 0;
	const int rc =
	    posix_spawnp(&child, argv[0], &fa, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&fa);
	if (rc != 0) {
		r.problem = "cannot run " + args[0] + ": " + std::strerror(rc);
	} else if (waitpid(child, &r.status, 0) != child) {
		r.problem = "cannot wait for " + args[0];
	} else {
		r.out = slurp(out);
		r.err = slurp(err);
	}
	fs::remove(out, ec);
	fs::remove(err, ec);
	return r;
}

bool
exited_zero(int status)
{
	return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Case {
	const char *name;
	Sensor sensor;
	std::string content;
	std::string expected;
	std::vector<std::string> args = {};
	Output output = Output::captured;
};

void
PrintTo(const Case &c, std::ostream *os)
{
	*os << c.name;
}

std::string
report(const char *degrees)
{
	return "CPU temperature: "s + degrees + " C\n";
}

const std::string open_error = "Error opening file\n";
const std::string read_error = "Error reading file\n";

std::string
lay_out(const Case &c)
{
	std::error_code ec;
	fs::remove_all(fixture_file, ec);
	fs::create_directories(fixture_file.parent_path(), ec);
	if (c.sensor == Sensor::directory &&
	    !fs::create_directory(fixture_file, ec))
		return "cannot make directory " + fixture_file.string();
	if (c.sensor == Sensor::file) {
		std::ofstream f(fixture_file, std::ios::binary);
		f << c.content;
		if (!f.flush())
			return "cannot write " + fixture_file.string();
	}
	return "";
}

class Report : public testing::TestWithParam<Case>
{
};

TEST_P(Report, WritesOneLineAndExitsZero)
{
	const Case &c = GetParam();
	const std::string laid_out = lay_out(c);
	if (!laid_out.empty())
		FAIL() << "set-up failed: " << laid_out;

	std::vector<std::string> args = {CPUTEMP_FIXTURE_BUILD};
	args.insert(args.end(), c.args.begin(), c.args.end());
	const Result r = run(args, c.output);
	if (!r.problem.empty())
		FAIL() << "set-up failed: " << r.problem;

	EXPECT_EQ(r.out, c.expected);
	EXPECT_EQ(r.err, "");
	EXPECT_TRUE(exited_zero(r.status)) << "wait status " << r.status;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Report,
    testing::Values(
        // The reading and its conversion.
        Case{"plain_reading", Sensor::file, "47000\n", report("47")},
        Case{"no_final_newline", Sensor::file, "47000", report("47")},
        Case{"truncates_not_rounds", Sensor::file, "47999\n", report("47")},
        Case{"one_degree", Sensor::file, "1000\n", report("1")},
        Case{"under_one_degree", Sensor::file, "999\n", report("0")},
        Case{"negative_toward_zero", Sensor::file, "-1500\n", report("-1")},
        Case{"never_minus_zero", Sensor::file, "-999\n", report("0")},
        Case{"blanks_and_plus", Sensor::file, "  +52000\n", report("52")},
        Case{"every_leading_space", Sensor::file, "\t\v\f\r 52000\n",
             report("52")},
        Case{"trailing_letters", Sensor::file, "52000abc\n", report("52")},
        Case{"letters_only", Sensor::file, "abc\n", report("0")},
        Case{"leading_zero_not_octal", Sensor::file, "047000\n", report("47")},
        Case{"hex_not_read", Sensor::file, "0x1F400\n", report("0")},
        Case{"blank_after_sign", Sensor::file, "- 5000\n", report("0")},
        Case{"two_signs", Sensor::file, "+-5000\n", report("0")},
        Case{"nul_before_number", Sensor::file,
             "\0"
             "47000\n"s,
             report("0")},
        Case{"nul_after_number", Sensor::file,
             "47000\0"
             "999\n"s,
             report("47")},

        // Readings beyond 32 bits, where long is 32 bits wide.
        Case{"above_32_bits", Sensor::file, "3000000000\n", report("3000000")},
        Case{"below_32_bits", Sensor::file, "-3000000000\n",
             report("-3000000")},
        Case{"degrees_above_32_bits", Sensor::file, "5000000000000\n",
             report("5000000000")},

        // Readings beyond 64 bits saturate.
        Case{"largest", Sensor::file, "9223372036854775807\n",
             report("9223372036854775")},
        Case{"above_largest", Sensor::file, "9223372036854775808\n",
             report("9223372036854775")},
        Case{"far_above_largest", Sensor::file, std::string(900, '9'),
             report("9223372036854775")},
        Case{"smallest", Sensor::file, "-9223372036854775808\n",
             report("-9223372036854775")},
        Case{"below_smallest", Sensor::file, "-9223372036854775809\n",
             report("-9223372036854775")},

        // Only the first line counts, and only its first 1023 bytes.
        Case{"second_line_ignored", Sensor::file, "47000\n99000\n",
             report("47")},
        Case{"empty_first_line", Sensor::file, "\n47000\n", report("0")},
        Case{"number_ends_at_byte_1023", Sensor::file,
             std::string(1018, ' ') + "47000\n", report("47")},
        Case{"number_cut_at_byte_1023", Sensor::file,
             std::string(1019, ' ') + "47000\n", report("4")},
        Case{"number_after_byte_1023", Sensor::file,
             std::string(1023, ' ') + "47000\n", report("0")},

        // The two failures.
        Case{"no_sensor_file", Sensor::missing, "", open_error},
        Case{"empty_sensor_file", Sensor::file, "", read_error},
        Case{"read_fails", Sensor::directory, "", read_error},

        // Arguments are never looked at.
        Case{"arguments_ignored",
             Sensor::file,
             "47000\n",
             report("47"),
             {"-h", "--version", "/dev/null", ""}},
        Case{"arguments_ignored_on_error",
             Sensor::missing,
             "",
             open_error,
             {"--help"}},

        // Standard output that cannot be written is no reason to complain
        // or fail.
        Case{"stdout_closed", Sensor::file, "47000\n", "", {}, Output::closed},
        Case{"stdout_full", Sensor::file, "47000\n", "", {}, Output::full},
        Case{
            "stdout_full_on_error", Sensor::missing, "", "", {}, Output::full}),
    [](const testing::TestParamInfo<Case> &p) {
	    return std::string(p.param.name);
    });

// Returns what unshare with these options says when it cannot run true,
// or nothing when it can.
std::string
refusal(std::vector<std::string> unshare)
{
	unshare.emplace_back("true");
	const Result r = run(unshare);
	if (!r.problem.empty())
		return r.problem;
	if (exited_zero(r.status))
		return "";
	std::string said = r.err;
	while (!said.empty() && said.back() == '\n')
		said.pop_back();
	return said.empty() ? "wait status " + std::to_string(r.status) : said;
}

// The shipped binary has the sysfs path built in, so it is given a thermal
// zone 0 of its own in a private mount namespace.  Root can make one; anyone
// else makes one inside a user namespace of their own, where they are root.
TEST(Shipped, ReadsThermalZoneZero)
{
	std::vector<std::string> unshare = {"unshare", "--mount"};
	const std::string as_root = refusal(unshare);
	if (!as_root.empty()) {
		unshare = {"unshare", "--user", "--map-root-user", "--mount"};
		const std::string as_user = refusal(unshare);
		if (!as_user.empty())
			GTEST_SKIP() << "cannot make a private mount namespace."
			             << "\nunshare --mount: " << as_root
			             << "\nunshare --user --map-root-user "
			                "--mount: "
			             << as_user;
	}

	const char *script = "mount -t tmpfs tmpfs /sys/class &&"
	                     " mkdir -p /sys/class/thermal/thermal_zone0 &&"
	                     " printf '51234\\n' >"
	                     " /sys/class/thermal/thermal_zone0/temp ||"
	                     " exit 99; exec \"$0\" --ignored";
	std::vector<std::string> args = unshare;
	args.insert(args.end(), {"sh", "-c", script, CPUTEMP_SHIPPED});
	const Result r = run(args);
	if (!r.problem.empty())
		FAIL() << "set-up failed: " << r.problem;
	if (WIFEXITED(r.status) && WEXITSTATUS(r.status) == 99)
		FAIL() << "set-up failed: " << r.err;

	EXPECT_EQ(r.out, report("51"));
	EXPECT_EQ(r.err, "");
	EXPECT_TRUE(exited_zero(r.status)) << "wait status " << r.status;
}

} // namespace

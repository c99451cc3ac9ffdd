// SPDX-License-Identifier: ISC

// End-to-end tests.  Each case lays out the sensor file in a directory of its
// own, runs the utility there as a child process and checks its standard
// output byte for byte where it can be seen, that nothing reaches standard
// error and how the child ended.  A failure to lay out a case or start the
// child is reported as "set-up failed", never as a wrong result.
//
// The table runs against the fixture build, or, where CPUTEMP_TEST_PROGRAM
// names one, against any build of the utility, which reads the real sysfs
// path: each case is then its thermal zone 0 in a private mount namespace.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace std::string_literals;
namespace fs = std::filesystem;

// Each case has a directory of its own, so that they can run side by side.
// The test build reads its sensor from the file "temp" in the directory it
// is started in.
const fs::path cases_dir = CPUTEMP_CASES_DIR;
const char *const sensor_name = "temp";

// What CPUTEMP_TEST_PROGRAM names, made absolute, since each case runs in a
// directory of its own; empty where it is not set.
std::string
program_given()
{
	const char *given = std::getenv("CPUTEMP_TEST_PROGRAM");
	if (given == nullptr || *given == '\0')
		return "";
	return fs::absolute(given).string();
}

const std::string test_program = program_given();

enum class Sensor { file, missing, directory };
// Standard output: a file, closed, a full device, or a pipe whose reader has
// gone.
enum class Output { captured, closed, full, broken_pipe };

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

// Runs args, searched on PATH, in dir, with standard input from /dev/null,
// standard output as asked, standard error into a file, and every signal's
// action the default, whatever the test runner was given.  A wrapper, which
// sets the scene and then starts the program, is given the program's
// standard output and error as descriptors 3 and 4 to hand on, and as its
// own the file "wrapper", which must stay empty: nothing it opens can then
// take the place of a closed standard output.
Result
run(const fs::path &dir, const std::vector<std::string> &args,
    Output output = Output::captured, bool wrapper = false)
{
	Result r;
	const fs::path out = dir / "stdout";
	const fs::path err = dir / "stderr";
	const fs::path said = dir / "wrapper";
	const int out_fd = wrapper ? 3 : 1;
	const int err_fd = wrapper ? 4 : 2;
	std::error_code ec;
	fs::create_directories(dir, ec);

	std::vector<char *> argv;
	argv.reserve(args.size() + 1);
	for (const std::string &arg : args)
		// cppcheck-suppress useStlAlgorithm ; clearer than transform
		argv.push_back(const_cast<char *>(arg.c_str()));
	argv.push_back(nullptr);

	int pipe_fds[2] = {-1, -1};
	if (output == Output::broken_pipe) {
		if (pipe(pipe_fds) != 0) {
			r.problem =
			    "cannot make a pipe: "s + std::strerror(errno);
			return r;
		}
		close(pipe_fds[0]);
	}

	const int wr = O_WRONLY | O_CREAT | O_TRUNC;
	posix_spawn_file_actions_t fa;
	posix_spawn_file_actions_init(&fa);
	posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
	posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
	switch (output) {
	case Output::captured:
		posix_spawn_file_actions_addopen(&fa, out_fd, out.c_str(), wr,
		                                 0644);
		break;
	case Output::closed:
		posix_spawn_file_actions_addclose(&fa, out_fd);
		break;
	case Output::full:
		posix_spawn_file_actions_addopen(&fa, out_fd, "/dev/full",
		                                 O_WRONLY, 0);
		break;
	case Output::broken_pipe:
		posix_spawn_file_actions_adddup2(&fa, pipe_fds[1], out_fd);
		break;
	}
	posix_spawn_file_actions_addopen(&fa, err_fd, err.c_str(), wr, 0644);
	if (wrapper) {
		posix_spawn_file_actions_addopen(&fa, 1, said.c_str(), wr,
		                                 0644);
		posix_spawn_file_actions_adddup2(&fa, 1, 2);
	}

	posix_spawnattr_t attr;
	posix_spawnattr_init(&attr);
	sigset_t all;
	sigfillset(&all);
	posix_spawnattr_setsigdefault(&attr, &all);
	posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

	pid_t child = 0;
	const int rc =
	    posix_spawnp(&child, argv[0], &fa, &attr, argv.data(), environ);
	posix_spawnattr_destroy(&attr);
	posix_spawn_file_actions_destroy(&fa);
	if (pipe_fds[1] != -1)
		close(pipe_fds[1]);
	if (rc != 0) {
		r.problem = "cannot run " + args[0] + ": " + std::strerror(rc);
	} else if (waitpid(child, &r.status, 0) != child) {
		r.problem = "cannot wait for " + args[0];
	} else {
		if (wrapper)
			r.problem = slurp(said);
		r.out = slurp(out);
		r.err = slurp(err);
	}
	return r;
}

bool
exited_zero(int status)
{
	return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How a run ends: with status 0, or, like every Unix filter that writes to a
// pipe nobody reads, killed by SIGPIPE.
enum class End { exit_zero, sigpipe };

std::string
describe(int status)
{
	if (WIFEXITED(status))
		return "exit status " + std::to_string(WEXITSTATUS(status));
	if (WIFSIGNALED(status))
		return "killed by signal "s + std::to_string(WTERMSIG(status));
	return "wait status " + std::to_string(status);
}

bool
ended(int status, End end)
{
	if (end == End::sigpipe)
		return WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE;
	return exited_zero(status);
}

struct Case {
	const char *name;
	Sensor sensor;
	std::string content;
	// What standard output must hold, or nothing where it cannot be seen.
	std::optional<std::string> expected;
	std::vector<std::string> args = {};
	Output output = Output::captured;
	End end = End::exit_zero;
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

// Makes dir afresh with the case's sensor in it.
std::string
lay_out(const fs::path &dir, const Case &c)
{
	std::error_code ec;
	fs::remove_all(dir, ec);
	if (!fs::create_directories(dir, ec))
		return "cannot make directory " + dir.string();
	const fs::path sensor = dir / sensor_name;
	if (c.sensor == Sensor::directory && !fs::create_directory(sensor, ec))
		return "cannot make directory " + sensor.string();
	if (c.sensor == Sensor::file) {
		std::ofstream f(sensor, std::ios::binary);
		f << c.content;
		if (!f.flush())
			return "cannot write " + sensor.string();
	}
	return "";
}

// Returns what unshare with these options says when it cannot run true,
// or nothing when it can.
std::string
refusal(const fs::path &dir, std::vector<std::string> unshare)
{
	unshare.emplace_back("true");
	const Result r = run(dir, unshare);
	if (!r.problem.empty())
		return r.problem;
	if (exited_zero(r.status))
		return "";
	std::string said = r.err;
	while (!said.empty() && said.back() == '\n')
		said.pop_back();
	return said.empty() ? "wait status " + std::to_string(r.status) : said;
}

// The options with which unshare makes a private mount namespace here, or,
// in refused, why it cannot.  Root can make one; anyone else makes one
// inside a user namespace of their own, where they are root.
struct Unshare {
	std::vector<std::string> command;
	std::string refused;
};

Unshare
private_mounts(const fs::path &dir)
{
	Unshare u{{"unshare", "--mount"}, ""};
	const std::string as_root = refusal(dir, u.command);
	if (as_root.empty())
		return u;
	u.command = {"unshare", "--user", "--map-root-user", "--mount"};
	const std::string as_user = refusal(dir, u.command);
	if (!as_user.empty())
		u.refused =
		    "cannot make a private mount namespace."
		    "\nunshare --mount: " +
		    as_root +
		    "\nunshare --user --map-root-user --mount: " + as_user;
	return u;
}

// Runs program with args in a private mount namespace in which
// /sys/class/thermal/thermal_zone0, a link as the kernel's own is, leads to
// dir.  The wrapper moves the standard output asked for, and standard error,
// into place as it starts the program.
Result
run_in_zone(std::vector<std::string> unshare, const fs::path &dir,
            const std::string &program, const std::vector<std::string> &args,
            Output output)
{
	// Checked here: the shell would say it on the program's standard error.
	if (access(program.c_str(), X_OK) != 0) {
		Result r;
		r.problem =
		    "cannot run " + program + ": " + std::strerror(errno);
		return r;
	}
	std::string script = "mount -t tmpfs tmpfs /sys/class &&"
	                     " mkdir /sys/class/thermal &&"
	                     " ln -s \"$1\" /sys/class/thermal/thermal_zone0 ||"
	                     " { echo cannot make thermal_zone0; exit 1; };"
	                     " shift; exec \"$0\" \"$@\" 2>&4 4>&- ";
	script += output == Output::closed ? ">&- 3>&-" : ">&3 3>&-";
	unshare.insert(unshare.end(),
	               {"sh", "-c", script, program, dir.string()});
	unshare.insert(unshare.end(), args.begin(), args.end());
	return run(dir, unshare, output, true);
}

// Lays out the case and runs program on it: the fixture build in the case's
// directory, any other build in a thermal zone 0 of the case's own.
void
expect_case(const Case &c, const std::string &program)
{
	const fs::path dir = cases_dir / c.name;
	const std::string laid_out = lay_out(dir, c);
	if (!laid_out.empty())
		FAIL() << "set-up failed: " << laid_out;

	Result r;
	if (program == CPUTEMP_FIXTURE_BUILD) {
		std::vector<std::string> args = {program};
		args.insert(args.end(), c.args.begin(), c.args.end());
		r = run(dir, args, c.output);
	} else {
		const Unshare unshare = private_mounts(dir);
		if (!unshare.refused.empty())
			GTEST_SKIP() << unshare.refused;
		r = run_in_zone(unshare.command, dir, program, c.args,
		                c.output);
	}
	if (!r.problem.empty())
		FAIL() << "set-up failed: " << r.problem;

	if (c.expected.has_value()) {
		EXPECT_EQ(r.out, *c.expected);
	}
	EXPECT_EQ(r.err, "");
	EXPECT_TRUE(ended(r.status, c.end)) << describe(r.status);
}

class Report : public testing::TestWithParam<Case>
{
};

TEST_P(Report, StdoutStderrAndEnd)
{
	expect_case(GetParam(), test_program.empty() ? CPUTEMP_FIXTURE_BUILD
	                                             : test_program);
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
        // or fail; what it would have held cannot be seen.
        Case{"stdout_closed",
             Sensor::file,
             "47000\n",
             std::nullopt,
             {},
             Output::closed},
        Case{"stdout_full",
             Sensor::file,
             "47000\n",
             std::nullopt,
             {},
             Output::full},
        Case{"stdout_full_on_error",
             Sensor::missing,
             "",
             std::nullopt,
             {},
             Output::full},
        // A pipe whose reader has gone ends it, as it ends every filter.
        Case{"stdout_pipe_closed",
             Sensor::file,
             "47000\n",
             std::nullopt,
             {},
             Output::broken_pipe,
             End::sigpipe},
        Case{"stdout_pipe_closed_on_error",
             Sensor::missing,
             "",
             std::nullopt,
             {},
             Output::broken_pipe,
             End::sigpipe}),
    [](const testing::TestParamInfo<Case> &p) {
	    return std::string(p.param.name);
    });

// The shipped binary has the sysfs path built in, so it is given a thermal
// zone 0 of its own, as the program that CPUTEMP_TEST_PROGRAM names is, which
// then runs here in its place.
TEST(Shipped, ReadsThermalZoneZero)
{
	expect_case(Case{"shipped",
	                 Sensor::file,
	                 "51234\n",
	                 report("51"),
	                 {"--ignored"}},
	            test_program.empty() ? CPUTEMP_SHIPPED : test_program);
}

} // namespace

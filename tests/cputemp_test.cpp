// SPDX-License-Identifier: ISC

// End-to-end tests.  Each case lays out the sensor file in a directory of its
// own, runs the utility there as a child process and checks its standard
// output byte for byte where it can be seen, its standard error, which only
// a failed write may reach, and how the child ended.  The child has an
// environment that the runner states, never the runner's own.  A failure to lay
// out a case or start the child is reported as "set-up failed", never as a
// wrong result.
// Each case is the one case that catches some mistake of tests/faults.txt,
// or says why it stays in a comment just above it that starts "Stays:".
//
// The table runs against the fixture build, or, where CPUTEMP_TEST_PROGRAM
// names one, against any build of the utility, which reads the real sysfs
// path: each case then runs it in a root directory of its own, which holds
// the program, the loader and libraries it needs, and a thermal zone 0 laid
// out as the kernel lays it out.  Nothing is mounted, so that this works in a
// chroot with no /sys as well as on a host: root enters the case's root with
// chroot, anyone else in a user namespace of their own.

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace std::string_literals;
namespace fs = std::filesystem;

// The fixture build reads its sensor from the file sensor_name in the
// directory it is started in.
const char *const sensor_name = CPUTEMP_SENSOR_NAME;
// A case skips, saying why, where it cannot have what it needs; in a tree
// where every case can, as CI's trees are, it fails instead.
constexpr bool must_run = CPUTEMP_TESTS_MUST_RUN;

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

// The one program, other than the fixture build, that this run tests.
std::string
isolated_program()
{
	return test_program.empty() ? CPUTEMP_SHIPPED : test_program;
}

// This tree's own programs are built with the runner's flags.  Under the
// address, thread or memory sanitizer they cannot start without /proc, which
// a case's root has not.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CPUTEMP_NEEDS_PROC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||     \
    __has_feature(memory_sanitizer)
#define CPUTEMP_NEEDS_PROC 1
#endif
#endif
#ifndef CPUTEMP_NEEDS_PROC
#define CPUTEMP_NEEDS_PROC 0
#endif

enum class Sensor { file, missing, directory };
// Standard output: a file, closed, a full device, a pipe whose reader has
// gone, or a terminal that has hung up, as one does when its connection drops.
enum class Output { captured, closed, full, broken_pipe, terminal_gone };
// Where the child runs: in the case's directory, or in the case's root,
// entered with chroot alone or from a user namespace of its own.
enum class Enter { directory, chroot, user_namespace };

struct Result {
	std::string problem; // why the child could not be run, if it was not
	std::string out;
	std::string err;
	int status = -1;
};

std::string
slurp(const fs::path &path)
{
	std::string all;
	const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	char buffer[4096];
	ssize_t n = 0;
	while (fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0)
		all.append(buffer, static_cast<size_t>(n));
	if (fd >= 0)
		close(fd);
	return all;
}

// A child tells the runner which of its steps failed, and why, down a pipe
// that closes as it execs; it can call nothing that is not async-signal-safe.
int child_report = -1;

[[noreturn]] void
child_failed(const char *step)
{
	struct {
		int error;
		char step[64];
	} said{errno, {}};
	const size_t n = std::min(std::strlen(step), sizeof said.step);
	std::copy(step, step + n, said.step);
	const ssize_t sent = write(child_report, &said, sizeof said.error + n);
	(void)sent;
	_exit(127);
}

// Puts at target the descriptor fd that step just opened.
void
child_put(int target, const char *step, int fd)
{
	if (fd < 0)
		child_failed(step);
	if (fd != target) {
		if (dup2(fd, target) < 0)
			child_failed(step);
		close(fd);
	}
}

void
child_enter(Enter enter, const char *place)
{
	if (enter == Enter::directory) {
		if (chdir(place) != 0)
			child_failed("chdir");
		return;
	}
	if (enter == Enter::user_namespace && unshare(CLONE_NEWUSER) != 0)
		child_failed("unshare(CLONE_NEWUSER)");
	if (chroot(place) != 0)
		child_failed("chroot");
	if (chdir("/") != 0)
		child_failed("chdir /");
}

// A descriptor the runner opens for a child, moved above the three standard
// ones, where the child's own cannot land on it, and closed on exec.
int
lifted(int fd)
{
	if (fd < 0)
		return fd;
	const int high = fcntl(fd, F_DUPFD_CLOEXEC, 3);
	close(fd);
	return high;
}

// What the child of pid said through the pipe from before it exec'd or ended,
// as "step: reason", or nothing; waits for it and sets r's status.
std::string
reap(pid_t pid, Result &r, int from)
{
	std::string said;
	char buffer[256];
	ssize_t n = 0;
	while ((n = read(from, buffer, sizeof buffer)) != 0) {
		if (n < 0 && errno != EINTR)
			break;
		if (n > 0)
			said.append(buffer, static_cast<size_t>(n));
	}
	close(from);
	while (waitpid(pid, &r.status, 0) != pid) {
		if (errno != EINTR)
			return "cannot wait for the child: "s +
			       std::strerror(errno);
	}
	int error = 0;
	if (said.size() < sizeof error)
		return said.empty() ? "" : "the child's report was cut short";
	std::memcpy(&error, said.data(), sizeof error);
	return said.substr(sizeof error) + ": " + std::strerror(error);
}

// Opens the far end of a terminal whose near end is already closed: a write
// to it fails at once, as on a terminal that has hung up, and stdio buffers
// its line there, so that the line is lost as it is printed, not as it is
// flushed.
int
hung_up_terminal()
{
	const int near = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
	char name[64];
	int far = -1;
	if (near >= 0 && grantpt(near) == 0 && unlockpt(near) == 0 &&
	    ptsname_r(near, name, sizeof name) == 0)
		far = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
	const int error = errno;
	if (near >= 0)
		close(near);
	errno = error;
	return far;
}

// What a child is to run, and how: its standard output and error, where it
// runs, and what it execs.
struct Start {
	const char *out;
	const char *err;
	Output output;
	int given; // the descriptor to be its standard output, or -1
	Enter enter;
	const char *place;
	char *const *argv;
	char *const *envp;
};

[[noreturn]] void
child_start(const Start &s)
{
	const int wr = O_WRONLY | O_CREAT | O_TRUNC;
	child_put(0, "open /dev/null", open("/dev/null", O_RDONLY));
	if (s.output == Output::captured)
		child_put(1, "open stdout", open(s.out, wr, 0644));
	if (s.output == Output::full)
		child_put(1, "open /dev/full", open("/dev/full", O_WRONLY));
	if (s.given >= 0)
		child_put(1, "dup standard output", dup(s.given));
	child_put(2, "open stderr", open(s.err, wr, 0644));
	if (s.output == Output::closed)
		close(1);
	struct sigaction dfl = {};
	dfl.sa_handler = SIG_DFL;
	for (int sig = 1; sig < NSIG; sig++)
		sigaction(sig, &dfl, nullptr);
	sigset_t none;
	sigemptyset(&none);
	if (sigprocmask(SIG_SETMASK, &none, nullptr) != 0)
		child_failed("sigprocmask");
	child_enter(s.enter, s.place);
	execve(s.argv[0], s.argv, s.envp);
	child_failed("exec");
}

// Starts a child as s says, which runs in the runner's memory until it
// execs, as vfork has it: that spares a copy of the runner for each case.
// No signal reaches it there before its own actions are the default.
// Sets errno where it cannot.
pid_t
start(const Start &s)
{
	sigset_t all;
	sigset_t was;
	sigfillset(&all);
	sigprocmask(SIG_SETMASK, &all, &was);
	const pid_t child = vfork();
	if (child == 0)
		child_start(s);
	const int error = errno;
	sigprocmask(SIG_SETMASK, &was, nullptr);
	errno = error;
	return child;
}

// Runs args in place, or with place as its root, with standard input from
// /dev/null, standard output as asked, standard error into a file in dir,
// every signal's action the default and none blocked, whatever the test
// runner was given, and env as its environment.
Result
run(const fs::path &place, Enter enter, const fs::path &dir,
    const std::vector<std::string> &args, const std::vector<std::string> &env,
    Output output = Output::captured)
{
	Result r;
	const std::string out = (dir / "stdout").string();
	const std::string err = (dir / "stderr").string();

	std::vector<char *> argv;
	argv.reserve(args.size() + 1);
	for (const std::string &arg : args)
		// cppcheck-suppress useStlAlgorithm ; clearer than transform
		argv.push_back(const_cast<char *>(arg.c_str()));
	argv.push_back(nullptr);
	std::vector<char *> envp;
	envp.reserve(env.size() + 1);
	for (const std::string &var : env)
		// cppcheck-suppress useStlAlgorithm ; clearer than transform
		envp.push_back(const_cast<char *>(var.c_str()));
	envp.push_back(nullptr);

	int told[2] = {-1, -1};
	int pipe_fds[2] = {-1, -1};
	if (pipe2(told, O_CLOEXEC) != 0 || (output == Output::broken_pipe &&
	                                    pipe2(pipe_fds, O_CLOEXEC) != 0)) {
		r.problem = "cannot make a pipe: "s + std::strerror(errno);
		return r;
	}
	told[0] = lifted(told[0]);
	told[1] = lifted(told[1]);
	// The write end of the pipe, or the terminal, that becomes the child's
	// standard output.
	int given = -1;
	if (output == Output::broken_pipe) {
		close(pipe_fds[0]);
		given = lifted(pipe_fds[1]);
	}
	if (output == Output::terminal_gone) {
		given = lifted(hung_up_terminal());
		if (given < 0) {
			r.problem =
			    "cannot open a terminal: "s + std::strerror(errno);
			close(told[0]);
			close(told[1]);
			return r;
		}
	}

	child_report = told[1];
	const pid_t child =
	    start(Start{out.c_str(), err.c_str(), output, given, enter,
	                place.c_str(), argv.data(), envp.data()});
	const int fork_error = errno;
	close(told[1]);
	if (given >= 0)
		close(given);
	if (child < 0) {
		close(told[0]);
		r.problem = "cannot fork: "s + std::strerror(fork_error);
		return r;
	}
	r.problem = reap(child, r, told[0]);
	if (r.problem.empty()) {
		r.out = slurp(out);
		r.err = slurp(err);
	}
	return r;
}

// The environment of the fixture build, and nothing of the runner's own, a
// preloaded library among it: what tests/CMakeLists.txt says this tree's
// programs need to start here, which is nothing but, where qemu-user runs
// them, where their runtime is.
const std::vector<std::string> fixture_environment = {CPUTEMP_RUN_ENVIRONMENT};

// This run's directory, which holds each case's, made where it is first
// needed: in TMPDIR, or /tmp, where every user can write, whoever owns the
// tree, and made afresh by each run, so that runs side by side, by other
// users, or after one that was killed, never meet.  A case's directory goes
// as it passes, and is kept, and named, where it fails; the rest goes as the
// runner ends, and this one with it where nothing was kept.
struct RunDir {
	fs::path dir;
	std::string problem;
	RunDir()
	{
		const char *tmp = std::getenv("TMPDIR");
		const std::string in =
		    tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
		std::string made = in + "/cputemp-test.XXXXXX";
		if (mkdtemp(made.data()) == nullptr)
			problem = "cannot make a directory in " + in + ": " +
			          std::strerror(errno);
		else
			dir = fs::absolute(made);
	}
	RunDir(const RunDir &) = delete;
	RunDir &operator=(const RunDir &) = delete;
	~RunDir()
	{
		if (!dir.empty())
			rmdir(dir.c_str());
	}
};

const RunDir &
run_dir()
{
	static const RunDir made;
	return made;
}

// How a child enters a root of its own here, or, in refused, why it cannot.
// Root can chroot; anyone else can once in a user namespace of their own,
// where they hold every capability.  A kernel refuses that namespace to a
// process in a chroot.  Any other failure to try is a set-up failure,
// in problem.
struct Isolation {
	Enter enter = Enter::chroot;
	std::string refused;
	std::string problem;
};

// Tried by a child in an empty directory, which it cannot then exec: that
// failure, and no earlier one, shows it entered.
Isolation
probe_isolation()
{
	Isolation found;
	const fs::path dir = run_dir().dir / "probe";
	std::error_code ec;
	if (!fs::create_directory(dir, ec)) {
		found.problem =
		    "cannot make " + dir.string() + ": " + ec.message();
		return found;
	}
	for (const Enter enter : {Enter::chroot, Enter::user_namespace}) {
		const Result r =
		    run(dir, enter, dir, {"/"}, {}, Output::closed);
		if (r.problem.rfind("exec: ", 0) == 0) {
			found.enter = enter;
			found.refused.clear();
			break;
		}
		if (r.problem.rfind("chroot: ", 0) != 0 &&
		    r.problem.rfind("unshare(CLONE_NEWUSER): ", 0) != 0) {
			found.problem =
			    r.problem.empty() ? "the probe ran /" : r.problem;
			break;
		}
		if (!found.refused.empty())
			found.refused += "; ";
		found.refused += r.problem;
	}
	fs::remove_all(dir, ec);
	if (!found.refused.empty())
		found.refused =
		    "no case can have a root of its own: " + found.refused;
	return found;
}

const Isolation &
isolation()
{
	static const Isolation found = probe_isolation();
	return found;
}

bool
exited_zero(int status)
{
	return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How a run ends: with status 0; with status 1 and a line on standard error,
// where its line could not be written; or, like every Unix filter that writes
// to a pipe nobody reads, killed by SIGPIPE.
enum class End { exit_zero, write_error, sigpipe };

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
	if (end == End::write_error)
		return WIFEXITED(status) && WEXITSTATUS(status) == 1;
	return exited_zero(status);
}

// The program and what it loads, put once for this run in its directory,
// from which each case's root is linked: the program as "cputemp", and its
// loader and libraries as tests/stage lays them out, where the program finds
// them with nothing set.  The stager states its own environment: of the
// runner's it is given only qemu-user's prefix, where the runner was given
// one, as an argument: it is where a foreign program's runtime is.
std::string
fill_stock(const std::string &program, const fs::path &dir)
{
	std::error_code ec;
	const fs::path root = dir / "root";
	if (!fs::create_directories(root, ec))
		return "cannot make " + root.string() + ": " + ec.message();
	if (!fs::copy_file(program, root / "cputemp", ec))
		return "cannot copy " + program + ": " + ec.message();
	const char *prefix = std::getenv("QEMU_LD_PREFIX");
	const Result r = run(dir, Enter::directory, dir,
	                     {CPUTEMP_STAGE, program, root.string(),
	                      prefix != nullptr ? prefix : ""},
	                     {});
	if (!r.problem.empty())
		return CPUTEMP_STAGE ": "s + r.problem;
	if (exited_zero(r.status))
		return "";
	const std::string said =
	    r.err.substr(0, r.err.find_last_not_of('\n') + 1);
	return CPUTEMP_STAGE ", "s + describe(r.status) +
	       (said.empty() ? "" : ": " + said);
}

// A path of the stock's root, relative to it, and whether it is a directory.
struct Held {
	fs::path path;
	bool directory;
};

// What the stock's root holds, read once, each directory before what it
// holds, so that each case's root is made from the list alone.
std::string
list_held(const fs::path &from, std::vector<Held> &held)
{
	std::error_code ec;
	for (auto it = fs::recursive_directory_iterator(from, ec);
	     !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
		held.push_back(
		    {it->path().lexically_relative(from), it->is_directory()});
	return ec ? "cannot read " + from.string() + ": " + ec.message() : "";
}

// Removed as the runner ends.
struct Stock {
	fs::path dir;
	std::string problem;
	std::vector<Held> held;
	Stock()
	    : dir(run_dir().dir / "stock"),
	      problem(fill_stock(isolated_program(), dir))
	{
		if (problem.empty())
			problem = list_held(dir / "root", held);
	}
	Stock(const Stock &) = delete;
	Stock &operator=(const Stock &) = delete;
	~Stock()
	{
		std::error_code ec;
		fs::remove_all(dir, ec);
	}
};

const Stock &
stock()
{
	static const Stock made;
	return made;
}

// Gives root what the stock holds, as hard links, or copies where it cannot.
std::string
link_stock(const fs::path &root)
{
	std::error_code ec;
	const fs::path from = stock().dir / "root";
	if (!fs::create_directory(root, ec) && ec)
		return "cannot make " + root.string() + ": " + ec.message();
	for (const Held &held : stock().held) {
		const fs::path to = root / held.path;
		if (held.directory) {
			fs::create_directory(to, ec);
		} else {
			fs::create_hard_link(from / held.path, to, ec);
			if (ec)
				fs::copy_file(from / held.path, to, ec);
		}
		if (ec)
			return "cannot give " + root.string() + " " +
			       (from / held.path).string() + ": " +
			       ec.message();
	}
	return "";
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

// The lines the utility prints, each written here alone and on a line of its
// own: tests/lines.sh reads them here for the scripts that expect them too.
// The report holds the degrees between its head and its tail.  A line that
// cannot be written is said on standard error, as write_error and then the
// C library's reason, which for a full device glibc and musl word alike.
const std::string report_head = "CPU temperature: ";
const std::string report_tail = " C\n";
const std::string open_error = "Error opening file\n";
const std::string read_error = "Error reading file\n";
const std::string write_error = "cputemp: write error: ";
const std::string full_reason = "No space left on device";

std::string
report(const char *degrees)
{
	return report_head + degrees + report_tail;
}

// What standard error may hold at the end of case c: nothing, or, where its
// line could not be written, the one line that says why, in the words of the
// C library the program was built with: glibc's and musl's differ for EIO.
std::vector<std::string>
stderr_lines(const Case &c)
{
	if (c.end != End::write_error)
		return {""};
	switch (c.output) {
	case Output::closed:
		return {write_error + "Bad file descriptor\n"};
	case Output::full:
		return {write_error + full_reason + "\n"};
	case Output::terminal_gone:
		return {write_error + "Input/output error\n",
		        write_error + "I/O error\n"};
	default:
		return {};
	}
}

void
expect_stderr(const std::string &err, const Case &c)
{
	const std::vector<std::string> lines = stderr_lines(c);
	if (lines.size() == 1) {
		EXPECT_EQ(err, lines.front());
		return;
	}
	EXPECT_NE(std::find(lines.begin(), lines.end(), err), lines.end())
	    << "standard error: \"" << err << "\"";
}

// Makes the case's sensor as the file sensor, in a directory that is there.
std::string
lay_out(const fs::path &sensor, const Case &c)
{
	std::error_code ec;
	if (c.sensor == Sensor::directory && !fs::create_directory(sensor, ec))
		return "cannot make directory " + sensor.string();
	if (c.sensor == Sensor::file) {
		const int fd =
		    open(sensor.c_str(),
		         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
		const auto size = static_cast<ssize_t>(c.content.size());
		bool written = fd >= 0 && write(fd, c.content.data(),
		                                c.content.size()) == size;
		if (fd >= 0 && close(fd) != 0)
			written = false;
		if (!written)
			return "cannot write " + sensor.string();
	}
	return "";
}

// Makes root hold the program and what it loads, and a thermal zone 0 as
// the kernel lays it out, whose sensor is the case's.
std::string
lay_out_root(const fs::path &root, const Case &c)
{
	std::string linked = link_stock(root);
	if (!linked.empty())
		return linked;
	const fs::path zone =
	    root / "sys/devices/virtual/thermal/thermal_zone0";
	std::error_code ec;
	for (const fs::path &made : {zone, root / "sys/class/thermal"})
		if (!fs::create_directories(made, ec) && ec)
			return "cannot make directory " + made.string() + ": " +
			       ec.message();
	std::string laid_out = lay_out(zone / "temp", c);
	if (!laid_out.empty())
		return laid_out;
	fs::create_directory_symlink(
	    "../../devices/virtual/thermal/thermal_zone0",
	    root / "sys/class/thermal/thermal_zone0", ec);
	return ec ? "cannot link thermal_zone0: " + ec.message() : "";
}

// Lays out the case in dir and runs the fixture build there.
Result
run_in_directory(const fs::path &dir, const Case &c)
{
	Result r;
	r.problem = lay_out(dir / sensor_name, c);
	if (!r.problem.empty())
		return r;
	std::vector<std::string> args = {CPUTEMP_FIXTURE_BUILD};
	args.insert(args.end(), c.args.begin(), c.args.end());
	return run(dir, Enter::directory, dir, args, fixture_environment,
	           c.output);
}

// Lays out the case in a root of its own in dir and runs the program there.
Result
run_in_root(const fs::path &dir, const Case &c)
{
	Result r;
	r.problem = stock().problem;
	const fs::path root = dir / "root";
	if (r.problem.empty())
		r.problem = lay_out_root(root, c);
	if (!r.problem.empty())
		return r;
	std::vector<std::string> args = {"/cputemp"};
	args.insert(args.end(), c.args.begin(), c.args.end());
	return run(root, isolation().enter, dir, args, {}, c.output);
}

// Removes the case's directory as the case ends, unless it failed.
struct Kept {
	fs::path dir;
	explicit Kept(fs::path d) : dir(std::move(d))
	{
	}
	Kept(const Kept &) = delete;
	Kept &operator=(const Kept &) = delete;
	~Kept()
	{
		if (testing::Test::HasFailure())
			return;
		std::error_code ec;
		fs::remove_all(dir, ec);
		if (ec)
			ADD_FAILURE() << "cannot remove " << dir.string()
			              << ": " << ec.message();
	}
};

// Why no case here can have a terminal, or nothing: in a chroot whose /dev
// has no terminals mounted, as a bare one has not, /dev/ptmx opens none.
const std::string &
terminal_refused()
{
	static const std::string why = [] {
		const int fd = hung_up_terminal();
		if (fd < 0)
			return "no case can have a terminal: /dev/ptmx: "s +
			       std::strerror(errno);
		close(fd);
		return ""s;
	}();
	return why;
}

// Why case c cannot run here, against the fixture build or another program,
// or nothing.
std::string
refusal(const Case &c, bool fixture)
{
	if (!fixture && !isolation().refused.empty())
		return isolation().refused;
	if (c.output == Output::terminal_gone)
		return terminal_refused();
	return "";
}

// Lays out the case and runs program on it: the fixture build in the case's
// directory, any other build in a root of the case's own.
void
expect_case(const Case &c, const std::string &program)
{
	SCOPED_TRACE("program: " + program);
	testing::Test::RecordProperty("program", program);
	// Whatever umask the runner was given, the case's files can be read and
	// its directories entered by their owner.
	umask(022);
	if (!run_dir().problem.empty())
		FAIL() << "set-up failed: " << run_dir().problem;
	const fs::path dir = run_dir().dir / c.name;
	std::error_code ec;
	if (!fs::create_directory(dir, ec))
		FAIL() << "set-up failed: cannot make " << dir.string() << ": "
		       << ec.message();
	SCOPED_TRACE("the case's directory, kept: " + dir.string());
	const Kept kept(dir);

	const bool fixture = program == CPUTEMP_FIXTURE_BUILD;
	if (!fixture && !isolation().problem.empty())
		FAIL() << "set-up failed: " << isolation().problem;
	const std::string refused = refusal(c, fixture);
	if (!refused.empty()) {
		if (must_run)
			FAIL() << "cannot run: " << refused;
		GTEST_SKIP() << refused;
	}
	const Result r =
	    fixture ? run_in_directory(dir, c) : run_in_root(dir, c);
	if (!r.problem.empty())
		FAIL() << "set-up failed: " << r.problem;

	if (c.expected.has_value()) {
		EXPECT_EQ(r.out, *c.expected);
	}
	expect_stderr(r.err, c);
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

// The table stands apart from the macro, which would compile it twice, once
// in code that never runs, and goes to testing::ValuesIn: testing::Values
// would hold the cases in a tuple of as many members, each copied by code of
// its own.  All of it is compiled at the build type's level of optimisation.
const Case cases[] = {
    // The reading and its conversion.
    // Stays: the reading as the kernel writes it; each mistake that fails
    // it fails arguments_ignored too, which differs only by its arguments.
    Case{"plain_reading", Sensor::file, "47000\n", report("47")},
    Case{"no_final_newline", Sensor::file, "47000", report("47")},
    // Stays: a reading just under a whole degree; each rounding that it
    // catches, under_one_degree, just under the first, catches too.
    Case{"truncates_not_rounds", Sensor::file, "47999\n", report("47")},
    Case{"one_degree", Sensor::file, "1000\n", report("1")},
    Case{"under_one_degree", Sensor::file, "999\n", report("0")},
    // Stays: a negative reading with a fraction of a degree; each mistake
    // that rounds or floors it moves never_minus_zero's or smallest's too.
    Case{"negative_toward_zero", Sensor::file, "-1500\n", report("-1")},
    Case{"never_minus_zero", Sensor::file, "-999\n", report("0")},
    Case{"blanks_and_plus", Sensor::file, "  +52000\n", report("52")},
    Case{"every_leading_space", Sensor::file, "\t\v\f\r 52000\n", report("52")},
    Case{"trailing_letters", Sensor::file, "52000abc\n", report("52")},
    // Stays: no number at all; a mistake that reads one here reads one in
    // trailing_letters or hex_not_read too, and one that tells it as a
    // failure tells blank_after_sign's too.
    Case{"letters_only", Sensor::file, "abc\n", report("0")},
    // Stays: a leading zero, which base 0 reads as octal; base 0 reads
    // hex_not_read's reading as hex too, and no other base reads octal
    // alone.
    Case{"leading_zero_not_octal", Sensor::file, "047000\n", report("47")},
    Case{"hex_not_read", Sensor::file, "0x1F400\n", report("0")},
    Case{"blank_after_sign", Sensor::file, "- 5000\n", report("0")},
    Case{"two_signs", Sensor::file, "+-5000\n", report("0")},
    Case{"nul_before_number", Sensor::file,
         "\0"
         "47000\n"s,
         report("0")},
    // Stays: a NUL in the line, where the number ends as at the end of any
    // string; only a reading of the line by its length, not as a string,
    // could go past it.
    Case{"nul_after_number", Sensor::file,
         "47000\0"
         "999\n"s,
         report("47")},

    // Readings beyond 32 bits, where long is 32 bits wide.
    // Stays: where long is 32 bits wide, as on i386, strtol or atol in the
    // place of strtoll cuts it; here long is 64 bits wide, and each mistake
    // of 32 bits fails below_32_bits too.
    Case{"above_32_bits", Sensor::file, "3000000000\n", report("3000000")},
    // Stays: the same, below: each mistake of 32 bits that fails it here
    // fails above_32_bits too.
    Case{"below_32_bits", Sensor::file, "-3000000000\n", report("-3000000")},
    // Stays: the degrees too are beyond 32 bits, as a long of 32 bits would
    // cut them; each mistake that does fails the readings beyond 64 bits
    // too, whose degrees are beyond 32 bits as well.
    Case{"degrees_above_32_bits", Sensor::file, "5000000000000\n",
         report("5000000000")},

    // Readings beyond 64 bits saturate.
    // Stays: the greatest reading, read exactly; its degrees are those of
    // every reading above it, so that each mistake that fails it fails
    // above_largest too.
    Case{"largest", Sensor::file, "9223372036854775807\n",
         report("9223372036854775")},
    // Stays: the least reading beyond the 64-bit range; each mistake of
    // saturation that fails it, as strtoull's, fails far_above_largest or
    // below_smallest too.
    Case{"above_largest", Sensor::file, "9223372036854775808\n",
         report("9223372036854775")},
    // Stays: a reading beyond even 64 unsigned bits, which strtoll
    // saturates as it saturates above_largest; each mistake that fails it
    // fails that row or largest too.
    Case{"far_above_largest", Sensor::file, std::string(900, '9') + "\n",
         report("9223372036854775")},
    // Stays: the least reading, read exactly; its degrees are those of
    // every reading below it, so that each mistake that fails it fails
    // below_smallest too.
    Case{"smallest", Sensor::file, "-9223372036854775808\n",
         report("-9223372036854775")},
    Case{"below_smallest", Sensor::file, "-9223372036854775809\n",
         report("-9223372036854775")},

    // Only the first line counts, and only its first 1023 bytes.
    // Stays: the kernel writes one line; each mistake that reads on past it
    // fails empty_first_line or the rows of the 1023 bytes too.
    Case{"second_line_ignored", Sensor::file, "47000\n99000\n", report("47")},
    Case{"empty_first_line", Sensor::file, "\n47000\n", report("0")},
    // Stays: a buffer shorter than 1024 bytes fails it, and
    // number_cut_at_byte_1023 too.
    Case{"number_ends_at_byte_1023", Sensor::file,
         std::string(1018, ' ') + "47000\n", report("47")},
    // Stays: a buffer of any size but 1024 bytes fails it, and
    // number_ends_at_byte_1023 too where shorter, number_after_byte_1023
    // where longer.
    Case{"number_cut_at_byte_1023", Sensor::file,
         std::string(1019, ' ') + "47000\n", report("4")},
    // Stays: a buffer longer than 1024 bytes fails it, and
    // number_cut_at_byte_1023 too.
    Case{"number_after_byte_1023", Sensor::file,
         std::string(1023, ' ') + "47000\n", report("0")},

    // The two failures.
    // Stays: a machine without thermal zone 0; each mistake that fails it
    // fails arguments_ignored_on_error too, which differs only by its
    // arguments.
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

    // A line that cannot be written is a failure, said on standard
    // error, whether it is lost as it is flushed or as it is printed.
    Case{"stdout_closed",
         Sensor::file,
         "47000\n",
         std::nullopt,
         {},
         Output::closed,
         End::write_error},
    // Stays: a full disk, the write error that a log meets; each mistake
    // of the check that fails it fails stdout_closed too, and none can
    // tell ENOSPC from EBADF but by naming one.
    Case{"stdout_full",
         Sensor::file,
         "47000\n",
         std::nullopt,
         {},
         Output::full,
         End::write_error},
    Case{"stdout_full_on_error",
         Sensor::missing,
         "",
         std::nullopt,
         {},
         Output::full,
         End::write_error},
    Case{"stdout_terminal_gone",
         Sensor::file,
         "47000\n",
         std::nullopt,
         {},
         Output::terminal_gone,
         End::write_error},
    // A pipe whose reader has gone ends it, as it ends every filter.
    // Stays: SIGPIPE is the process's, whichever line it writes: each
    // mistake of it that fails this case fails the error line's too.
    Case{"stdout_pipe_closed",
         Sensor::file,
         "47000\n",
         std::nullopt,
         {},
         Output::broken_pipe,
         End::sigpipe},
    // Stays: the same reader gone before the error line, which no
    // mistake of SIGPIPE tells from the report's.
    Case{"stdout_pipe_closed_on_error",
         Sensor::missing,
         "",
         std::nullopt,
         {},
         Output::broken_pipe,
         End::sigpipe}};

INSTANTIATE_TEST_SUITE_P(Cases, Report, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &p) {
	                         return std::string(p.param.name);
                         });

// The shipped binary has the sysfs path built in, so it is given a root of
// its own, as the program that CPUTEMP_TEST_PROGRAM names is, which then
// runs here in its place.
TEST(Shipped, ReadsThermalZoneZero)
{
	if (CPUTEMP_NEEDS_PROC && test_program.empty()) {
		const char *why = "this tree's programs are built with a"
		                  " sanitizer that cannot start without /proc,"
		                  " which a case's root has not";
		if (must_run)
			FAIL() << "cannot run: " << why;
		GTEST_SKIP() << why;
	}
	expect_case(Case{"shipped",
	                 Sensor::file,
	                 "51234\n",
	                 report("51"),
	                 {"--ignored"}},
	            isolated_program());
}

} // namespace

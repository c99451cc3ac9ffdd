// SPDX-License-Identifier: ISC

// End-to-end tests.  Each case lays out the sensor file in a directory of its
// own, runs the utility there as a child process and checks its standard
// output byte for byte where it can be seen, that nothing reaches standard
// error and how the child ended.  The child has an environment that the
// runner states, never the runner's own.  A failure to lay out a case or
// start the child is reported as "set-up failed", never as a wrong result.
//
// The table runs against the fixture build, or, where CPUTEMP_TEST_PROGRAM
// names one, against any build of the utility, which reads the real sysfs
// path: each case then runs it in a root directory of its own, which holds
// the program, the loader and libraries it needs, and a thermal zone 0 laid
// out as the kernel lays it out.  Nothing is mounted, so that this works in a
// chroot with no /sys as well as on a host: root enters the case's root with
// chroot, anyone else in a user namespace of their own.

#include <elf.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace std::string_literals;
namespace fs = std::filesystem;

// Each case has a directory of its own, so that they can run side by side.
// The fixture build reads its sensor from the file sensor_name in the
// directory it is started in.
const fs::path cases_dir = CPUTEMP_CASES_DIR;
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
// Standard output: a file, closed, a full device, or a pipe whose reader has
// gone.
enum class Output { captured, closed, full, broken_pipe };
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
	std::ifstream in(path, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), {}};
}

// A forked child tells the runner which of its steps failed, and why, down a
// pipe that closes as it execs; it can call nothing that is not
// async-signal-safe.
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
	if (output == Output::broken_pipe) {
		close(pipe_fds[0]);
		pipe_fds[1] = lifted(pipe_fds[1]);
	}

	const pid_t child = fork();
	if (child == 0) {
		const int wr = O_WRONLY | O_CREAT | O_TRUNC;
		child_report = told[1];
		child_put(0, "open /dev/null", open("/dev/null", O_RDONLY));
		if (output == Output::captured)
			child_put(1, "open stdout",
			          open(out.c_str(), wr, 0644));
		if (output == Output::full)
			child_put(1, "open /dev/full",
			          open("/dev/full", O_WRONLY));
		if (output == Output::broken_pipe)
			child_put(1, "dup the pipe", dup(pipe_fds[1]));
		child_put(2, "open stderr", open(err.c_str(), wr, 0644));
		if (output == Output::closed)
			close(1);
		struct sigaction dfl = {};
		dfl.sa_handler = SIG_DFL;
		for (int sig = 1; sig < NSIG; sig++)
			sigaction(sig, &dfl, nullptr);
		sigset_t none;
		sigemptyset(&none);
		if (sigprocmask(SIG_SETMASK, &none, nullptr) != 0)
			child_failed("sigprocmask");
		child_enter(enter, place.c_str());
		execve(argv[0], argv.data(), envp.data());
		child_failed("exec");
	}
	const int fork_error = errno;
	close(told[1]);
	if (pipe_fds[1] != -1)
		close(pipe_fds[1]);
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
	const fs::path dir = cases_dir / ("probe-" + std::to_string(getpid()));
	std::error_code ec;
	if (!fs::create_directories(dir, ec)) {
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

// What an ELF file asks the loader for.
struct Elf {
	std::string interpreter;
	std::vector<std::string> needed;
};

// A program header, whatever the file's class and byte order, of a segment
// that lies within the image, and so has an offset and a size that a size_t
// holds, even where the image is a 64-bit file and size_t 32 bits wide.
struct Segment {
	uint64_t type;
	size_t offset;
	uint64_t vaddr;
	size_t size;
};

template <class T>
T
in_order(T value, bool swap)
{
	if (!swap)
		return value;
	unsigned char bytes[sizeof value];
	std::memcpy(bytes, &value, sizeof value);
	for (size_t i = 0; i < sizeof value / 2; i++)
		std::swap(bytes[i], bytes[sizeof value - 1 - i]);
	std::memcpy(&value, bytes, sizeof value);
	return value;
}

template <class T>
bool
read_at(const std::string &image, uint64_t offset, T &value)
{
	if (offset > image.size() || image.size() - offset < sizeof value)
		return false;
	std::memcpy(&value, image.data() + offset, sizeof value);
	return true;
}

// The program headers of the ELF image, whose class Ehdr and Phdr give.
template <class Ehdr, class Phdr>
std::string
read_segments(const std::string &image, bool swap, std::vector<Segment> &out)
{
	Ehdr eh{};
	if (!read_at(image, 0, eh))
		return "cut short";
	for (uint64_t i = 0; i < in_order(eh.e_phnum, swap); i++) {
		Phdr ph{};
		if (!read_at(image,
		             in_order(eh.e_phoff, swap) +
		                 (i * in_order(eh.e_phentsize, swap)),
		             ph))
			return "a program header is cut short";
		const uint64_t offset = in_order(ph.p_offset, swap);
		const uint64_t size = in_order(ph.p_filesz, swap);
		if (offset > image.size() || image.size() - offset < size)
			return "a segment is cut short";
		out.push_back(
		    {in_order(ph.p_type, swap), static_cast<size_t>(offset),
		     in_order(ph.p_vaddr, swap), static_cast<size_t>(size)});
	}
	return "";
}

// The DT_NEEDED names, as offsets into the string table, and that table's
// address, from the dynamic segment s, whose entries are Dyn.
template <class Dyn>
void
read_dynamic(const std::string &image, bool swap, const Segment &s,
             std::vector<uint64_t> &names, uint64_t &strtab)
{
	Dyn d{};
	for (uint64_t at = s.offset;
	     at + sizeof d <= s.offset + s.size && read_at(image, at, d);
	     at += sizeof d) {
		const auto tag = in_order(d.d_tag, swap);
		if (tag == DT_NULL)
			break;
		if (tag == DT_NEEDED)
			names.push_back(in_order(d.d_un.d_val, swap));
		if (tag == DT_STRTAB)
			strtab = in_order(d.d_un.d_val, swap);
	}
}

// The program interpreter and the libraries that the ELF image needs, whose
// class Ehdr, Phdr and Dyn give; or why they cannot be read.
template <class Ehdr, class Phdr, class Dyn>
std::string
parse_elf(const std::string &image, bool swap, Elf &elf)
{
	std::vector<Segment> segments;
	std::string problem = read_segments<Ehdr, Phdr>(image, swap, segments);
	if (!problem.empty())
		return problem;
	std::vector<uint64_t> names;
	uint64_t strtab = 0;
	for (const Segment &s : segments) {
		if (s.type == PT_INTERP) {
			const std::string text = image.substr(s.offset, s.size);
			elf.interpreter = text.substr(0, text.find('\0'));
		}
		if (s.type == PT_DYNAMIC)
			read_dynamic<Dyn>(image, swap, s, names, strtab);
	}
	// The string table is named by its address, which a segment maps.
	const Segment *mapping = nullptr;
	for (const Segment &s : segments)
		if (s.type == PT_LOAD && strtab >= s.vaddr &&
		    strtab - s.vaddr < s.size)
			mapping = &s; // cppcheck-suppress useStlAlgorithm
	if (!names.empty() && mapping == nullptr)
		return "no segment holds its string table";
	for (const uint64_t name : names) {
		const uint64_t at = strtab - mapping->vaddr + mapping->offset;
		if (at + name >= image.size())
			return "a needed library's name lies beyond its end";
		elf.needed.emplace_back(image.c_str() + at + name);
	}
	return "";
}

std::string
read_elf(const fs::path &path, Elf &elf)
{
	std::ifstream in(path, std::ios::binary);
	const std::string image{std::istreambuf_iterator<char>(in), {}};
	if (!in.good() && !in.eof())
		return "cannot read " + path.string();
	if (image.size() < EI_NIDENT ||
	    image.compare(0, SELFMAG, ELFMAG, SELFMAG) != 0)
		return path.string() + " is not an ELF file";
	const int ours =
	    __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? ELFDATA2MSB : ELFDATA2LSB;
	const bool swap = image[EI_DATA] != ours;
	std::string problem;
	if (image[EI_CLASS] == ELFCLASS64)
		problem = parse_elf<Elf64_Ehdr, Elf64_Phdr, Elf64_Dyn>(
		    image, swap, elf);
	else if (image[EI_CLASS] == ELFCLASS32)
		problem = parse_elf<Elf32_Ehdr, Elf32_Phdr, Elf32_Dyn>(
		    image, swap, elf);
	else
		problem = "an unknown ELF class";
	return problem.empty() ? "" : path.string() + ": " + problem;
}

// Where the host keeps a file that a program names by path: for one that
// qemu-user runs, under the prefix it loads from, where that has it.
fs::path
on_host(const std::string &path)
{
	const char *prefix = std::getenv("QEMU_LD_PREFIX");
	if (prefix != nullptr && *prefix != '\0') {
		fs::path there =
		    fs::path(prefix) / fs::path(path).relative_path();
		std::error_code ec;
		if (fs::exists(there, ec))
			return there;
	}
	return path;
}

// The directory, in a case's root, that holds the libraries; the child's
// LD_LIBRARY_PATH names it.
const char *const libraries = "libraries";

// Copies the program into stock as "cputemp", its program interpreter at
// the path it names, and every library that it needs, and they need, into
// libraries.  They are found in the interpreter's own directory on the host,
// or in the lib beside it: a cross toolchain's runtime keeps a 64-bit loader
// in lib64 and its libraries in lib.
std::string
fill_stock(const std::string &program, const fs::path &stock)
{
	std::error_code ec;
	fs::remove_all(stock, ec);
	if (!fs::create_directories(stock / libraries, ec))
		return "cannot make " + stock.string() + ": " + ec.message();
	if (!fs::copy_file(program, stock / "cputemp", ec))
		return "cannot copy " + program + ": " + ec.message();
	Elf elf;
	std::string problem = read_elf(program, elf);
	if (!problem.empty())
		return problem;
	if (elf.interpreter.empty())
		return elf.needed.empty()
		           ? ""
		           : program + " needs libraries but names no loader";
	const fs::path loader = fs::canonical(on_host(elf.interpreter), ec);
	if (ec)
		return "cannot find " + program + "'s loader " +
		       elf.interpreter + ": " + ec.message();
	const fs::path at = stock / fs::path(elf.interpreter).relative_path();
	fs::create_directories(at.parent_path(), ec);
	if (!fs::copy_file(loader, at, ec))
		return "cannot copy " + loader.string() + ": " + ec.message();

	const auto missing = [&program](const std::string &name,
	                                const fs::path &library,
	                                const std::error_code &why) {
		return program + " needs " + name + ", which " +
		       library.string() + " is not: " + why.message();
	};
	std::vector<std::string> queue = elf.needed;
	std::set<std::string> copied;
	while (!queue.empty()) {
		const std::string name = queue.back();
		queue.pop_back();
		if (!copied.insert(name).second)
			continue;
		fs::path library = loader.parent_path() / name;
		if (!fs::exists(library, ec))
			library =
			    loader.parent_path().parent_path() / "lib" / name;
		if (!fs::copy_file(library, stock / libraries / name, ec))
			return missing(name, library, ec);
		Elf needs;
		problem = read_elf(library, needs);
		if (!problem.empty())
			return problem;
		queue.insert(queue.end(), needs.needed.begin(),
		             needs.needed.end());
	}
	return "";
}

// The program and what it loads, copied once for this run into a directory
// of the runner's own, from which each case's root is linked; removed as the
// runner ends.
struct Stock {
	fs::path dir;
	std::string problem;
	Stock()
	    : dir(cases_dir / ("stock-" + std::to_string(getpid()))),
	      problem(fill_stock(isolated_program(), dir))
	{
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
	const fs::path &from = stock().dir;
	// The directory lists its entries in any order, a file before the
	// first directory among them.
	if (!fs::create_directories(root, ec) && ec)
		return "cannot make " + root.string() + ": " + ec.message();
	for (auto it = fs::recursive_directory_iterator(from, ec);
	     !ec && it != fs::recursive_directory_iterator();
	     it.increment(ec)) {
		const fs::path to = root / it->path().lexically_relative(from);
		if (it->is_directory()) {
			fs::create_directories(to, ec);
		} else {
			fs::create_hard_link(it->path(), to, ec);
			if (ec)
				fs::copy_file(it->path(), to, ec);
		}
		if (ec)
			return "cannot give " + root.string() + " " +
			       it->path().string() + ": " + ec.message();
	}
	return ec ? "cannot read " + from.string() + ": " + ec.message() : "";
}

// The environment of a program in a root of its own, which holds nothing
// but what it loads: where the libraries are.
const std::vector<std::string> isolated_environment = {"LD_LIBRARY_PATH=/"s +
                                                       libraries};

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

// Makes the case's sensor as the file sensor in the directory zone.
std::string
lay_out(const fs::path &zone, const fs::path &sensor, const Case &c)
{
	std::error_code ec;
	if (!fs::create_directories(zone, ec) && !fs::is_directory(zone, ec))
		return "cannot make directory " + zone.string();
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
	std::string laid_out = lay_out(zone, zone / "temp", c);
	if (!laid_out.empty())
		return laid_out;
	std::error_code ec;
	fs::create_directories(root / "sys/class/thermal", ec);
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
	r.problem = lay_out(dir, dir / sensor_name, c);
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
	return run(root, isolation().enter, dir, args, isolated_environment,
	           c.output);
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
	const fs::path dir = cases_dir / c.name;
	std::error_code ec;
	fs::remove_all(dir, ec);

	const bool fixture = program == CPUTEMP_FIXTURE_BUILD;
	if (!fixture && !isolation().problem.empty())
		FAIL() << "set-up failed: " << isolation().problem;
	if (!fixture && !isolation().refused.empty()) {
		if (must_run)
			FAIL() << "cannot run: " << isolation().refused;
		GTEST_SKIP() << isolation().refused;
	}
	const Result r =
	    fixture ? run_in_directory(dir, c) : run_in_root(dir, c);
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

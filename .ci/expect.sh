# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# What the utility's output, an install, a binary and a package must be.
# Each fails, saying why, where what it inspects is not so, and where it
# cannot look.
source tests/junit.sh

# Fails unless $2, what $1 printed, is one of the utility's lines, in the
# suite's words (tests/lines.sh); which one depends on whether this machine
# has a thermal zone 0.
expect_line() {
	source tests/lines.sh
	[[ $2 == "$open_error" || $2 == "$report_head"*"$report_tail" ]] ||
		fail "$1 printed: $2"
}

# Prints a line for each entry of the package or tarball $1, the files a
# .deb installs or what a .tar.gz holds, as expect_listing reads it: "MODE
# USER/GROUP UID/GID PATH", without a directory's closing /.  Fails where
# they cannot be listed.
archive_listing() {
	local names ids
	names=$(archive_tar "$1" | LC_ALL=C tar -tv 2>&1) &&
		ids=$(archive_tar "$1" | LC_ALL=C tar -tv --numeric-owner 2>&1) ||
		fail "cannot list $1:" "$names" "${ids:-}"
	[[ -n $names ]] || fail "$1 is empty"
	# A link is listed by its own name, not " -> " its target's.
	paste -d ' ' <(awk '{ print $1, $2 }' <<<"$names") \
		<(awk '{ sub(" -> .*$", ""); sub("/$", "", $NF); print $2, $NF }' <<<"$ids")
}

# Prints the tar archive in the package or tarball $1.
archive_tar() {
	if [[ $1 == *.deb ]]; then
		dpkg-deb --fsys-tarfile "$1"
	else
		gzip -dc "$1"
	fi
}

# Fails unless the listing on standard input, "MODE USER/GROUP UID/GID
# PATH" for each entry, as find -printf '%M %u/%g %U/%G %p' and archive_listing
# print it, has exactly the lines given after $1, which names it, in any
# order; where it has not, shows the lines that differ.
expect_listing() {
	local expected listing
	expected=$(printf '%s\n' "${@:2}" | LC_ALL=C sort)
	listing=$(LC_ALL=C sort)
	[[ $listing == "$expected" ]] ||
		fail "$1 is not as it should be: - what it lacks, + what it holds" \
			"$(diff --old-line-format='- %L' --new-line-format='+ %L' \
				--unchanged-line-format='' <(echo "$expected") - \
				<<<"$listing" || true)"
}

# Fails unless the listing on standard input, as expect_listing reads it,
# is exactly what an install puts under the prefix $2, a static one ($3)
# musl's notice too, laid out as Debian lays it out: each directory on the
# way 0755, the program 0755 and every other file 0644, all of them owned by
# root, by name and by number; $1 names it.  A Debian package's ($3 deb)
# has its root directory too, ".", as dpkg-deb lists it.
expect_files() {
	local path dir lines=() installed=(bin/cputemp
		share/doc/cputemp/changelog.gz share/doc/cputemp/copyright
		share/man/man1/cputemp.1.gz)
	local -A modes=()
	[[ ${3:-} == static ]] && installed+=(share/doc/cputemp/copyright.musl)
	for path in "${installed[@]}"; do
		path=./$2/$path
		modes[$path]=-rw-r--r--
		dir=$path
		while dir=${dir%/*} && [[ $dir != . ]]; do
			modes[$dir]=drwxr-xr-x
		done
	done
	modes[./$2/bin/cputemp]=-rwxr-xr-x
	[[ ${3:-} == deb ]] && modes[.]=drwxr-xr-x
	for path in "${!modes[@]}"; do
		lines+=("${modes[$path]} root/root 0/0 $path")
	done
	expect_listing "$1" "${lines[@]}"
}

# Fails unless what the Debian package $1 installs is what expect_files
# says an install under /usr is: one command, for expect_each.
expect_deb_files() {
	archive_listing "$1" | expect_files "${1##*/}" usr deb
}

# Fails unless the Debian package $1 holds debian-binary, control.tar.gz
# and data.tar.gz, in that order, as dpkg-deb packs them, each 0644 and
# root's.
expect_deb_members() {
	local members
	members=$(LC_ALL=C ar tv "$1" 2>&1) || fail "ar cannot list $1:" "$members"
	[[ $(awk '{ print $1, $2, $NF }' <<<"$members") == "$(printf \
		'rw-r--r-- 0/0 %s\n' debian-binary control.tar.gz data.tar.gz)" ]] ||
		fail "${1##*/} holds:" "$members"
}

# Fails unless the Debian package $1 depends on the C library alone, at the
# newest version of it that its binary $2 needs a symbol of: its Depends is
# exactly "libc6 (>= X)".
expect_depends() {
	local versions needed depends
	versions=$(readelf_of -V --wide "$2") || exit
	needed=$(grep -o 'Name: GLIBC_[0-9.]*' <<<"$versions" | sed 's/.*GLIBC_//' |
		sort -uV | tail -n 1)
	[[ -n $needed ]] || fail "$2 needs no versioned symbol of the C library:" "$versions"
	depends=$(dpkg-deb -f "$1" Depends) || fail "dpkg-deb cannot read $1's Depends"
	[[ $depends == "libc6 (>= $needed)" ]] ||
		fail "${1##*/} depends on: $depends" "not on libc6 (>= $needed) alone, which its binary needs"
	echo "ok   ${1##*/} depends on $depends"
}

# Fails unless the file $1 is musl's copyright notice, with its MIT licence.
expect_musl_notice() {
	grep -q '^Upstream-Name: musl$' "$1" && grep -q '^License: MIT$' "$1" ||
		fail "$1 is not musl's notice"
}

# Prints what readelf prints with the arguments given; fails, saying so,
# where it cannot read the file, which includes any that is not ELF.
readelf_of() {
	local out
	out=$(LC_ALL=C readelf "$@" 2>&1) || fail "readelf $* failed:" "$out"
	printf '%s\n' "$out"
}

# Fails if the ELF file $1 needs anything but the C library, and, on the
# machines where glibc keeps the stack protector's guard in the program
# interpreter rather than beside the thread, that interpreter, which every
# dynamic program loads anyway.
expect_only_libc() {
	local elf machine needed interpreter=libc.so.6 lib
	# Its header, its dynamic section and its program headers, at one read.
	elf=$(readelf_of -h -d -l "$1") || exit
	machine=$(sed -n 's/^ *Machine: *//p' <<<"$elf")
	[[ -n $machine ]] || fail "readelf names no machine for $1:" "$elf"
	needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$elf")
	case $machine in
	AArch64 | ARM | MIPS* | RISC-V)
		interpreter=$(sed -n 's|.*interpreter: .*/\(.*\)\]|\1|p' <<<"$elf")
		[[ -n $interpreter ]] || fail "$1 names no program interpreter"
		;;
	esac
	for lib in $needed; do
		[[ $lib == libc.so.6 || $lib == "$interpreter" ]] ||
			fail "$1 needs: $needed"
	done
	[[ $needed == *libc.so.6* ]] || fail "$1 needs: $needed"
}

# Fails unless the ELF file $1 is a program of the architecture $2: each
# comma-separated word of $3, its row's elf column, is in what readelf says
# of its class, byte order, machine and flags.
expect_machine() {
	local header word
	header=$(readelf_of -h "$1") || exit
	header=$(sed -n 's/^ *\(Class\|Data\|Machine\|Flags\): *//p' <<<"$header" |
		paste -sd '|')
	[[ -n $3 ]] || fail "expect_machine: no elf words for $2"
	for word in ${3//,/ }; do
		[[ $header == *"$word"* ]] ||
			fail "$1 is not a program for $2 ($3): $header"
	done
	echo "ok   $1 is for $2: $header"
}

# Runs the suite's whole table, by the runner $1, against the program $3,
# which reads the real sysfs path; $2 names it.  A foreign program runs
# through binfmt on its compiler's runtime, the directory $4.  Fails unless
# every case that the runner lists ran and passed, by the JUnit file it
# writes.
expect_suite() {
	local junit names log ran
	junit=$(mktemp)
	names=$(junit_listed "$junit" "$1")
	rm "$junit"
	log=$(CPUTEMP_TEST_PROGRAM=$(realpath "$3") QEMU_LD_PREFIX=$4 "$1" \
		--gtest_output="xml:$junit" 2>&1) || fail "$log" "the suite failed on $2"
	ran=$(junit_ran "the suite on $2" "$junit" <<<"$names" 2>&1) || fail "$log" "$ran"
	rm "$junit"
	echo "$ran"
}

# Fails unless the static ELF file $1, not stripped, is hardened as far as a
# static build can be: read_cpu_temp, or main where the compiler put it
# there, checks a stack canary, calling __stack_chk_fail, and a GNU_RELRO
# segment makes read-only what start-up relocates.  What a static build
# against musl cannot have, whatever the flags: a PIE (musl.cmake says why),
# immediate binding (nothing is bound at run time), and fortified calls
# (musl has no checked functions).  $2 is the objdump that reads its
# machine's code, objdump by default.
expect_static_hardening() {
	local symbol code headers
	symbol=$(readelf_of -sW "$1") || exit
	symbol=$(awk '$4 == "FUNC" && $NF ~ /read_cpu_temp/ { print $NF; exit }
		$4 == "FUNC" && $NF == "main" { main = 1 }
		END { if (main) print "main" }' <<<"$symbol" | head -n 1)
	[[ -n $symbol ]] || fail "$1 has neither read_cpu_temp nor main"
	code=$(LC_ALL=C "${2:-objdump}" -d --disassemble="$symbol" "$1" 2>&1) ||
		fail "objdump could not read $1:" "$code"
	[[ $code == *"<$symbol>:"* ]] || fail "objdump shows no $symbol in $1"
	[[ $code == *'<__stack_chk_fail'* ]] ||
		fail "$1: $symbol has no stack protector:" "$code"
	headers=$(readelf_of -lW "$1") || exit
	[[ $headers == *GNU_RELRO* ]] || fail "$1 has no GNU_RELRO segment"
	echo "ok   $1: a stack protector in $symbol, and RELRO"
}

# Prints, a line each and sorted, the options of the command by which the
# tree $1 compiled the shipped binary, as its compile_commands.json has it:
# not its paths, the compiler's, the source's and the object's, which differ
# in a tree built in a root, which sees the source elsewhere.
compile_words() {
	local command
	command=$(grep -s '"command": .*/cputemp\.dir/src/main\.cpp\.o ' \
		"$1/compile_commands.json") && [[ $command != *$'\n'* ]] ||
		fail "$1/compile_commands.json has not one compile of the shipped binary"
	sed 's/^ *"command": "//; s/",\{0,1\}$//' <<<"$command" | tr -s ' ' '\n' |
		grep '^-' | LC_ALL=C sort -u
}

# Fails unless the static tree $1 compiles the shipped binary with every flag
# that the default tree $2 compiles it with, its hardening among them, but
# -fPIE, which a static build against musl cannot use (musl.cmake says why),
# and with no other flag but musl's specs file.
expect_static_flags() {
	local static default lacks adds
	static=$(compile_words "$1") && default=$(compile_words "$2") || exit
	lacks=$(LC_ALL=C comm -23 <(echo "$default") <(echo "$static") |
		grep -vx -- -fPIE | paste -sd ' ' || true)
	adds=$(LC_ALL=C comm -13 <(echo "$default") <(echo "$static") |
		grep -v -- '^-specs=.*/musl-gcc\.specs$' | paste -sd ' ' || true)
	[[ -z $lacks && -z $adds ]] ||
		fail "the static build $1 is not compiled as the default build $2 is:" \
			"it lacks: ${lacks:-nothing}" "it adds: ${adds:-nothing}"
	echo "ok   $1 is compiled as $2 is, but for -fPIE and musl's specs"
}

# Fails if the ELF file $1 asks for a program interpreter.
expect_static() {
	local headers
	headers=$(readelf_of -lW "$1") || exit
	[[ $headers == *'Program Headers:'* ]] ||
		fail "readelf shows no program headers for $1:" "$headers"
	[[ $headers != *INTERP* ]] || fail "$1 has a program interpreter"
}

# Fails if the ELF file $1 has a .comment section, where the compiler's
# start files leave its version.
expect_no_comment() {
	local sections
	sections=$(readelf_of -SW "$1") || exit
	[[ $sections == *'Section Headers:'* ]] ||
		fail "readelf shows no section headers for $1:" "$sections"
	[[ $sections != *' .comment '* ]] || fail "$1 has a .comment section"
}

# Fails if what the ELF file $1 loads, its text, data and bss, is more than
# $2 KiB.  The file itself can be larger: where pages may be 64 KiB, the
# linker aligns its segments to that.
expect_loads_at_most() {
	local sizes loaded
	sizes=$(LC_ALL=C size "$1" 2>&1) || fail "size failed on $1:" "$sizes"
	loaded=$(awk 'NR == 2 { print $4 }' <<<"$sizes")
	[[ $loaded =~ ^[0-9]+$ ]] || fail "size gave no total for $1:" "$sizes"
	echo "$1 loads $loaded bytes"
	((loaded <= $2 * 1024)) || fail "that is more than $2 KiB"
}

# Fails unless lintian, pedantic, its experimental tags shown, with Debian's
# profile and no configuration, neither the machine's nor the user's, has
# nothing to say of the packages given but that it runs as root: one run
# for them all, since its start costs more than a package, and, where it
# has something to say, one for each, since its lines do not say which.
# binary-file-built-without-LFS-support, a 32-bit binary's fopen that opens
# no large file, is one of the experimental tags.  It leaves files in its
# TMPDIR: it gets one of its own, removed after it.
expect_lintian_clean() {
	local lint tmp status=0 package
	tmp=$(mktemp -d)
	lint=$(TMPDIR=$tmp lintian --no-cfg --no-user-dirs --profile debian \
		--pedantic --display-info --display-experimental "$@" 2>&1) || status=$?
	rm -rf "$tmp"
	((status == 0)) || fail "lintian failed on ${*##*/}:" "$lint"
	lint=$(grep -vx 'running with root privileges is not recommended!' \
		<<<"$lint" || true)
	[[ -z $lint ]] || {
		(($# == 1)) || for package; do expect_lintian_clean "$package"; done
		fail "lintian on ${*##*/}:" "$lint"
	}
}

# Fails unless the ELF file $1 is stripped: no symbol table, no debugging
# sections.
expect_stripped() {
	local sections found
	sections=$(readelf_of -SW "$1") || exit
	[[ $sections == *'Section Headers:'* ]] ||
		fail "readelf shows no section headers for $1:" "$sections"
	found=$(grep -oE ' \.(symtab|debug_[a-z_]+|zdebug_[a-z_]+) ' <<<"$sections" | tr -d ' ' |
		paste -sd ' ' || true)
	[[ -z $found ]] || fail "$1 is not stripped: it has $found"
}

# Fails if the ELF file $1 names a library search path, an RPATH or a
# RUNPATH.
expect_no_search_path() {
	local dynamic path
	dynamic=$(readelf_of -dW "$1") || exit
	path=$(grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic" || true)
	[[ -z $path ]] || fail "$1 has a library search path:" "$path"
}

# Fails unless the ELF file $1 has a GNU_STACK header that leaves its stack
# without execute permission: where it has none, the kernel of some
# machines makes the stack executable.
expect_no_exec_stack() {
	local headers flags
	headers=$(readelf_of -lW "$1") || exit
	flags=$(awk '$1 == "GNU_STACK" { print $(NF - 1) }' <<<"$headers")
	[[ -n $flags ]] || fail "$1 has no GNU_STACK header: its stack may be executable"
	[[ $flags != *E* ]] || fail "$1 has an executable stack: GNU_STACK is $flags"
}

# Fails if the static ELF file $1 needs any library, or has no GNU_RELRO
# segment.
expect_static_shipped() {
	local elf needed
	# Its dynamic section and its program headers, at one read.
	elf=$(readelf_of -dW -lW "$1") || exit
	needed=$(grep '(NEEDED)' <<<"$elf" || true)
	[[ -z $needed ]] || fail "$1 needs:" "$needed"
	[[ $elf == *GNU_RELRO* ]] || fail "$1 has no GNU_RELRO segment"
}

# Fails unless hardening-check finds every hardening of the default build in
# the ELF file $1, of any machine that readelf reads.  Debian's start files
# carry no CET marking, so CFI cannot pass; branch protection is arm64's,
# where hardening-check knows of it.  Stack clash is "unknown" when no frame
# needs a probe, which does not fail.  Its --help exits 1, so it is read
# whole rather than piped to grep.
expect_hardened() {
	local ignore said status=0
	ignore=(--nocfprotection)
	[[ $(hardening-check --help 2>&1 || true) == *--nobranchprotection* ]] &&
		ignore+=(--nobranchprotection)
	said=$(LC_ALL=C hardening-check "${ignore[@]}" "$1" 2>&1) || status=$?
	printf '%s\n' "$said"
	((status == 0)) || fail "hardening-check: $1 is not hardened as the default build is"
}

# Succeeds where a program's ELF file records the instruction set it was
# built for, fails where it does not, by the baseline $1 of
# cmake/architectures.txt.
baseline_recorded() {
	case $1 in
	armv5te | armv7-a+vfpv3-d16 | rv64gc | mips32r2 | mips64r2) return 0 ;;
	x86-64 | i686 | armv8-a | power8 | z196) return 1 ;;
	*) fail "no baseline $1 known: .ci/expect.sh knows none such" ;;
	esac
}

# Fails unless the ELF file $1 is, by what readelf shows of it, built for
# the processor $2, its architecture's baseline in cmake/architectures.txt,
# and nothing later.  Where its machine records the instruction set, its
# attributes name that processor's and no more: ARM's Tag_CPU_arch and
# floating point, with no Advanced SIMD; RISC-V's Tag_RISCV_arch, each of
# its extensions one of RV64GC's (G is IMAFD with Zicsr and Zifencei, which
# newer assemblers also name by the parts Zmmul, Zaamo and Zalrsc); MIPS's
# ISA, with no extension.  On x86 nothing records what the code needs, but
# glibc's start files need, by a GNU property, the x86-64 baseline, and
# nothing may need more.  Where nothing records it (x86, arm64, POWER, z),
# the code must be that of a tree whose compile names no processor
# (expect_code_of, expect_no_processor_flags).
expect_baseline() {
	local elf arch allowed value extension extensions
	# Its attributes and its notes, at one read.
	elf=$(readelf_of -AW -nW "$1") || exit
	elf_attribute() { sed -n "s/^ *$1: *//p" <<<"$elf"; }
	baseline_recorded "$2" || {
		value=$(sed -n 's/.*x86 ISA needed: *//p' <<<"$elf")
		[[ -z $value || $value == x86-64-baseline && $2 == x86-64 ]] ||
			fail "$1 is not for $2: x86 ISA needed: $value"
		echo "ok   $1 needs no later x86 ISA: nothing else records its processor"
		return
	}
	case $2 in
	armv5te | armv7-a+vfpv3-d16)
		arch=v5TE allowed=''
		[[ $2 == armv5te ]] || arch=v7 allowed=VFPv3-D16
		[[ $(elf_attribute Tag_CPU_arch) == "$arch" ]] ||
			fail "$1 is not for $2: Tag_CPU_arch: $(elf_attribute Tag_CPU_arch)"
		value=$(elf_attribute Tag_FP_arch)
		[[ -z $value || $value == "$allowed" ]] ||
			fail "$1 is not for $2: Tag_FP_arch: $value"
		value=$(elf_attribute Tag_Advanced_SIMD_arch)
		[[ -z $value ]] || fail "$1 is not for $2: Tag_Advanced_SIMD_arch: $value"
		;;
	rv64gc)
		value=$(elf_attribute Tag_RISCV_arch | tr -d '"')
		[[ $value == rv64i* ]] || fail "$1 is not for $2: Tag_RISCV_arch: ${value:-none}"
		IFS=_ read -ra extensions <<<"${value#rv64}"
		for extension in "${extensions[@]}"; do
			extension=$(sed -E 's/[0-9]+p[0-9]+$//' <<<"$extension")
			is_one_of "$extension" i m a f d c zicsr zifencei zmmul zaamo zalrsc ||
				fail "$1 is not for $2: Tag_RISCV_arch: $value needs $extension"
		done
		;;
	mips32r2 | mips64r2)
		value=$(elf_attribute ISA)
		[[ ${value,,} == "$2" ]] || fail "$1 is not for $2: ISA: ${value:-none}"
		value=$(elf_attribute 'ISA Extension')
		[[ $value == None ]] || fail "$1 is not for $2: ISA Extension: ${value:-none}"
		;;
	esac
	echo "ok   $1 is for $2, as its attributes say"
}

# Fails unless the code of the ELF file $1, its .text, is byte for byte that
# of the ELF file $2, a tree's binary, at the same addresses.
expect_code_of() {
	local shipped built
	shipped=$(readelf_of -x .text "$1") || exit
	built=$(readelf_of -x .text "$2") || exit
	[[ $shipped == *"Hex dump of section '.text':"* ]] ||
		fail "readelf shows no .text in $1:" "$shipped"
	[[ $built == *"Hex dump of section '.text':"* ]] ||
		fail "readelf shows no .text in $2:" "$built"
	[[ ${shipped#*"'.text':"} == "${built#*"'.text':"}" ]] ||
		fail "$1 is not the code of $2: one of them was compiled otherwise"
	echo "ok   $1 is the code of $2"
}

# Fails if the tree $1 compiles the shipped binary for a processor, with
# -march, -mtune or -mcpu: the compiler's default is its architecture's
# Debian baseline.
expect_no_processor_flags() {
	local words flags
	words=$(compile_words "$1") || exit
	flags=$(grep -E '^-m(arch|tune|cpu)=' <<<"$words" | paste -sd ' ' || true)
	[[ -z $flags ]] ||
		fail "$1 compiles the shipped binary with $flags, not for its Debian baseline"
	echo "ok   $1 compiles for no processor of its own"
}

# Runs each expectation after $1, a command with its arguments, each ended
# by --, as a script of its own, and fails, naming $1, if any failed, having
# run them all, so that each fault shows its own reason.
expect_each() {
	local what=$1 expectation=() failed=()
	shift
	while (($#)); do
		expectation=()
		while (($#)) && [[ $1 != -- ]]; do
			expectation+=("$1")
			shift
		done
		(($#)) && shift
		# In the background, not in a condition, where errexit would be off.
		"${expectation[@]}" &
		wait $! || failed+=("${expectation[0]}")
	done
	((${#failed[@]} == 0)) || fail "$what: failed: ${failed[*]}"
}

# Fails unless the shipped ELF file $1, of the kind $2, deb or static, is
# what a release ships: stripped, with no library search path and a stack
# that is not executable; needing the C library alone (deb), or nothing
# (static); hardened as the default build is; built for the baseline $3.
# Its code must be that of the tree $4, which CI built from the same source
# with the same compiler, unless $4 is -.  That tree's compile names no
# processor; and a stripped static binary no longer shows where its stack
# protector is, but that tree's, which has its symbols still, does, as
# expect_static_hardening finds it with the objdump $5.  Where nothing in
# the binary records its instruction set, a tree is needed.
expect_shipped() {
	local binary=$1 kind=$2 baseline=$3 tree=$4 each=()
	each=(expect_stripped "$binary" -- expect_no_search_path "$binary" --
		expect_no_exec_stack "$binary" -- expect_baseline "$binary" "$baseline" --)
	case $kind in
	deb) each+=(expect_only_libc "$binary" -- expect_hardened "$binary" --) ;;
	static)
		each+=(expect_static "$binary" -- expect_static_shipped "$binary" --
			expect_loads_at_most "$binary" 64 --)
		;;
	*) fail "expect_shipped: no kind $kind: deb or static" ;;
	esac
	if [[ $tree != - ]]; then
		each+=(expect_code_of "$binary" "$tree/cputemp" --
			expect_no_processor_flags "$tree" --)
		[[ $kind == deb ]] ||
			each+=(expect_static_hardening "$tree/cputemp" "$5" --)
	elif ! baseline_recorded "$baseline"; then
		fail "$binary: nothing in it records its processor, and no tree built as it was is given"
	fi
	expect_each "$binary" "${each[@]}"
	echo "ok   $binary is what a release ships"
}

# Fails unless the Debian package $1's Section, Priority and Description are
# those of debian/control, the one place where they are written.
expect_fields() {
	local field want got
	for field in Section Priority Description; do
		want=$(awk -v field="$field" '/^#/ { next }
			/^[^ ]/ { on = index($0, field ": ") == 1 } on' debian/control)
		[[ -n $want ]] || fail "debian/control has no $field"
		got=$(dpkg-deb -f "$1" "$field") || fail "dpkg-deb cannot read ${1##*/}'s $field"
		[[ "$field: $got" == "$want" ]] ||
			fail "${1##*/}'s $field is not debian/control's:" "$field: $got"
	done
	echo "ok   ${1##*/}'s section, priority and description are debian/control's"
}

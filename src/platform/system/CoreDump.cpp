/*
 * Writes the memory and state of a crashed process as an ELF core file. prepare() does the work
 * that allocates and leaves the names in static buffers, so it has to run before write(). write()
 * reads the list of mappings twice: the first pass only counts, which fixes the place of each part
 * of the file, and the second writes the program headers, the memory and the file entries. The
 * parts go to explicit offsets, and what is not written stays a hole that reads as zeros. On
 * processors other than x86-64 write() only answers false.
 */
#include "platform/system/CoreDump.h"

#include "platform/files/Folders.h"
#include "platform/files/ProgramFolderFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <string>
#include <sys/procfs.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>
#if defined(__x86_64__)
#include <asm/prctl.h>
#endif

namespace platform {

namespace {

constexpr std::size_t kPathCapacity = 4096;
constexpr std::size_t kCandidates = 3;
constexpr uint64_t kPage = 4096;
// Larger mappings are reservations (a sanitizer's shadow memory): their
// place is kept, their bytes are not.
constexpr uint64_t kMaxMappingBytes = 1ull << 30;
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kMaxAuxv = 4096;

// Fixed buffers, so that write() can use the names without allocating. An empty string in `paths`
// marks a candidate that write() passes over; previous[i] belongs to paths[i].
struct Names
{
    char paths[kCandidates][kPathCapacity] = {};
    char previous[kCandidates][kPathCapacity] = {};
    char program[kPathCapacity] = {};
    char program_name[16] = {};  // as the process status gives it
    char base[kPathCapacity] = {};  // the program's name without extension
};
Names g_names;
unsigned char g_chunk[kChunk];

// Copies `text` into `to` when it fits.
bool fill(char (&to)[kPathCapacity], const std::string& text)
{
    if (text.size() >= kPathCapacity)
        return false;
    std::memcpy(to, text.data(), text.size());
    to[text.size()] = '\0';
    return true;
}

void set_candidate(std::size_t index, const std::string& folder, const std::string& base)
{
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    // Both names must fit, or the candidate is dropped: write() renames the old dump before it
    // opens the new one and needs the pair.
    if (!fill(g_names.paths[index], prefix + base + ".dmp") ||
        !fill(g_names.previous[index], prefix + base + ".prev.dmp"))
        g_names.paths[index][0] = '\0';
}

// Joins the pieces into `to`; false when they do not fit. Async-signal-safe.
bool join(char (&to)[kPathCapacity], const char* folder, const char* base, const char* extension)
{
    std::size_t length = 0;
    // No slash is added between the pieces, so the folder has to bring its own. On failure `to`
    // may hold part of the text, which is why the caller then empties paths[0].
    for (const char* piece : {folder, base, extension}) {
        const std::size_t size = std::strlen(piece);
        if (length + size >= kPathCapacity)
            return false;
        std::memcpy(to + length, piece, size);
        length += size;
    }
    to[length] = '\0';
    return true;
}

// The first candidate, where the program folder's files go, is taken at the
// crash: they may have moved to the user's folder since the names were made.
void set_crash_folder_candidate()
{
    const char* folder = ProgramFolderFiles::process().crash_folder();
    if (!join(g_names.paths[0], folder, g_names.base, ".dmp") ||
        !join(g_names.previous[0], folder, g_names.base, ".prev.dmp"))
        g_names.paths[0][0] = '\0';
}

// Reads /proc/self/maps line by line without allocating.
class MapsReader
{
public:
    MapsReader() : m_fd(::open("/proc/self/maps", O_RDONLY | O_CLOEXEC)) {}
    ~MapsReader()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }

    struct Mapping
    {
        uint64_t start = 0;
        uint64_t end = 0;
        bool readable = false;
        bool writable = false;
        bool executable = false;
        bool shared = false;
        uint64_t offset = 0;
        const char* path = "";  // "" for anonymous memory; valid until the next line
    };

    bool next(Mapping& mapping)
    {
        for (;;) {
            if (!read_line())
                return false;
            if (parse(mapping))
                return true;
        }
    }

private:
    bool read_line()
    {
        std::size_t length = 0;
        for (;;) {
            if (m_at == m_size) {
                const ssize_t got = ::read(m_fd, m_buffer, sizeof m_buffer);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0) {
                    m_line[length] = '\0';
                    return length > 0;
                }
                m_size = static_cast<std::size_t>(got);
                m_at = 0;
            }
            const char c = m_buffer[m_at++];
            if (c == '\n') {
                m_line[length] = '\0';
                return true;
            }
            // What does not fit is dropped while the line is still read to its newline, so the
            // next call starts at a new line.
            if (length + 1 < sizeof m_line)
                m_line[length++] = c;
        }
    }

    static bool hex(const char*& at, uint64_t& value)
    {
        // Reads lowercase digits up to the first other character and leaves `at` there: "1a-"
        // gives 1, then 1 << 4 | 10 = 26, and stops at the dash. No digit at all is a failure.
        value = 0;
        const char* begin = at;
        for (;; ++at) {
            const char c = *at;
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0)
                break;
            value = value << 4 | static_cast<uint64_t>(digit);
        }
        return at != begin;
    }

    static void skip_field(const char*& at)
    {
        while (*at == ' ')
            ++at;
        while (*at != ' ' && *at != '\0')
            ++at;
    }

    bool parse(Mapping& mapping)
    {
        // Takes a line such as "00400000-0040b000 r-xp 00003000 08:01 1234 /opt/a": start
        // 0x400000, end 0x40b000, readable, executable and private, offset 0x3000, path "/opt/a".
        // The fields are set as the text is read, so after a false answer `mapping` may be half
        // filled.
        const char* at = m_line;
        if (!hex(at, mapping.start) || *at++ != '-' || !hex(at, mapping.end) || *at++ != ' ')
            return false;
        if (std::strlen(at) < 4)
            return false;
        mapping.readable = at[0] == 'r';
        mapping.writable = at[1] == 'w';
        mapping.executable = at[2] == 'x';
        mapping.shared = at[3] == 's';
        at += 4;
        while (*at == ' ')
            ++at;
        if (!hex(at, mapping.offset))
            return false;
        skip_field(at);  // device
        skip_field(at);  // inode
        while (*at == ' ')
            ++at;
        mapping.path = at;
        return mapping.end > mapping.start;
    }

    int m_fd;
    char m_buffer[4096];
    std::size_t m_at = 0;
    std::size_t m_size = 0;
    char m_line[kPathCapacity + 128];
};

bool is_file(const MapsReader::Mapping& mapping)
{
    return mapping.path[0] == '/';
}

// Whether the mapping's bytes go into the dump: memory the program made or
// changed. Mappings of files that were not written are read from the files;
// shared file mappings may be devices; the kernel's clock pages fault.
bool dumps_bytes(const MapsReader::Mapping& mapping)
{
    if (!mapping.readable || mapping.end - mapping.start > kMaxMappingBytes)
        return false;
    // The list tells only that a private file mapping may be written, not which of its pages were,
    // so it goes in whole.
    if (is_file(mapping))
        return mapping.writable && !mapping.shared;
    return std::strcmp(mapping.path, "[vvar]") != 0 && std::strcmp(mapping.path, "[vsyscall]") != 0;
}

bool put(int fd, const void* bytes, std::size_t length, uint64_t offset)
{
    const auto* from = static_cast<const char*>(bytes);
    while (length > 0) {
        const ssize_t done = ::pwrite(fd, from, length, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        from += done;
        length -= static_cast<std::size_t>(done);
        offset += static_cast<uint64_t>(done);
    }
    return true;
}

bool all_zero(const unsigned char* bytes, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

// Copies the mapping's bytes to `offset` of the file; unreadable parts and
// parts of zeros stay holes, which read as zeros.
bool put_memory(int fd, uint64_t start, uint64_t length, uint64_t offset)
{
    for (uint64_t done = 0; done < length; done += kChunk) {
        const std::size_t part = static_cast<std::size_t>(length - done < kChunk ? length - done : kChunk);
        iovec local{g_chunk, part};
        iovec remote{reinterpret_cast<void*>(start + done), part};
        // The kernel does the copying, so a page that cannot be read gives an error or a short
        // count where a direct read would raise another signal. A part that is not read in full is
        // left out whole, and the dump goes on.
        if (::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) != static_cast<ssize_t>(part))
            continue;
        if (!all_zero(g_chunk, part) && !put(fd, g_chunk, part, offset + done))
            return false;
    }
    return true;
}

uint64_t padded(uint64_t size)
{
    // Rounds up to a multiple of 4, the alignment of the notes: 5 becomes 8, and 8 stays 8.
    return (size + 3) & ~uint64_t{3};
}

uint64_t note_size(uint64_t description)
{
    // write() sums these sizes before it writes any note, so this must agree with what put_note()
    // lays down. A description of 6 bytes takes 12 + 8 + 8 = 28 bytes.
    return sizeof(Elf64_Nhdr) + padded(sizeof "CORE") + padded(description);
}

// Writes a note's header and name at `offset`: its description follows at
// the offset answered (0 when writing failed).
uint64_t put_note_header(int fd, uint64_t offset, uint32_t type, uint64_t size)
{
    Elf64_Nhdr header{};
    header.n_namesz = sizeof "CORE";
    header.n_descsz = static_cast<Elf64_Word>(size);
    header.n_type = type;
    // Eight bytes, so that the padded length of the name can be written from the array: the five
    // of "CORE" with its zero, and three more zeros.
    const char name[8] = "CORE";
    if (!put(fd, &header, sizeof header, offset) || !put(fd, name, padded(sizeof "CORE"), offset + sizeof header))
        return 0;
    return offset + sizeof header + padded(sizeof "CORE");
}

// Writes one note at `offset` and moves it past the note.
bool put_note(int fd, uint64_t& offset, uint32_t type, const void* description, uint64_t size)
{
    const uint64_t at = put_note_header(fd, offset, type, size);
    if (at == 0 || (size > 0 && !put(fd, description, size, at)))
        return false;
    offset += note_size(size);
    return true;
}

#if defined(__x86_64__)

// The registers as the debugger expects them (user_regs_struct's order).
void fill_registers(elf_gregset_t& registers, const ucontext_t& saved)
{
    // The saved context orders the registers differently from the dump, so each is copied by name.
    // Fields not set here, such as DS and ES, keep the zeros of the caller's status.
    const greg_t* g = saved.uc_mcontext.gregs;
    enum { R15, R14, R13, R12, RBP, RBX, R11, R10, R9, R8, RAX, RCX, RDX, RSI, RDI, ORIG_RAX, RIP, CS, EFLAGS,
           RSP, SS, FS_BASE, GS_BASE, DS, ES, FS, GS };
    const auto value = [&](int index) { return static_cast<elf_greg_t>(g[index]); };
    registers[R15] = value(REG_R15);
    registers[R14] = value(REG_R14);
    registers[R13] = value(REG_R13);
    registers[R12] = value(REG_R12);
    registers[RBP] = value(REG_RBP);
    registers[RBX] = value(REG_RBX);
    registers[R11] = value(REG_R11);
    registers[R10] = value(REG_R10);
    registers[R9] = value(REG_R9);
    registers[R8] = value(REG_R8);
    registers[RAX] = value(REG_RAX);
    registers[RCX] = value(REG_RCX);
    registers[RDX] = value(REG_RDX);
    registers[RSI] = value(REG_RSI);
    registers[RDI] = value(REG_RDI);
    // All ones means that the thread was not in a system call, so a debugger does not try to
    // restart one.
    registers[ORIG_RAX] = ~elf_greg_t{0};
    registers[RIP] = value(REG_RIP);
    registers[EFLAGS] = value(REG_EFL);
    registers[RSP] = value(REG_RSP);
    // CS, GS, FS and (where the kernel keeps it) SS share one word.
    const auto segments = static_cast<uint64_t>(g[REG_CSGSFS]);
    // From the low end the 16-bit parts are CS, GS, FS and SS: 0x002B000000000033 gives CS 0x33,
    // GS and FS 0, SS 0x2B. A top part of zero is replaced with 0x2B.
    registers[CS] = segments & 0xFFFF;
    registers[GS] = (segments >> 16) & 0xFFFF;
    registers[FS] = (segments >> 32) & 0xFFFF;
    registers[SS] = (segments >> 48) != 0 ? segments >> 48 : 0x2B;
    // The copy runs on the failing thread's copy: its thread pointer is the same.
    unsigned long base = 0;
    // The general registers of the saved context do not include the FS base, which a debugger
    // needs to find thread-local variables. If the call fails, the field stays zero.
    if (::syscall(SYS_arch_prctl, ARCH_GET_FS, &base) == 0)
        registers[FS_BASE] = base;
}

constexpr Elf64_Half kMachine = EM_X86_64;

#endif

} // namespace

void CoreDump::prepare()
{
    const std::string program = program_path();
    fill(g_names.program, program);
    // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the whole path is taken.
    std::string base = program.substr(program.rfind('/') + 1);
    if (base.empty())
        base = "minidump";
    std::memcpy(g_names.program_name, base.data(), std::min(base.size(), sizeof g_names.program_name - 1));
    // Only the last extension goes: "game.x86.bin" becomes "game.x86". A leading point does not
    // start an extension, so ".game" stays.
    const std::size_t point = base.rfind('.');
    if (point != std::string::npos && point > 0)
        base.erase(point);
    fill(g_names.base, base);
    // Its folder is probed now, outside any crash.
    ProgramFolderFiles::process();
    set_candidate(1, program_folder(), base);
    const char* temp = std::getenv("TMPDIR");
    set_candidate(2, temp != nullptr && *temp != '\0' ? temp : "/tmp", base);
}

bool CoreDump::write(int signal, pid_t thread, const void* context)
{
#if defined(__x86_64__)
    if (context == nullptr)
        return false;
    const auto& saved = *static_cast<const ucontext_t*>(context);

    // First pass over the mappings: how many, and the size of the file note.
    uint64_t mappings = 0;
    uint64_t files = 0;
    uint64_t file_names = 0;
    {
        MapsReader maps;
        if (!maps.ok())
            return false;
        MapsReader::Mapping mapping;
        // Beyond this the header would need the count elsewhere.
        while (mappings + 2 < PN_XNUM && maps.next(mapping)) {
            ++mappings;
            if (is_file(mapping)) {
                ++files;
                file_names += std::strlen(mapping.path) + 1;
            }
        }
    }
    unsigned char auxv[kMaxAuxv];
    std::size_t auxv_size = 0;
    if (const int fd = ::open("/proc/self/auxv", O_RDONLY | O_CLOEXEC); fd >= 0) {
        ssize_t got = 0;
        while (auxv_size < sizeof auxv &&
               ((got = ::read(fd, auxv + auxv_size, sizeof auxv - auxv_size)) > 0 || (got < 0 && errno == EINTR)))
            auxv_size += got > 0 ? static_cast<std::size_t>(got) : 0;
        ::close(fd);
    }
    // Two numbers, three per file, then the names with their zeros: two files whose names take 10
    // and 20 bytes give 16 + 48 + 30 = 94.
    const uint64_t file_note = 2 * sizeof(uint64_t) + files * 3 * sizeof(uint64_t) + file_names;
    // One program header for the notes comes before those of the mappings: with 99 mappings the
    // notes start at 64 + 100 * 56 = 5664.
    const uint64_t notes_offset = sizeof(Elf64_Ehdr) + (mappings + 1) * sizeof(Elf64_Phdr);
    // This sum must cover the same notes, with the same sizes, as are written below, or the last
    // one would run into the memory data.
    const uint64_t notes = note_size(sizeof(elf_prstatus)) + note_size(sizeof(elf_prpsinfo)) +
                           note_size(sizeof(elf_fpregset_t)) + note_size(auxv_size) + note_size(file_note);
    const uint64_t data_offset = (notes_offset + notes + kPage - 1) / kPage * kPage;

    set_crash_folder_candidate();
    int fd = -1;
    // The first file that opens ends the search. The rename may fail, as it does when no older
    // dump is there; only the open decides.
    for (std::size_t i = 0; i < kCandidates && fd < 0; ++i) {
        if (g_names.paths[i][0] == '\0')
            continue;
        ::rename(g_names.paths[i], g_names.previous[i]);
        fd = ::open(g_names.paths[i], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    if (fd < 0)
        return false;

    Elf64_Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_ident[EI_OSABI] = ELFOSABI_NONE;
    header.e_type = ET_CORE;
    header.e_machine = kMachine;
    header.e_version = EV_CURRENT;
    header.e_phoff = sizeof header;
    header.e_ehsize = sizeof header;
    header.e_phentsize = sizeof(Elf64_Phdr);
    header.e_phnum = static_cast<Elf64_Half>(mappings + 1);
    // After the first failure `ok` stays false and the later writes are skipped, but control still
    // reaches close().
    bool ok = put(fd, &header, sizeof header, 0);

    Elf64_Phdr note{};
    note.p_type = PT_NOTE;
    note.p_offset = notes_offset;
    note.p_filesz = notes;
    note.p_align = 4;
    ok = ok && put(fd, &note, sizeof note, sizeof header);

    // The failing thread, the process, the floating-point registers, the
    // auxiliary vector (where the program and its loader were placed).
    uint64_t at = notes_offset;
    elf_prstatus status{};
    status.pr_info.si_signo = signal;
    status.pr_cursig = static_cast<short>(signal);
    status.pr_pid = thread;
    status.pr_ppid = ::getppid();
    status.pr_pgrp = ::getpgrp();
    status.pr_sid = ::getsid(0);
    fill_registers(status.pr_reg, saved);
    status.pr_fpvalid = saved.uc_mcontext.fpregs != nullptr ? 1 : 0;
    ok = ok && put_note(fd, at, NT_PRSTATUS, &status, sizeof status);
    elf_prpsinfo process{};
    process.pr_state = 'R';
    process.pr_sname = 'R';
    process.pr_pid = thread;
    process.pr_ppid = ::getppid();
    std::memcpy(process.pr_fname, g_names.program_name, sizeof process.pr_fname);
    std::memcpy(process.pr_psargs, g_names.program,
                std::min(std::strlen(g_names.program), sizeof process.pr_psargs - 1));
    ok = ok && put_note(fd, at, NT_PRPSINFO, &process, sizeof process);
    elf_fpregset_t floating{};
    // The note is written with zeros when no floating-point state was saved, because its size is
    // already counted in `notes`; pr_fpvalid tells the two cases apart.
    if (saved.uc_mcontext.fpregs != nullptr)
        std::memcpy(&floating, saved.uc_mcontext.fpregs, sizeof floating);
    ok = ok && put_note(fd, at, NT_FPREGSET, &floating, sizeof floating);
    ok = ok && put_note(fd, at, NT_AUXV, auxv, auxv_size);

    // The mapped files: count, page size, (start, end, page offset) each, then the names.
    const uint64_t file_header[2] = {files, kPage};
    const uint64_t file_entries = ok ? put_note_header(fd, at, NT_FILE, file_note) : 0;
    uint64_t file_name_at = file_entries + sizeof file_header + files * 3 * sizeof(uint64_t);
    ok = file_entries != 0 && put(fd, file_header, sizeof file_header, file_entries);

    MapsReader maps;
    MapsReader::Mapping mapping;
    uint64_t index = 0;
    uint64_t file_index = 0;
    uint64_t data = data_offset;
    // The first pass reserved a fixed number of headers, so mappings beyond that count are not
    // written. If the list is shorter now, the unused headers stay zeros, which is type PT_NULL
    // and is ignored by readers.
    while (ok && index < mappings && maps.next(mapping)) {
        Elf64_Phdr load{};
        load.p_type = PT_LOAD;
        load.p_flags = (mapping.readable ? PF_R : 0) | (mapping.writable ? PF_W : 0) | (mapping.executable ? PF_X : 0);
        load.p_vaddr = mapping.start;
        load.p_memsz = mapping.end - mapping.start;
        load.p_align = kPage;
        load.p_offset = data;
        // A mapping that is left out keeps p_filesz 0 with its full p_memsz: the debugger learns
        // that the range existed but finds no bytes for it here.
        if (dumps_bytes(mapping)) {
            load.p_filesz = load.p_memsz;
            ok = put_memory(fd, mapping.start, load.p_filesz, data);
            // Moves by the full length even where put_memory() left holes, so within a mapping an
            // address leads to its file offset by plain subtraction.
            data += load.p_filesz;
        }
        // Slot 0 holds the header of the notes, so mapping 0 goes to 64 + 56 = 120.
        ok = ok && put(fd, &load, sizeof load, sizeof header + (index + 1) * sizeof load);
        if (ok && is_file(mapping) && file_index < files) {
            const uint64_t entry[3] = {mapping.start, mapping.end, mapping.offset / kPage};
            const std::size_t length = std::strlen(mapping.path) + 1;
            ok = put(fd, entry, sizeof entry, file_entries + sizeof file_header + file_index * sizeof entry) &&
                 put(fd, mapping.path, length, file_name_at);
            file_name_at += length;
            ++file_index;
        }
        ++index;
    }
    // Holes at the end must still count as the file's length.
    ok = ok && ::ftruncate(fd, static_cast<off_t>(data)) == 0;
    // close() comes first so that the descriptor is released even after a failure; its own error,
    // which may report a late write, counts as well.
    return ::close(fd) == 0 && ok;
#else
    (void)signal, (void)thread, (void)context;
    return false;
#endif
}

} // namespace platform

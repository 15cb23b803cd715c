/*
 * Gathers the facts of a crash report from the failing process itself: call stacks, the module and
 * segment of an address, registers and the system version, plus plain descriptor writes to store
 * them. Two walks exist: one by the unwinder, which names functions, and one by saved frame
 * pointers, which reads only memory and can do without the loader. Both append to the caller's
 * text and share static buffers, so one walk may run at a time. Memory that may be damaged is read
 * through a kernel copy, and prepare_fault_inspection has to run before any crash.
 */
#include "platform/system/FaultInspection.h"

#include "platform/system/FrameSymbols.h"
#include "platform/system/TypeName.h"

#include <cerrno>
#include <string_view>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

namespace platform {

namespace {

constexpr int kMaxFrames = 128;
constexpr int kParamWords = 4;

// Copies memory that may not be mapped; false instead of a fault.
bool read_memory(void* to, uintptr_t from, std::size_t length)
{
    iovec local{to, length};
    iovec remote{reinterpret_cast<void*>(from), length};
    // The kernel reports an unmapped address as an error or a short count instead of raising a
    // signal; anything but the full length counts as failure.
    return ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(length);
}

void copy_text(char* to, std::size_t capacity, const char* from)
{
    std::size_t i = 0;
    // Stops one short of the capacity to leave room for the terminator, so a longer text is cut; a
    // null source gives an empty text.
    for (; from != nullptr && from[i] != '\0' && i + 1 < capacity; ++i)
        to[i] = from[i];
    to[i] = '\0';
}

// The loaded segment of the module at `base` that holds `address`.
bool find_segment(uintptr_t base, uintptr_t address, unsigned& section, uintptr_t& offset)
{
    ElfW(Ehdr) header;
    // The entry size is checked because the loop below steps through the program headers by the
    // size of this build's own structure.
    if (!read_memory(&header, base, sizeof header) || header.e_ident[EI_MAG0] != ELFMAG0
        || header.e_ident[EI_MAG1] != ELFMAG1 || header.e_ident[EI_MAG2] != ELFMAG2
        || header.e_ident[EI_MAG3] != ELFMAG3 || header.e_phentsize != sizeof(ElfW(Phdr)))
        return false;
    uintptr_t bias = 0;
    bool bias_known = false;
    unsigned loads = 0;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment;
        if (!read_memory(&segment, base + header.e_phoff + i * sizeof segment, sizeof segment))
            return false;
        if (segment.p_type != PT_LOAD)
            continue;
        ++loads;
        if (!bias_known) {
            // The first loaded segment starts at the module's base.
            bias = base - (segment.p_vaddr & ~static_cast<uintptr_t>(segment.p_align > 0 ? segment.p_align - 1 : 0));
            bias_known = true;
        }
        // For a module at 0x400000 whose first segment has address 0x400000 and alignment 0x1000,
        // the bias is 0. Address 0x401136 then falls in a second segment starting at 0x401000,
        // giving section 2 and offset 0x136. An address below the bias wraps to a huge value and
        // matches no segment.
        const uintptr_t relative = address - bias;
        if (relative >= segment.p_vaddr && relative < segment.p_vaddr + segment.p_memsz) {
            section = loads;
            offset = relative - segment.p_vaddr;
            return true;
        }
    }
    return false;
}

struct Frame
{
    uintptr_t pc;
    uintptr_t cfa;
};

struct Walk
{
    Frame frames[kMaxFrames];
    int count = 0;
};

_Unwind_Reason_Code collect_frame(_Unwind_Context* context, void* walk_pointer)
{
    auto& walk = *static_cast<Walk*>(walk_pointer);
    // Any result other than _URC_NO_REASON ends the walk, so a runaway recursion keeps its
    // innermost 128 frames.
    if (walk.count >= kMaxFrames)
        return _URC_END_OF_STACK;
    walk.frames[walk.count++] = {static_cast<uintptr_t>(_Unwind_GetIP(context)),
                                 static_cast<uintptr_t>(_Unwind_GetCFA(context))};
    return _URC_NO_REASON;
}

// Static, so that the walks take little room on the failing thread's stack, which may be nearly
// used up.
Walk g_walk;
SavedFrame g_saved_frames[kMaxFrames];
ModuleSection g_frame_module;

void append_frame(SignalSafeText& text, const Frame& frame, bool failing)
{
    // A return address may lie past its function's end: look up the call.
    const uintptr_t lookup = failing ? frame.pc : frame.pc - 1;
    Dl_info symbol{};
    text.hex(frame.cfa, 8).text(" ").hex(frame.pc, 8).text(" ");
    if (::dladdr(reinterpret_cast<void*>(lookup), &symbol) != 0 && symbol.dli_sname != nullptr) {
        const std::string name = frame_symbol_name(symbol.dli_sname);
        text.text(name.data(), name.size());
        // The displacement counts from the real program counter, not from the byte before it that
        // served for the lookup.
        text.text("+").hex(frame.pc - reinterpret_cast<uintptr_t>(symbol.dli_saddr));
    } else {
        find_module_section(frame.pc, g_frame_module);
        text.hex(g_frame_module.section, 4).text(":").hex(g_frame_module.offset, 8).text(" ");
        text.text(file_name_of(g_frame_module.path));
    }
    text.text("\r\nParams:");
    for (int i = 0; i < kParamWords; ++i) {
        // Starts at zero so that a stack word that cannot be read is shown as zero.
        uintptr_t word = 0;
        read_memory(&word, frame.cfa + i * sizeof word, sizeof word);
        text.text(" ").hex(word, 8);
    }
    text.text("\r\n\r\n");
}

} // namespace

// Returns a pointer into the given path, not a copy: "/usr/lib/libc.so" gives "libc.so", a path
// without separators comes back whole, and one ending in a separator gives an empty text.
const char* file_name_of(const char* path)
{
    const char* name = path;
    for (const char* at = path; *at != '\0'; ++at)
        if (*at == '/' || *at == '\\')
            name = at + 1;
    return name;
}

std::string frame_symbol_name(const char* symbol)
{
    std::string name = demangled_name(symbol);
    if (name.size() <= kMaxFrameSymbolName)
        return name;
    // The parameters' types go first: the function's own name tells the most.
    if (const std::string function = FrameSymbols::function_name(symbol); function.size() < name.size()) {
        // Kept even when still too long, so that the cut below works on the shortened name.
        name = function + "(...)";
        if (name.size() <= kMaxFrameSymbolName)
            return name;
    }
    constexpr std::string_view kCut = "...";
    // 255 less the 3 dots leaves 252, so 126 characters from each end: a name of 300 loses its
    // middle 48.
    const std::size_t head = (kMaxFrameSymbolName - kCut.size()) / 2;
    const std::size_t tail = kMaxFrameSymbolName - kCut.size() - head;
    return name.substr(0, head) + std::string(kCut) + name.substr(name.size() - tail);
}

bool find_module_section(uintptr_t address, ModuleSection& found)
{
    // Filled first with the answer for an address in no module, so the result can be printed even
    // when the function returns false.
    found = ModuleSection{};
    found.offset = address;
    Dl_info module{};
    if (::dladdr(reinterpret_cast<void*>(address), &module) == 0 || module.dli_fbase == nullptr)
        return false;
    copy_text(found.path, sizeof found.path, module.dli_fname);
    if (!find_segment(reinterpret_cast<uintptr_t>(module.dli_fbase), address, found.section, found.offset)) {
        // The module is known but none of its loaded segments holds the address: the path stays,
        // while the offset falls back to the whole address.
        found.section = 0;
        found.offset = address;
        return false;
    }
    return true;
}

void append_stack_walk(SignalSafeText& text, const CrashEvent& event)
{
    g_walk.count = 0;
    const _Unwind_Reason_Code reason = _Unwind_Backtrace(collect_frame, &g_walk);
    if (g_walk.count == 0) {
        text.text("StackWalk failed (error ").decimal(reason).text(")\r\n");
        return;
    }
    // The handler's own frames come before the failing one.
    int first = -1;
    // The failing frame is recognised by its exact program counter, which must equal the event's
    // address.
    for (int i = 0; i < g_walk.count && first < 0; ++i)
        if (g_walk.frames[i].pc == event.address)
            first = i;
    // Unwinding that cannot get past the failing frame (code without
    // unwinding information) leaves the walk to the frame pointers.
    if (first < 0 || first + 1 >= g_walk.count)
        return;
    // Only the first frame printed stopped at its own instruction; the others hold return
    // addresses, which append_frame looks up differently. A zero program counter or frame ends the
    // list.
    for (int i = first; i < g_walk.count && g_walk.frames[i].pc != 0 && g_walk.frames[i].cfa != 0; ++i)
        append_frame(text, g_walk.frames[i], i == first);
}

int walk_frame_pointers(const void* context, SavedFrame* frames, int capacity)
{
    if (context == nullptr)
        return 0;
    const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    uintptr_t pc = static_cast<uintptr_t>(machine.gregs[REG_RIP]);
    uintptr_t frame = static_cast<uintptr_t>(machine.gregs[REG_RBP]);
#elif defined(__aarch64__)
    uintptr_t pc = static_cast<uintptr_t>(machine.pc);
    uintptr_t frame = static_cast<uintptr_t>(machine.regs[29]);
#else
    (void)machine;
    return 0;
#endif
    int count = 0;
    while (count < capacity) {
        // Stored before its frame pointer is tried, so the failing frame is reported even when
        // that pointer is useless.
        frames[count++] = {pc, frame};
        // A frame holds the caller's frame, then the return address.
        uintptr_t saved[2] = {};
        if (!read_memory(saved, frame, sizeof saved))
            break;
        uintptr_t next[2] = {};
        // The next frame must lie strictly higher, so a damaged chain cannot loop. The second read
        // only probes that the frame is readable; its content is not used.
        if (saved[0] % sizeof(uintptr_t) != 0 || saved[0] <= frame || !read_memory(next, saved[0], sizeof next))
            break;
        // If the frame at 0x7ffe1000 holds 0x7ffe1040 and 0x401136, the next entry has program
        // counter 0x401136 and frame 0x7ffe1040.
        pc = saved[1];
        frame = saved[0];
    }
    return count;
}

void append_frame_pointer_walk(SignalSafeText& text, const CrashEvent& event, bool find_modules)
{
    const int count = walk_frame_pointers(event.context, g_saved_frames, kMaxFrames);
    for (int i = 0; i < count; ++i) {
        const SavedFrame& at = g_saved_frames[i];
        if (find_modules) {
            find_module_section(at.pc, g_frame_module);
        } else {
            // The module buffer is shared with earlier walks, so each field is reset; ending the
            // path at its first byte is enough to empty it.
            g_frame_module.path[0] = '\0';
            g_frame_module.section = 0;
            g_frame_module.offset = at.pc;
        }
        text.hex(at.pc, 8).text("  ").hex(at.frame, 8).text("  ").hex(g_frame_module.section, 4).text(":");
        text.hex(g_frame_module.offset, 8).text(" ").text(file_name_of(g_frame_module.path)).text("\r\n");
    }
}

void append_registers(SignalSafeText& text, const CrashEvent& event)
{
    if (event.context == nullptr)
        return;
    const auto& machine = static_cast<const ucontext_t*>(event.context)->uc_mcontext;
#if defined(__x86_64__)
    const auto r = [&](int index) { return static_cast<uint64_t>(machine.gregs[index]); };
    text.text("RAX:").hex(r(REG_RAX), 8).text(" RBX:").hex(r(REG_RBX), 8).text(" RCX:").hex(r(REG_RCX), 8);
    text.text(" RDX:").hex(r(REG_RDX), 8).text(" RSI:").hex(r(REG_RSI), 8).text(" RDI:").hex(r(REG_RDI), 8).text("\r\n");
    text.text("R8:").hex(r(REG_R8), 8).text(" R9:").hex(r(REG_R9), 8).text(" R10:").hex(r(REG_R10), 8);
    text.text(" R11:").hex(r(REG_R11), 8).text(" R12:").hex(r(REG_R12), 8).text(" R13:").hex(r(REG_R13), 8);
    text.text(" R14:").hex(r(REG_R14), 8).text(" R15:").hex(r(REG_R15), 8).text("\r\n");
    text.text("RIP:").hex(r(REG_RIP), 8).text(" RSP:").hex(r(REG_RSP), 8).text("  RBP:").hex(r(REG_RBP), 8).text("\r\n");
    // CS, GS and FS share one word, 16 bits each from the low end.
    const uint64_t segments = r(REG_CSGSFS);
    // For example 0x002B000000000033 gives CS 0x33, GS 0 and FS 0; the top 16 bits are not shown.
    text.text("CS:").hex(segments & 0xFFFF, 4).text(" GS:").hex((segments >> 16) & 0xFFFF, 4);
    text.text(" FS:").hex((segments >> 32) & 0xFFFF, 4).text("\r\n");
    text.text("Flags:").hex(r(REG_EFL), 8).text("\r\n");
#elif defined(__aarch64__)
    // Six registers to a line: X5, X11, X17, X23 and X29 end their lines, and X30 stands alone on
    // the last.
    for (int i = 0; i < 31; ++i)
        text.text(i % 6 == 0 ? "" : " ").text("X").decimal(i).text(":").hex(machine.regs[i], 8).text(i % 6 == 5 || i == 30 ? "\r\n" : "");
    text.text("PC:").hex(machine.pc, 8).text(" SP:").hex(machine.sp, 8).text("\r\n");
    text.text("Flags:").hex(machine.pstate, 8).text("\r\n");
#else
    (void)machine;
#endif
}

bool write_whole_file(const char* path, const char* bytes, std::size_t length)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = write_all(fd, bytes, length);
    // close comes first so that the descriptor is released even after a failed write; its result
    // counts because some file systems report a write error only there.
    return ::close(fd) == 0 && written;
}

bool write_all(int fd, const char* bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t put = ::write(fd, bytes, length);
        if (put < 0 && errno == EINTR)
            continue;
        // A result of zero is a failure too, since retrying without progress could go on forever.
        // A short write just moves on to the remaining bytes.
        if (put <= 0)
            return false;
        bytes += put;
        length -= static_cast<std::size_t>(put);
    }
    return true;
}

std::string system_version_text()
{
    utsname name{};
    if (::uname(&name) != 0)
        return "System: unknown\r\n";
    return std::string("System: ") + name.sysname + " " + name.release + " " + name.version + " " + name.machine + "\r\n";
}

void prepare_fault_inspection()
{
    // The first walk loads the unwinder, which allocates: never in a handler.
    Walk warm_up;
    // Walks into a local buffer and drops the result; only the loading done on the way matters.
    _Unwind_Backtrace(collect_frame, &warm_up);
    Dl_info symbol{};
    ::dladdr(reinterpret_cast<void*>(&prepare_fault_inspection), &symbol);
}

} // namespace platform

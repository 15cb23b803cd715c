#include "framework/app/report/CrashReporter.h"

#include "framework/app/report/CrashMapFile.h"
#include "framework/app/report/CrashReportHost.h"
#include "framework/app/report/CrashReportWindow.h"
#include "platform/system/CodePage.h"
#include "platform/system/CrashSignals.h"
#include "platform/system/FaultInspection.h"
#include "platform/files/Folders.h"
#include "platform/files/ProgramFolderFiles.h"
#include "platform/system/LibraryLoader.h"
#include "platform/system/SignalSafeText.h"
#include "platform/system/TimedChild.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace Vorn {

namespace {

struct ExceptionNameEntry
{
    uint32_t code;
    const char* name;
};

constexpr ExceptionNameEntry kExceptionNames[] = {
    {0x40000005, "Segment Notification"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},
    {0x00000000, "Wait 0"},
    {0x00000080, "Abandoned Wait 0"},
    {0x000000C0, "User APC"},
    {0x00000102, "Timeout"},
    {0x00000103, "Pending"},
    {0x80000001, "Guard Page Violation"},
    {0x80000002, "Data Type Misalignment"},
    {0xC0000005, "Access Violation"},
    {0xC0000006, "In Page Error"},
    {0xC0000017, "No Memory"},
    {0xC000001D, "Illegal Instruction"},
    {0xC0000025, "Noncontinuable Exception"},
    {0xC0000026, "Invalid Disposition"},
    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "Float Denormal Operand"},
    {0xC000008E, "Divide by Zero"},
    {0xC000008F, "Float Inexact Result"},
    {0xC0000090, "Float Invalid Operation"},
    {0xC0000091, "Float Overflow"},
    {0xC0000092, "Float Stack Check"},
    {0xC0000093, "Float Underflow"},
    {0xC0000094, "Integer Divide by Zero"},
    {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Privileged Instruction"},
    {0xC00000FD, "Stack Overflow"},
    {0xC000013A, "Ctrl+C Exit"},
};

constexpr char kReportFile[] = "crash.txt";
constexpr std::size_t kSnapshotSize = 16 * 1024;
constexpr std::size_t kMaxPathLength = 4096;
constexpr char kWindowVariable[] = "VANTREL_CRASH_REPORT";
// Separators of the report window's entry: between items, and between an
// item's key and value. Neither is kept in a value.
constexpr char kItemSeparator = '\x1e';
constexpr char kKeySeparator = '\x1f';
constexpr char kFieldPrefix[] = "field:";

// Text taken outside the crash, read by it: two copies, the crash reads the
// one last completed.
class Snapshot
{
public:
    void store(const std::string& text)
    {
        const int next = 1 - m_current.load();
        const std::size_t length = std::min(text.size(), kSnapshotSize - 1);
        std::memcpy(m_copies[next], text.data(), length);
        m_copies[next][length] = '\0';
        m_current = next;
    }
    const char* get() const { return m_copies[m_current.load()]; }

private:
    char m_copies[2][kSnapshotSize] = {};
    std::atomic<int> m_current{0};
};

// The last report: built by a copy of the crashed process, in memory it
// shares with the process (when the system gives such memory).
struct Report
{
    platform::SignalSafeText text;
    platform::SignalSafeText title;
    std::size_t length = 0;  // of the text without the file's closing line end
    bool written = false;    // built and written to the file
};

std::mutex g_lock;  // for the registration, never taken by a crash
std::atomic<CrashReportHost*> g_host{nullptr};
std::string g_server;
Snapshot g_diagnosticText;
Snapshot g_systemInfo;
Snapshot g_moduleVersions;
Report g_ownReport;
Report* g_report = &g_ownReport;
bool g_reportShared = false;
platform::CrashEvent g_crash;  // for the copy that reports it
platform::ModuleSection g_module;
bool g_allowSending = true;
std::atomic<bool> g_showWindow{true};
std::atomic<int> g_lookUpTimeoutMs{CrashReporter::kLookUpTimeoutMs};
std::atomic<bool> g_windowProgram{false};
Snapshot g_windowEntry;
platform::SignalSafeText g_crashWindowEntry;
char g_programPath[kMaxPathLength] = {};
const char* g_windowArguments[] = {g_programPath, nullptr};
// Taken at the crash: the program folder's files may have moved to the
// user's folder since the reporter was installed.
char g_reportPath[kMaxPathLength] = {};

std::string WithoutSeparators(std::string value)
{
    value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == kItemSeparator || c == kKeySeparator; }),
                value.end());
    return value;
}

void AddItem(std::string& entry, const std::string& key, const std::string& value)
{
    entry += WithoutSeparators(key) + kKeySeparator + WithoutSeparators(value) + kItemSeparator;
}

// "DDraw Ver: " and "DSound Ver: " with the product versions of the display's
// and the sound's libraries, for those that load.
std::string ModuleVersionsText(CrashReportHost& host)
{
    std::string text;
    for (const auto& [module, label] : {std::pair{"ddraw.dll", "DDraw Ver: "}, std::pair{"dsound.dll", "DSound Ver: "}}) {
        platform::LibraryModule* library = platform::load_library(module);
        if (library == nullptr)
            continue;
        text += label + host.FileProductVersion(platform::module_file_name(library)) + "\r\n";
        platform::free_library(library);
    }
    return text;
}

// Under g_lock: what a crash reads of the application, taken now.
void TakeHostTexts()
{
    CrashReportHost* host = g_host;
    g_diagnosticText.store(host != nullptr ? host->GetDiagnosticText() : std::string());
    g_moduleVersions.store(host != nullptr ? ModuleVersionsText(*host) : std::string());
}

// Under g_lock.
void RebuildWindowEntry()
{
    std::string entry = std::string(kWindowVariable) + "=";
    AddItem(entry, "server", g_server);
    AddItem(entry, "send", g_allowSending ? "1" : "0");
    if (CrashReportHost* host = g_host) {
        AddItem(entry, "app", "1");
        AddItem(entry, "clip", host->IsPlayingDemo() ? "0" : "1");
        AddItem(entry, "prod", host->GetCrashProductName());
        AddItem(entry, "version", host->GetCrashProductVersion());
        AddItem(entry, "demo", host->GetCrashDemoFileName());
        std::map<std::string, std::string> fields;
        host->AddCrashReportFields(fields);
        for (const auto& [name, value] : fields)
            AddItem(entry, kFieldPrefix + name, value);
    }
    g_windowEntry.store(entry);
}

// Where "crash.txt" goes, in g_reportPath. Async-signal-safe.
const char* ReportPath()
{
    const char* folder = platform::ProgramFolderFiles::process().crash_folder();
    const std::size_t length = std::strlen(folder);
    if (length + sizeof kReportFile > kMaxPathLength)
        return kReportFile;
    std::memcpy(g_reportPath, folder, length);
    std::memcpy(g_reportPath + length, kReportFile, sizeof kReportFile);
    return g_reportPath;
}

// The report window's entry ("NAME=value", ending in a null): the order
// taken beforehand, then where the report is and its title. Async-signal-safe.
void ComposeWindowEntry(platform::SignalSafeText& entry)
{
    entry.clear();
    entry.text(g_windowEntry.get()).text("report").text(&kKeySeparator, 1);
    entry.text(ReportPath()).text(&kItemSeparator, 1).text("title").text(&kKeySeparator, 1);
    entry.text(g_report->title.data(), g_report->title.size()).text(&kItemSeparator, 1).text("", 1);
}

// The report of `event`: with `lookUp`, the module of each address and the
// unwound stack with its symbols' names, which takes the loader's locks
// and allocates; without, every address as one in no module and the stack
// by its frame pointers, which is async-signal-safe.
void BuildReport(const platform::CrashEvent& event, bool lookUp)
{
    Report& report = *g_report;
    report.written = false;
    platform::SignalSafeText& text = report.text;
    text.clear();
    if (const char* name = CrashReporter::ExceptionName(event.exception_code))
        text.text("Exception: ").text(name).text(" (code 0x");
    else
        text.text("Unknown exception: (code 0x");
    text.hex(event.exception_code, 1, false).text(") at address ").hex(event.address, 8);
    text.text(" in thread ").hex(event.thread_id).text("\r\n");

    if (lookUp) {
        platform::find_module_section(event.address, g_module);
    } else {
        g_module.path[0] = '\0';
        g_module.section = 0;
        g_module.offset = event.address;
    }
    text.text("Module: ").text(platform::file_name_of(g_module.path)).text("\r\n");
    text.text("Logical Address: ").hex(g_module.section, 4).text(":").hex(g_module.offset, 8).text("\r\n\r\n");
    report.title.clear();
    report.title.text("Exception at ").hex(g_module.section, 4).text(":").hex(g_module.offset, 8);

    // Where unwinding cannot get past the failing frame, the saved frame
    // pointers still lead through the stack.
    const std::size_t walked = text.size();
    if (lookUp)
        platform::append_stack_walk(text, event);
    if (text.size() == walked)
        platform::append_frame_pointer_walk(text, event, lookUp);
    text.text("\r\n");
    platform::append_registers(text, event);
    text.text("\r\n");
    text.text(g_systemInfo.get());
    const char* diagnostic = g_diagnosticText.get();
    if (g_host.load() != nullptr) {
        text.text(g_moduleVersions.get());
        if (*diagnostic != '\0')
            text.text("\r\n").text(diagnostic);
    }

    // The report window's process puts it on the clipboard.
    report.length = text.size();
    text.text("\n");
    platform::write_whole_file(ReportPath(), text.data(), text.size());
    report.written = true;
}

void OnCrash(const platform::CrashEvent& event)
{
    // The failing thread may hold the loader's locks or have damaged the
    // heap: a copy of the process looks the report's addresses up. Where it
    // cannot, or cannot finish, the report has what needs no look-up.
    g_crash = event;
    g_report->written = false;
    if (g_reportShared)
        platform::TimedChild::run([](void*) { CrashReporter::WriteReport(g_crash); }, nullptr, g_lookUpTimeoutMs);
    // A report without the copy's look-ups has every address in no module:
    // the map names none of them.
    if (g_report->written)
        platform::TimedChild::run([](void*) { CrashReporter::AnnotateReportFile(); }, nullptr, g_lookUpTimeoutMs);
    else
        BuildReport(event, false);
    if (g_showWindow && g_windowProgram) {
        ComposeWindowEntry(g_crashWindowEntry);
        platform::run_program_again(g_windowArguments, g_crashWindowEntry.data());
    }
}

// Installs the reporter before the program's entry runs.
struct Installation
{
    Installation()
    {
        const std::string program = platform::program_path();
        std::memcpy(g_programPath, program.data(), std::min(program.size(), kMaxPathLength - 1));
        if (void* shared = platform::TimedChild::shared_memory(sizeof(Report))) {
            g_report = new (shared) Report;
            g_reportShared = true;
        }
        g_systemInfo.store(platform::system_version_text());
        {
            std::lock_guard<std::mutex> guard(g_lock);
            RebuildWindowEntry();
        }
        platform::prepare_fault_inspection();
        // Its folder is probed now, outside any crash.
        platform::ProgramFolderFiles::process();
        platform::install_crash_callback(&OnCrash);
    }
    ~Installation() { platform::remove_crash_callback(); }
};

const Installation g_installation;

} // namespace

void CrashReporter::SetApplication(CrashReportHost* host)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_host = host;
    TakeHostTexts();
    RebuildWindowEntry();
}

void CrashReporter::RefreshDiagnosticText()
{
    std::lock_guard<std::mutex> guard(g_lock);
    TakeHostTexts();
    RebuildWindowEntry();
}

void CrashReporter::SetReportServer(const std::string& server)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_server = server;
    RebuildWindowEntry();
}

std::string CrashReporter::GetReportServer()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_server;
}

void CrashReporter::SetShowWindow(bool show)
{
    g_showWindow = show;
}

void CrashReporter::SetLookUpTimeoutMs(int timeoutMs)
{
    g_lookUpTimeoutMs = timeoutMs;
}

void CrashReporter::SetAllowSending(bool allow)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_allowSending = allow;
    RebuildWindowEntry();
}

std::string CrashReporter::ReportWindowEntry()
{
    const auto entry = std::make_unique<platform::SignalSafeText>();
    std::lock_guard<std::mutex> guard(g_lock);
    ComposeWindowEntry(*entry);
    return entry->data();
}

bool CrashReporter::RunAsReportWindow(const CrashReportWindow::FontMaker& fonts)
{
    std::optional<WindowOrder> order = ReadWindowOrder();
    if (!order) {
        g_windowProgram = true;
        return false;
    }
    // Nobody could read the windows, nor ever close them: the report is in its file.
    if (!platform::Window::can_be_seen())
        return true;
    CrashReportWindow window(std::move(order->server), order->allowSending, order->hasApplication,
                             std::move(order->report), fonts);
    window.mCopyToClipboard = order->copyToClipboard;
    window.Run();
    return true;
}

std::optional<CrashReporter::WindowOrder> CrashReporter::ReadWindowOrder()
{
    const char* entry = std::getenv(kWindowVariable);
    if (entry == nullptr)
        return std::nullopt;
    WindowOrder order;
    CrashReportSender::Report& report = order.report;
    std::string reportPath = ReportPath();
    std::string_view items(entry);
    while (!items.empty()) {
        const std::size_t end = std::min(items.find(kItemSeparator), items.size());
        const std::string_view item = items.substr(0, end);
        items.remove_prefix(std::min(end + 1, items.size()));
        const std::size_t split = item.find(kKeySeparator);
        if (split == std::string_view::npos)
            continue;
        const std::string_view key = item.substr(0, split);
        const std::string value(item.substr(split + 1));
        if (key == "server")
            order.server = value;
        else if (key == "send")
            order.allowSending = value == "1";
        else if (key == "app")
            order.hasApplication = value == "1";
        else if (key == "clip")
            order.copyToClipboard = value == "1";
        else if (key == "prod")
            report.productName = value;
        else if (key == "version")
            report.productVersion = value;
        else if (key == "demo")
            report.demoFile = value;
        else if (key == "report")
            reportPath = value;
        else if (key == "title")
            report.title = value;
        else if (key.substr(0, sizeof kFieldPrefix - 1) == kFieldPrefix)
            report.extraFields[std::string(key.substr(sizeof kFieldPrefix - 1))] = value;
    }
    // The file layer takes windows-1251 names; the crash named it as the system does.
    report.text = CrashReportSender::ReadFileBytes(platform::utf8_to_ansi(reportPath)).value_or("");
    if (!report.text.empty() && report.text.back() == '\n')
        report.text.pop_back();
    return order;
}

const char* CrashReporter::ExceptionName(uint32_t code)
{
    for (const ExceptionNameEntry& entry : kExceptionNames)
        if (entry.code == code)
            return entry.name;
    return nullptr;
}

void CrashReporter::WriteReport(const platform::CrashEvent& event)
{
    BuildReport(event, true);
}

bool CrashReporter::AnnotateReportFile()
{
    const std::string map = CrashMapFile::FindInFolder(platform::current_folder());
    CrashMapFile symbols;
    if (map.empty() || !symbols.Read(map))
        return false;
    std::string text = LastReportText();
    symbols.Annotate(text);
    text += "\n";
    return platform::write_whole_file(ReportPath(), text.data(), text.size());
}

std::string CrashReporter::LastReportText()
{
    return std::string(g_report->text.data(), g_report->length);
}

std::string CrashReporter::LastReportTitle()
{
    return std::string(g_report->title.data(), g_report->title.size());
}

void CrashReporter::ProvokeAccessViolation()
{
    platform::provoke_access_violation();
}

} // namespace Vorn

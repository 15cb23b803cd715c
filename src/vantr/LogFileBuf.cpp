#include "vantr/LogFileBuf.h"

#include "platform/system/CodePage.h"
#include "platform/system/DebugOutput.h"
#include "platform/files/FileSystem.h"
#include "platform/files/OpenFilePath.h"
#include "platform/files/PathLookup.h"
#include "vantr/CrashDiagnostics.h"
#include "vantr/File.h"
#include "vantr/LogRule.h"
#include "vantr/LogRules.h"
#include "vantr/OpenWithFallback.h"
#include "vantr/Paths.h"

#include <cerrno>

namespace vantr {

LogFileBuf::LogFileBuf()
    : LogFileBuf(platform::debugger_present())
{
}

LogFileBuf::LogFileBuf(bool mirror_to_debugger)
    : m_debugger_present(mirror_to_debugger), m_file(std::make_unique<File>())
{
}

LogFileBuf::~LogFileBuf()
{
    // Text of an entry that never ended its line would be lost otherwise.
    flush_text(traits_type::eof());
}

void LogFileBuf::set_name(const std::string& name, int mode)
{
    std::lock_guard guard(m_lock);
    m_file_name = name;
    m_mode = name.empty() ? 0 : mode;
}

void LogFileBuf::begin_line(const char* channel_name, int kind, int level)
{
    const char* name = channel_name != nullptr ? channel_name : "";
    if (pbase() != pptr() && (kind != m_kind || m_channel_name != name))
        flush_text(traits_type::eof());
    m_channel_name = name;
    m_kind = kind;
    m_level = level;
    m_prefix = "[" + m_channel_name + "] ";
    if (kind == kLogError)
        m_prefix += "error: ";
    else if (kind == kLogWarning)
        m_prefix += "warning: ";
    m_prefix_pending = true;
    m_indent_pending = false;
}

LogFileBuf::int_type LogFileBuf::overflow(int_type c)
{
    if ((m_mode & AbstractFile::kOut) == 0)
        return traits_type::eof();
    if (!m_buffer) {
        const std::size_t size = AbstractFile::page_size();
        m_buffer = std::make_unique<char[]>(size);
        // Two characters stay free: the one overflow is given and a terminator.
        setp(m_buffer.get(), m_buffer.get() + size - 2);
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    return flush_text(c) ? traits_type::not_eof(c) : traits_type::eof();
}

int LogFileBuf::sync()
{
    return flush_text(traits_type::eof()) ? 0 : -1;
}

std::string LogFileBuf::decorate(const char* text, std::size_t length)
{
    const std::string indent(m_prefix.size(), ' ');
    std::string output;
    if (m_prefix_pending) {
        output = m_prefix;
        m_prefix_pending = false;
    } else if (m_indent_pending) {
        output = indent;
        m_indent_pending = false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        output.push_back(text[i]);
        if (text[i] == '\n' && i + 1 < length)
            output += indent;
    }
    if (length > 0 && text[length - 1] == '\n')
        m_indent_pending = true;
    return output;
}

bool LogFileBuf::flush_text(int_type c)
{
    if (!traits_type::eq_int_type(c, traits_type::eof()) && m_buffer) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    if (pbase() == pptr())
        return true;
    const std::size_t length = static_cast<std::size_t>(pptr() - pbase());
    *pptr() = '\0';
    if (!m_file->is_open() && !m_file_name.empty())
        open_file();
    const std::string output = decorate(pbase(), length);
    // What the file layer would log about a failed write of this very file
    // must not come back into this buffer in the middle of the flush.
    LogRules::suspend();
    bool written = false;
    if (m_debugger_present && (m_kind == kLogError || m_kind == kLogWarning)) {
        platform::output_debug_string(output);
        written = true;
    }
    if (m_file->is_open()) {
        // The program's texts are windows-1251; a file read outside it (in a
        // terminal, an editor) is read as UTF-8.
        const std::string file_text = platform::ansi_to_utf8(output);
        written = m_file->write(file_text.data(), file_text.size()) == file_text.size() || written;
    }
    LogRules::resume();
    setp(m_buffer.get(), epptr());
    return written;
}

void LogFileBuf::open_file()
{
    // The lines the file layer writes about this very file must not come back here.
    LogRules::suspend();
    if (!open_with_fallback(*m_file, m_file_name.c_str(), m_mode))
        m_file_name.clear();  // never tried again
    else if (m_crash_reports)
        CrashDiagnostics::attach_log(m_file->handle());
    LogRules::resume();
}

void LogFileBuf::move_into(const std::string& folder)
{
    std::lock_guard guard(m_lock);
    if (!m_file->is_open() || folder.empty())
        return;
    const std::string from = platform::open_file_path(m_file->handle());
    StrRange from_folder, base, extension;
    split_path(StrRange(from.c_str()), from_folder, base, extension);
    const std::string left(from.c_str(), base.begin());
    const std::string into = folder.back() == '/' ? folder : folder + "/";
    if (platform::normalise_path(left) == platform::normalise_path(into))
        return;
    const std::string to = into + base.str() + extension.str();
    const std::string previous = into + base.str() + ".prev" + extension.str();
    // What the file layer would log about this very file must not come back here.
    LogRules::suspend();
    // A log that another copy of the program still writes stays as it is,
    // and this one takes the first free numbered name beside it.
    if (platform::file_attributes(to) != platform::attribute::kInvalid)
        platform::replace_file(to, previous);
    // Renamed, not moved: the file stays open, and is not copied to another file system.
    const File::Handle handle = m_file->handle();
    bool moved = platform::rename_open_file(handle, to);
    PathBuffer into_folder, numbered;
    const bool numbers_fit = into_folder.assign(into.c_str());
    for (unsigned counter = 1; !moved && errno == EEXIST && numbers_fit && counter <= kNumberedNames; ++counter) {
        if (!numbered_name(numbered, into_folder, base, extension, counter))
            break;
        moved = platform::rename_open_file(handle, numbered.c_str());
    }
    if (moved)
        platform::remove_directory(left);
    LogRules::resume();
}

std::string LogFileBuf::opened_path() const
{
    std::lock_guard guard(m_lock);
    return m_file->is_open() ? platform::open_file_path(m_file->handle()) : std::string();
}

} // namespace vantr

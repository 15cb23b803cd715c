#pragma once

#include <memory>
#include <mutex>
#include <streambuf>
#include <string>

namespace vantr {

class File;

// The buffer under a log stream: collects one entry's text, puts the line
// prefix of its channel and kind in front of each line, indents the
// continuation lines, and writes the result to its file (opened at the
// first write; the windows-1251 text stored as UTF-8) and, for errors and
// warnings, to an attached debugger.
class LogFileBuf : public std::streambuf
{
public:
    // `mirror_to_debugger`: whether error and warning text also goes to the
    // debugger output; by default, whether a debugger is attached now.
    LogFileBuf();
    explicit LogFileBuf(bool mirror_to_debugger);
    // Writes what is still buffered before the buffer goes.
    ~LogFileBuf() override;
    LogFileBuf(const LogFileBuf&) = delete;
    LogFileBuf& operator=(const LogFileBuf&) = delete;

    // Names the file and its open mode (standard open-mode bits); an empty
    // name writes nowhere.
    void set_name(const std::string& name, int mode);
    const std::string& file_name() const noexcept { return m_file_name; }
    // Where the file was opened (the fallback opener chooses the folder);
    // empty while it is not open.
    std::string opened_path() const;

    // Moves the open file into `folder` under its own name, the file found
    // there kept as its previous version (x.log -> x.prev.log), and goes
    // on writing it there; the folder it left is removed when that leaves
    // it empty. Where another process writes the file found there, it is
    // left alone and the first free numbered name (x_1.log ...) taken.
    // Nothing moves where the file is not open or cannot be moved.
    void move_into(const std::string& folder);

    // Crash reports go to this buffer's file once it is open (the process log).
    void receive_crash_reports() noexcept { m_crash_reports = true; }

    // Starts an entry of a channel; text of another channel or kind that is
    // still buffered is written first.
    void begin_line(const char* channel_name, int kind, int level);

    std::recursive_mutex& lock() noexcept { return m_lock; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool flush_text(int_type c);
    void open_file();
    std::string decorate(const char* text, std::size_t length);

    mutable std::recursive_mutex m_lock;
    bool m_debugger_present;
    std::unique_ptr<File> m_file;
    int m_mode = 0;
    std::string m_file_name;
    std::unique_ptr<char[]> m_buffer;
    std::string m_channel_name;
    int m_kind = 2;
    int m_level = 0;
    std::string m_prefix;
    bool m_prefix_pending = true;
    bool m_indent_pending = false;
    bool m_crash_reports = false;
};

} // namespace vantr

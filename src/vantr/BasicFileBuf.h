#pragma once

#include "vantr/StreamBufEx.h"

#include <cwchar>
#include <locale>
#include <memory>
#include <string>

namespace vantr {
class AbstractFile;
}

namespace vantr::io {

// A file stream buffer with the behaviour of the standard file buffer, over
// an AbstractFile (not owned). Buffers are one page (at least 4096 bytes),
// allocated at the first read or write; switching between reading and
// writing needs a seek in between. A failed write or conversion puts the
// buffer in an error state that a seek or close leaves. Non-zero relative
// seeks need a binary file and a constant-width conversion.
class BasicFileBuf : public StreamBufEx
{
public:
    using Codecvt = std::codecvt<char, char, std::mbstate_t>;

    BasicFileBuf();
    // Works on `file` (opened or to be opened by the caller).
    explicit BasicFileBuf(AbstractFile& file, std::string name = {});
    ~BasicFileBuf() override;
    BasicFileBuf(const BasicFileBuf&) = delete;
    BasicFileBuf& operator=(const BasicFileBuf&) = delete;

    const ErrorInfo* error_info() const override;
    const char* name() const override { return m_name.c_str(); }

protected:
    void set_file(AbstractFile* file) { m_file = file; }
    void set_name(std::string name) { m_name = std::move(name); }
    AbstractFile* file() const { return m_file; }
    bool in_output() const { return m_in_output; }
    // Writes pending output; false (and error mode) when that fails.
    bool write_pending();
    // Empties both areas, both conversion states and every mode flag.
    void reset_modes();

    int_type overflow(int_type c) override;
    int_type underflow() override;
    int_type pbackfail(int_type c) override;
    std::streamsize showmanyc() override;
    int sync() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir whence,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
    std::streambuf* setbuf(char* buffer, std::streamsize size) override;
    void imbue(const std::locale& locale) override;

private:
    static constexpr int kPutbackSize = 8;

    void take_facet(const std::locale& locale);
    void allocate_buffers();
    bool switch_to_input();
    bool switch_to_output();
    void enter_error();
    void leave_putback();
    // Seeks the file and clears the modes; the new position or -1.
    pos_type seek_file(off_type offset, int whence);

    AbstractFile* m_file = nullptr;
    bool m_constant_width = true;
    bool m_always_noconv = true;
    bool m_in_input = false;
    bool m_in_output = false;
    bool m_in_error = false;
    bool m_in_putback = false;

    char* m_internal = nullptr;
    std::size_t m_internal_size = 0;
    std::unique_ptr<char[]> m_owned_internal;
    std::unique_ptr<char[]> m_external;
    std::size_t m_external_size = 0;
    char* m_external_next = nullptr;  // converted up to
    char* m_external_end = nullptr;   // filled up to

    std::mbstate_t m_state{};
    char* m_saved_begin = nullptr;
    char* m_saved_next = nullptr;
    char* m_saved_end = nullptr;
    const Codecvt* m_facet = nullptr;
    int m_width = 1;
    int m_max_width = 1;
    char m_putback[kPutbackSize] = {};
    std::string m_name;
};

} // namespace vantr::io

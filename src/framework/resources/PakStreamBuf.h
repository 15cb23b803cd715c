#pragma once

#include "vantr/StreamBufEx.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {

struct PakFile;

// A read-only stream buffer over a file of the file layer, packed or loose,
// for readers that take standard streams. Owns the file and closes it.
class PakStreamBuf : public vantr::io::StreamBufEx
{
public:
    // Opens `path` in mode "rb" through the file layer; null when it cannot.
    static std::unique_ptr<PakStreamBuf> Open(const std::string& path);

    PakStreamBuf(PakFile* file, std::string name);
    ~PakStreamBuf() override;
    PakStreamBuf(const PakStreamBuf&) = delete;
    PakStreamBuf& operator=(const PakStreamBuf&) = delete;

    const vantr::ErrorInfo* error_info() const override { return nullptr; }
    const char* name() const override { return m_name.c_str(); }

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir whence, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    PakFile* m_file;
    std::string m_name;
    std::vector<char> m_buffer;
};

} // namespace Vorn

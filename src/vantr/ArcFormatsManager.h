#pragma once

#include "vantr/StreamBufEx.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vantr::io {

// Opens the files that object streams read, inside archives or outside.
// While no archive index is filled every path is a plain file. The resources
// layer fills the index: a format handler per archive format and an entry
// per path, so that a path can name a member of an archive.
class ArcFormatsManager
{
public:
    static constexpr int kPlainFile = 1;
    static constexpr int kArchiveMember = 2;

    struct Entry
    {
        int kind = kPlainFile;       // kPlainFile or kArchiveMember
        std::string file_name;       // the plain file, or the archive
        unsigned format_id = 0;      // the handler of an archive member
        std::uint32_t first = 0;     // two values the handler locates the member by
        std::uint32_t second = 0;
    };

    // Reads an archive member: its bytes, or nothing when it cannot.
    using FormatHandler = std::function<std::optional<std::string>(const Entry& entry)>;
    // Opens a file that is not an indexed archive member; none when it
    // cannot be opened.
    using FileOpener = std::function<std::unique_ptr<StreamBufEx>(const std::string& name)>;

    static ArcFormatsManager& instance();

    ArcFormatsManager(const ArcFormatsManager&) = delete;
    ArcFormatsManager& operator=(const ArcFormatsManager&) = delete;
    ~ArcFormatsManager();

    // A buffer reading the file at `path`, or none when it cannot be opened.
    std::unique_ptr<StreamBufEx> open(std::string_view path);

    void add_format(unsigned format_id, FormatHandler handler);
    // Enters `path` in the index; from then on only indexed paths open.
    void add_entry(std::string_view path, Entry entry);
    // Forgets formats and index: every path is a plain file again.
    void clear();
    // Replaces how plain files are opened (the resources layer reads them
    // through its archive file layer); an empty opener restores the default.
    void set_file_opener(FileOpener opener);

    // The index form of a path: lower case, "/" separators, ".." resolved.
    static std::string index_key(std::string_view path);

private:
    ArcFormatsManager();

    struct Impl_;
    std::unique_ptr<Impl_> m_impl;
};

} // namespace vantr::io

/*
 * Turns a path into a readable buffer, either by opening a plain file or by looking the path up in
 * an index and letting a format handler produce the member's bytes. Both filling the index and
 * searching it go through index_key, so different spellings of one path meet at the same entry.
 * The index_filled flag decides which route open takes. A failure along either route comes back as
 * a null buffer.
 */
#include "vantr/ArcFormatsManager.h"

#include "platform/files/FileHandle.h"
#include "vantr/ArcEntryBuf.h"
#include "vantr/FileBuf.h"
#include "vantr/ProfileScope.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace vantr::io {

struct ArcFormatsManager::Impl_
{
    std::map<unsigned, FormatHandler> formats;
    std::unordered_map<std::string, Entry> index;
    bool index_filled = false;
    FileOpener file_opener;

    std::unique_ptr<StreamBufEx> open_file(const std::string& name) const
    {
        // An installed opener replaces the FileBuf route completely: when it returns none, there
        // is no second try.
        if (file_opener)
            return file_opener(name);
        auto buffer = std::make_unique<FileBuf>(name, platform::open_mode::kIn | platform::open_mode::kBinary);
        if (!buffer->is_open())
            return nullptr;
        return buffer;
    }

    const Entry* find(std::string_view path) const
    {
        ProfileScope scope("ArcFormatsManager::Impl_::find", false, true);
        const auto found = index.find(index_key(path));
        return found == index.end() ? nullptr : &found->second;
    }

    std::unique_ptr<StreamBufEx> open(std::string_view path, const Entry& entry) const
    {
        ProfileScope scope("ArcFormatsManager::Impl_::open", false, true);
        if (entry.kind == kPlainFile)
            return open_file(entry.file_name);
        const auto format = formats.find(entry.format_id);
        // An unregistered format id and an empty handler are treated alike, as a file that cannot
        // be opened.
        if (format == formats.end() || !format->second)
            return nullptr;
        std::optional<std::string> bytes = format->second(entry);
        if (!bytes)
            return nullptr;
        // The buffer is named by the path the caller asked for, not by the archive in
        // entry.file_name, and takes over the bytes.
        return std::make_unique<ArcEntryBuf>(std::string(path), std::move(*bytes));
    }
};

ArcFormatsManager& ArcFormatsManager::instance()
{
    static ArcFormatsManager manager;
    return manager;
}

ArcFormatsManager::ArcFormatsManager() : m_impl(std::make_unique<Impl_>()) {}

ArcFormatsManager::~ArcFormatsManager() = default;

std::unique_ptr<StreamBufEx> ArcFormatsManager::open(std::string_view path)
{
    // Counted under the root wherever it is called from, as are the look-up
    // and the opening below it, so that the time spent opening files shows
    // as figures for the whole run.
    ProfileScope scope("ArcFormatsManager::open", false, true);
    if (!m_impl->index_filled)
        return m_impl->open_file(std::string(path));
    const Entry* entry = m_impl->find(path);
    return entry ? m_impl->open(path, *entry) : nullptr;
}

void ArcFormatsManager::add_format(unsigned format_id, FormatHandler handler)
{
    m_impl->formats[format_id] = std::move(handler);
}

void ArcFormatsManager::add_entry(std::string_view path, Entry entry)
{
    // Adding a path whose key is already present replaces the earlier entry.
    m_impl->index[index_key(path)] = std::move(entry);
    m_impl->index_filled = true;
}

void ArcFormatsManager::set_file_opener(FileOpener opener)
{
    m_impl->file_opener = std::move(opener);
}

void ArcFormatsManager::clear()
{
    // The file opener is kept, so plain files still go through it after a clear.
    m_impl->formats.clear();
    m_impl->index.clear();
    m_impl->index_filled = false;
}

std::string ArcFormatsManager::index_key(std::string_view path)
{
    std::string text(path);
    for (char& c : text) {
        if (c == '\\')
            c = '/';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }

    // The root: a drive and a leading separator, each when present.
    std::string root;
    std::size_t at = 0;
    if (text.size() >= 2 && text[1] == ':') {
        root = text.substr(0, 2);
        at = 2;
    }
    if (at < text.size() && text[at] == '/') {
        root += '/';
        ++at;
    }

    // The pieces are views into text, so text must not change until the key is put together.
    std::vector<std::string_view> pieces;
    const std::string_view rest = std::string_view(text).substr(at);
    std::size_t begin = 0;
    // The bound includes rest.size(), where find gives npos and std::min turns it into the size.
    // The last piece sets begin to size + 1, which ends the loop.
    while (begin <= rest.size()) {
        const std::size_t end = std::min(rest.find('/', begin), rest.size());
        const std::string_view piece = rest.substr(begin, end - begin);
        // A ".." with no ordinary piece before it is kept, so ../a stays ../a while a/../b becomes
        // b.
        if (piece == ".." && !pieces.empty() && pieces.back() != "..")
            pieces.pop_back();
        else if (!piece.empty())
            pieces.push_back(piece);
        begin = end + 1;
    }

    std::string key = root;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            key += '/';
        key += pieces[i];
    }
    // A path that cancels itself out, such as a/.., has no root and no pieces left and gets the
    // key ".".
    return key.empty() ? "." : key;
}

} // namespace vantr::io

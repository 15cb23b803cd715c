/*
 * Checks an address and passes it to the desktop's opener as a separate argument. open_url refuses
 * what is_web_url rejects before it converts the text or starts anything, then uses the installed
 * hook or, without one, spawn_detached. The hook is shared state behind a mutex.
 */
#include "platform/system/OpenUrl.h"

#include "platform/system/CodePage.h"
#include "platform/system/SpawnProcess.h"

#include <mutex>

namespace platform {

namespace {

std::mutex g_spawner_mutex;
UrlSpawner g_spawner;

bool starts_with_no_case(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // Only the text is folded, so the prefix must be given in lower case.
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool is_web_url(std::string_view url)
{
    size_t rest = 0;
    if (starts_with_no_case(url, "http://"))
        rest = 7;
    else if (starts_with_no_case(url, "https://"))
        rest = 8;
    else
        return false;
    if (url.size() == rest || url[rest] == '/')
        return false;
    // Characters an address never holds unescaped are refused as well: the
    // opener hands the address on to other programs.
    for (char c : url) {
        // Taken as unsigned, so that windows-1251 letters from 0x80 up do not turn negative and
        // count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

bool open_url(std::string_view url)
{
    if (!is_web_url(url))
        return false;
    const std::vector<std::string> arguments{ansi_to_utf8(url)};
    UrlSpawner spawner;
    {
        // The hook is copied under the lock and called outside it, so it may itself call
        // set_url_spawner without a deadlock.
        const std::lock_guard<std::mutex> lock(g_spawner_mutex);
        spawner = g_spawner;
    }
    return spawner ? spawner("xdg-open", arguments) : spawn_detached("xdg-open", arguments);
}

UrlSpawner set_url_spawner(UrlSpawner spawner)
{
    const std::lock_guard<std::mutex> lock(g_spawner_mutex);
    UrlSpawner previous = std::move(g_spawner);
    g_spawner = std::move(spawner);
    return previous;
}

} // namespace platform

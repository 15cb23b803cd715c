/*
 * Makes identifiers from the kernel's random bytes, unless a GuidSource is in place, which then
 * supplies them unchanged. Each source saves the one it displaces and restores it when destroyed,
 * so sources must be nested.
 */
#include "platform/system/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace platform {

namespace {

GuidSource* g_source = nullptr;

// The version-4 marks, as the system's own identifiers carry them.
void mark_random_version(Guid& guid)
{
    // Only the marked bits change: 0xFF in both bytes becomes 0x4F and 0xBF.
    guid[7] = static_cast<uint8_t>((guid[7] & 0x0F) | 0x40);
    guid[8] = static_cast<uint8_t>((guid[8] & 0x3F) | 0x80);
}

} // namespace

Guid create_guid()
{
    if (g_source)
        return g_source->m_source();
    Guid guid{};
    size_t filled = 0;
    while (filled < guid.size()) {
        const ssize_t got = getrandom(guid.data() + filled, guid.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("the system gives no random bytes for a new identifier");
        }
        // The kernel may give fewer bytes than asked for, so the loop requests the rest.
        filled += static_cast<size_t>(got);
    }
    mark_random_version(guid);
    return guid;
}

GuidSource::GuidSource(std::function<Guid()> source) : m_source(std::move(source)), m_previous(g_source)
{
    g_source = this;
}

GuidSource::~GuidSource()
{
    g_source = m_previous;
}

} // namespace platform

/*
 * Keeps a stream's error state and the tables that go with it: a registry made on first use unless
 * one was given, a boost registry and a keep-alive set. State changes through setstate, clear or
 * exceptions force badbit while there is no buffer, then throw a Failure when the state meets the
 * exception mask.
 */
#include "vantr/Stream.h"

#include "platform/system/TypeName.h"
#include "vantr/BoostRegistry.h"
#include "vantr/Failure.h"
#include "vantr/FailureReport.h"
#include "vantr/Registry2.h"
#include "vantr/StreamBufEx.h"
#include "vantr/TextualErrorInfo.h"
#include "vantr/Throw.h"

#include <typeinfo>

namespace vantr::io {

Stream::Stream() = default;

Stream::~Stream()
{
    // The tables go first, while the registry still exists, because released objects may reach
    // back into the stream.
    free_tables();
    drop_registry();
}

void Stream::init(std::streambuf* buffer, StreamBufEx* extended, Registry* registry)
{
    free_tables();
    m_buffer = buffer;
    m_extended = extended;
    // Passing the registry already in use keeps both it and its ownership flag; dropping it first
    // could delete the very object being installed.
    if (registry != m_registry) {
        drop_registry();
        m_registry = registry;
    }
    // Assigned directly, so a missing buffer sets badbit here without throwing.
    m_state = buffer ? 0 : badbit;
    m_mask = kDefaultExceptions;
    m_flags = kDataLengths;
}

Registry& Stream::registry()
{
    if (!m_registry) {
        m_registry = new Registry2();
        m_owns_registry = true;
    }
    return *m_registry;
}

void Stream::set_registry(Registry* registry)
{
    if (registry == m_registry)
        return;
    free_tables();
    drop_registry();
    m_registry = registry;
}

void Stream::reset()
{
    free_tables();
    if (m_registry)
        m_registry->reset_all();
}

void Stream::setstate(std::uint32_t bits)
{
    set_state_to(m_state | bits);
}

void Stream::setstate(std::uint32_t bits, const ErrorInfo& info)
{
    // Does not go through set_state_to, so that the given cause reaches the failure instead of the
    // plain "i/o error".
    m_state |= bits | (m_buffer ? 0 : badbit);
    if (m_state & m_mask)
        throw_failure_(&info);
}

void Stream::clear()
{
    set_state_to(0);
}

void Stream::exceptions(std::uint32_t mask)
{
    m_mask = mask;
    // Reapplying the state makes a new mask throw at once when a bit it names is already set.
    set_state_to(m_state);
}

void Stream::set_state_to(std::uint32_t state)
{
    m_state = state | (m_buffer ? 0 : badbit);
    if (m_state & m_mask)
        throw_failure_();
}

void Stream::throw_failure_(const ErrorInfo* info)
{
    const TextualErrorInfo plain("i/o error");
    const ErrorInfo& cause = info ? *info : plain;

    // Name the stream only when the cause does not already name a file.
    std::string buffer_class;
    const char* context = nullptr;
    if (cause.context == nullptr || cause.context[0] == '\0') {
        if (m_extended && m_extended->name() && m_extended->name()[0] != '\0') {
            context = m_extended->name();
        } else if (!m_name.empty() || !m_buffer) {
            // Without a buffer there is no object for typeid to inspect, so even an empty name is
            // used.
            context = m_name.c_str();
        } else {
            buffer_class = platform::type_name(typeid(*m_buffer));
            context = buffer_class.c_str();
        }
    }
    const ErrorInfo chain(context, &cause);
    const Failure failure(chain);
    if (report_failure(CodePlace{__FILE__, __LINE__, "vantr::io::Stream::throw_failure_"}, failure))
        break_into_debugger();
    throw failure;
}

stream::BoostRegistry& Stream::boost_registry()
{
    if (!m_boost_registry)
        m_boost_registry = std::make_unique<stream::BoostRegistry>();
    return *m_boost_registry;
}

Stream::KeepAliveSet& Stream::keep_alive_set()
{
    if (!m_keep_alive)
        m_keep_alive = std::make_unique<KeepAliveSet>();
    return *m_keep_alive;
}

void Stream::free_tables() noexcept
{
    // Moved out first: releasing an object may reach back into this stream.
    auto boost_registry = std::move(m_boost_registry);
    // Locals are destroyed in reverse order, so the keep-alive set goes before the boost registry.
    auto keep_alive = std::move(m_keep_alive);
}

void Stream::drop_registry() noexcept
{
    if (m_owns_registry)
        delete m_registry;
    m_registry = nullptr;
    m_owns_registry = false;
}

} // namespace vantr::io

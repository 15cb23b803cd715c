#include "vantr/HandleReadGuard.h"

#include "vantr/BoostRegistry.h"
#include "vantr/CheckedDeleter.h"
#include "vantr/IStream.h"
#include "vantr/Object.h"
#include "vantr/PtrRefsImpl.h"

namespace vantr::io {

HandleReadGuard::~HandleReadGuard()
{
    if (!m_object)
        return;
    try {
        stream::BoostRegistry& table = m_stream.boost_registry();
        const void* whole = dynamic_cast<const void*>(m_object);
        if (table.counted_by(whole))
            return;
        auto* keeper = new PtrRefsImpl<Object*, CheckedDeleter<Object>>(m_object, 0, 0);
        table.set_counted_by(whole, keeper);
        keep_with_stream(m_stream, keeper);
    } catch (...) {
        // Out of memory while unwinding: the object is lost rather than the program.
    }
}

void HandleReadGuard::keep_with_stream(IStream& stream, PtrRefs* block)
{
    block->add_ref();
    try {
        stream.keep_alive_set().insert(std::shared_ptr<void>(&block->use_count, [](void* use) {
            PtrRefs::from_use_count(static_cast<std::int32_t*>(use))->release();
        }));
    } catch (...) {
        block->release();
        throw;
    }
}

} // namespace vantr::io

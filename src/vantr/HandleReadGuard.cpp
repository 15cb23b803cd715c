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
        m_stream.note_count_owner(whole, keeper);
        m_stream.keep_with_stream(keeper);
    } catch (...) {
        // Out of memory while unwinding: the object is lost rather than the program.
    }
}

} // namespace vantr::io

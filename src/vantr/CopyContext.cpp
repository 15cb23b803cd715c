/*
 * Copies objects through their registered factories while a chain of contexts remembers which
 * source became which copy. The outermost copy_by_factory call opens a context, and copies made
 * from inside a copy constructor find it through the global pointer. Contexts must end in the
 * reverse order of their start, since each restores the one it found.
 */
#include "vantr/CopyContext.h"

#include "vantr/FactoryExc.h"

#include <optional>

namespace vantr {

namespace {

CopyContext* g_current = nullptr;

} // namespace

CopyContext::CopyContext() noexcept : m_previous(g_current)
{
    g_current = this;
}

CopyContext::~CopyContext()
{
    g_current = m_previous;
}

CopyContext* CopyContext::current() noexcept
{
    return g_current;
}

void* CopyContext::find(const void* source) const
{
    const auto found = m_copies.find(source);
    return found == m_copies.end() ? nullptr : found->second;
}

void CopyContext::add(const void* source, void* copy)
{
    m_copies[source] = copy;
}

void CopyContext::remove(const void* source) noexcept
{
    m_copies.erase(source);
}

void* copy_by_factory(const void* object, const std::function<std::string()>& type_name)
{
    if (!object)
        return nullptr;
    // Filled only when no context is current; it then lasts until this call returns, so the nested
    // calls share its table.
    std::optional<CopyContext> own;
    CopyContext* context = CopyContext::current();
    if (context) {
        if (void* copy = context->find(object))
            return copy;
    } else {
        context = &own.emplace();
    }

    const std::string name = type_name();
    const AbstractFactory* factory = find_factory(name);
    if (!factory)
        throw_factory_exception(name);
    void* storage = factory->allocate();
    if (!storage)
        throw_factory_exception(factory->name());

    // Entered before the copy is made, so references back to the source met
    // while copying resolve to the copy.
    context->add(object, storage);
    // No object exists in the storage after a throw, so it is deallocated, not destroyed. The
    // entry goes too, or a later find would return freed memory.
    try {
        factory->uninitialized_copy(storage, object);
    } catch (...) {
        context->remove(object);
        factory->deallocate(storage);
        throw;
    }
    return storage;
}

} // namespace vantr

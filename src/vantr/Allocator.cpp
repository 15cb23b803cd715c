/*
 * Keeps a chain of allocators linked through m_previous, with g_current pointing at its newest
 * end, and forwards the static allocate and deallocate to that one. A block is released through
 * the allocator current at that moment, not the one that supplied it, so allocations and releases
 * have to happen under matching allocators.
 */
#include "vantr/Allocator.h"

#include "vantr/Exception.h"
#include "vantr/FailureReport.h"
#include "vantr/Throw.h"

#include <new>

namespace vantr {

namespace {

Allocator* g_current = nullptr;

} // namespace

Allocator::Allocator(DefaultTag)
    : m_previous(g_current)
{
    g_current = this;
}

Allocator::Allocator()
{
    default_allocator();  // so that the default is always at the bottom
    m_previous = g_current;
    g_current = this;
}

Allocator::~Allocator()
{
    if (m_previous != nullptr)
        g_current = m_previous;
}

Allocator& Allocator::default_allocator()
{
    // Built at the first call through the tagged constructor, since the plain constructor calls
    // this function itself.
    static Allocator allocator{DefaultTag{}};
    return allocator;
}

Allocator& Allocator::current()
{
    default_allocator();
    return *g_current;
}

void* Allocator::allocate(std::size_t size)
{
    void* block = current().allocate_block(size);
    if (block == nullptr) {
        const char* message = "Allocator: Memory allocation failed.";
        if (report_failure(VANTR_CODE_PLACE, Exception(message)))
            break_into_debugger();
        throw Exception(message);
    }
    return block;
}

void Allocator::deallocate(void* block)
{
    current().deallocate_block(block);
}

void* Allocator::allocate_block(std::size_t size)
{
    // The nothrow form gives null instead of std::bad_alloc, which allocate turns into its
    // reported failure.
    return ::operator new(size, std::nothrow);
}

void Allocator::deallocate_block(void* block)
{
    ::operator delete(block);
}

} // namespace vantr

#pragma once

#include <cstddef>

namespace vantr {

// A replaceable source of raw memory blocks. Constructing an allocator
// makes it current, destroying it makes the one before current again; a
// default allocator on the general heap is always at the bottom. Meant to
// be changed by the main thread only.
class Allocator
{
public:
    Allocator();
    virtual ~Allocator();
    Allocator(const Allocator&) = delete;
    Allocator& operator=(const Allocator&) = delete;

    // A block from the current allocator; a refusal is a reported failure
    // that throws vantr::Exception "Allocator: Memory allocation failed.".
    static void* allocate(std::size_t size);
    static void deallocate(void* block);

    static Allocator& current();

protected:
    // This allocator's own blocks: null when it refuses.
    virtual void* allocate_block(std::size_t size);
    virtual void deallocate_block(void* block);

private:
    struct DefaultTag {};
    explicit Allocator(DefaultTag);
    static Allocator& default_allocator();

    Allocator* m_previous;
};

} // namespace vantr

#pragma once

namespace vantr {

// Deletes an object of a complete type; refuses incomplete ones at compile time.
template <class T>
struct CheckedDeleter
{
    void operator()(T* object) const noexcept
    {
        static_assert(sizeof(T) > 0, "CheckedDeleter needs a complete type");
        delete object;
    }
};

} // namespace vantr

/*
 * Keeps vertices in one contiguous block reached through mData, which points at the inline array
 * until growth moves the contents to the heap.
 */
#include "framework/graphics/ScreenVertexList.h"

#include <algorithm>

namespace Vorn {

ScreenVertexList::ScreenVertexList() : mData(mInline.data())
{
}

// Delegating first points mData at this object's own inline array; a copied pointer would refer to
// the other list's storage.
ScreenVertexList::ScreenVertexList(const ScreenVertexList& other) : ScreenVertexList()
{
    *this = other;
}

ScreenVertexList& ScreenVertexList::operator=(const ScreenVertexList& other)
{
    if (this != &other)
    {
        Reserve(other.mSize);
        std::copy_n(other.mData, other.mSize, mData);
        mSize = other.mSize;
    }
    return *this;
}

ScreenVertexList::~ScreenVertexList() = default;

void ScreenVertexList::Push(const platform::ScreenVertex& vertex)
{
    if (mSize == mCapacity)
        Reserve(mCapacity * 2);
    mData[mSize++] = vertex;
}

void ScreenVertexList::Reserve(size_t capacity)
{
    if (mCapacity >= capacity)
        return;
    auto grown = std::make_unique<platform::ScreenVertex[]>(capacity);
    // mData may point into the old heap block, so the copy must precede its replacement.
    std::copy_n(mData, mSize, grown.get());
    mHeap = std::move(grown); // frees the old heap block, never the inline room
    mData = mHeap.get();
    mCapacity = capacity;
}

} // namespace Vorn

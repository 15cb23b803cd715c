#pragma once

#include "platform/device3d/ScreenVertex.h"

#include <array>
#include <cstddef>
#include <memory>

namespace Vorn {

// An ordered list of screen vertices, read as a closed polygon (the last
// vertex joins the first). Room for kInlineCapacity vertices lives inside the
// object, so that clipping small polygons allocates nothing; a full list
// doubles its capacity on the heap.
class ScreenVertexList
{
public:
    static constexpr size_t kInlineCapacity = 100;

    ScreenVertexList();
    // Starts from the inline room and grows to the other's count when needed.
    ScreenVertexList(const ScreenVertexList& other);
    ScreenVertexList& operator=(const ScreenVertexList& other);
    ~ScreenVertexList();

    void Push(const platform::ScreenVertex& vertex);
    // Grows to exactly `capacity` when the capacity is below it.
    void Reserve(size_t capacity);
    void Clear() { mSize = 0; }

    size_t Size() const { return mSize; }
    size_t Capacity() const { return mCapacity; }
    const platform::ScreenVertex* Data() const { return mData; }
    platform::ScreenVertex* Data() { return mData; }
    const platform::ScreenVertex& operator[](size_t i) const { return mData[i]; }
    platform::ScreenVertex& operator[](size_t i) { return mData[i]; }

private:
    std::array<platform::ScreenVertex, kInlineCapacity> mInline;
    std::unique_ptr<platform::ScreenVertex[]> mHeap;
    platform::ScreenVertex* mData;
    size_t mSize = 0;
    size_t mCapacity = kInlineCapacity;
};

} // namespace Vorn

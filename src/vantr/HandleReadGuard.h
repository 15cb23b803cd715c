#pragma once

namespace vantr::io {

class IStream;
class Object;

// Watches an object read for a handle until the handle owns it. When the
// reading ends otherwise (a damaged stream, a failure thrown) and no count
// block of the stream owns the object, the stream keeps it until its tables
// go, so that it is neither lost nor deleted twice.
class HandleReadGuard
{
public:
    HandleReadGuard(IStream& stream, Object* object) noexcept : m_stream(stream), m_object(object) {}
    ~HandleReadGuard();
    HandleReadGuard(const HandleReadGuard&) = delete;
    HandleReadGuard& operator=(const HandleReadGuard&) = delete;

    // The object found its owner, or is gone.
    void settle() noexcept { m_object = nullptr; }

private:
    IStream& m_stream;
    Object* m_object;
};

} // namespace vantr::io

#pragma once

namespace vantr::io {

class IStream;
class OStream;

// The base of every class written through object references. A class writes
// its own version number first and its fields in a fixed order; its read
// reads them in that order and accepts the data of older versions.
class Object
{
public:
    virtual void write(OStream& stream) const = 0;
    virtual void read(IStream& stream) = 0;
    virtual ~Object();

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
};

} // namespace vantr::io

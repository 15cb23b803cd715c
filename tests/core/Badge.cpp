/*
 * Registers Badge under its factory name and gives it a stream form of one four-byte integer.
 */
#include "CoreTestKit.h"

#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace core_test {

namespace {

const vantr::Factory<Badge> g_factory("core_test::Badge");

} // namespace

void Badge::write(vantr::io::OStream& stream) const
{
    stream.write_pod4(std::int32_t(value));
}

void Badge::read(vantr::io::IStream& stream)
{
    std::int32_t read = 0;
    // A failed read leaves the old value in place.
    if (stream.read_pod4(read))
        value = read;
}

} // namespace core_test

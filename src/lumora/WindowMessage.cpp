/*
 * Prints window messages for logs and moves them through object streams.
 */
#include "lumora/WindowMessage.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <ostream>

namespace vantr::lumora {

std::ostream& operator<<(std::ostream& out, const WindowMessage& message)
{
    return out << "{ message = " << message.message << ", wparam = " << message.wparam
               << ", lparam = " << message.lparam << " }";
}

// The order and width of the fields are the stored format: a change here needs the same change in
// read(), or saved messages come back with their fields mixed up.
void write(io::OStream& stream, const WindowMessage& message)
{
    stream.write_pod4(message.message).write_pod4(message.wparam).write_pod4(message.lparam);
}

void read(io::IStream& stream, WindowMessage& message)
{
    stream.read_pod4(message.message).read_pod4(message.wparam).read_pod4(message.lparam);
}

} // namespace vantr::lumora

/*
 * Writes and reads factory references whose first word is the id itself, with 0 announcing a
 * length and a new name. The scan for introduced names looks for that same pattern in raw bytes,
 * so a change to the written layout has to be made there too.
 */
#include "vantr/Registry2.h"

#include "vantr/Exception.h"
#include "vantr/FailureReport.h"
#include "vantr/IStream.h"
#include "vantr/LogChannel.h"
#include "vantr/OStream.h"
#include "vantr/StreamLog.h"
#include "vantr/Throw.h"

#include <cstring>

namespace vantr::io {

bool Registry2::write_factory_reference(OStream& stream, const std::string& name)
{
    if (const std::uint32_t id = written_factory_id(name)) {
        if (stream.write_pod4(id))
            return true;
        io_error_channel().entry() << "Failed to write factory id." << std::endl;
        return false;
    }
    if (name.empty()) {
        const Exception failure("Invalid attempt to store empty factory name.");
        if (report_failure(CodePlace{__FILE__, __LINE__, "vantr::io::Registry2::write_factory"}, failure))
            break_into_debugger();
        throw failure;
    }
    stream.write_pod4(std::uint32_t{0});
    OStream::write_counted(stream, name.data(), name.size());
    if (stream) {
        add_written_factory(name);
        return true;
    }
    io_error_channel().entry() << "Failed to write factory name." << std::endl;
    return false;
}

const AbstractFactory* Registry2::read_factory_reference(IStream& stream, bool report_missing)
{
    std::uint32_t id = 0;
    if (!stream.read_pod4(id))
        return nullptr;
    if (id != 0)
        return factory_by_id(stream, id);
    std::uint32_t length = 0;
    if (!stream.read_pod4(length)) {
        io_error_channel().entry() << "Failed to read factory name length." << std::endl;
        return nullptr;
    }
    return read_factory_name(stream, length, report_missing);
}

std::vector<std::string> Registry2::introduced_names(std::string_view data) const
{
    // A new name: the id 0, the name's length and its bytes.
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at + 8 <= data.size()) {
        std::uint32_t id = 0;
        std::uint32_t length = 0;
        // Copied out byte by byte because the offset may have any alignment.
        std::memcpy(&id, data.data() + at, 4);
        std::memcpy(&length, data.data() + at + 4, 4);
        // The loop condition leaves at least 8 bytes, so the subtraction cannot wrap; with 20
        // bytes of data and an offset of 4, a name of up to 8 bytes fits.
        if (id == 0 && length >= 1 && length <= kMaxFactoryName && length <= data.size() - at - 8) {
            const std::string name(data.substr(at + 8, length));
            if (factory_name_like(name)) {
                names.push_back(name);
                at += 8 + length;
                continue;
            }
        }
        // A reference may start at any offset, so a mismatch advances one byte, while a match
        // jumps past the whole record: a name of 5 bytes moves the offset by 13.
        ++at;
    }
    return names;
}

} // namespace vantr::io

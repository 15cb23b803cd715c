/*
 * Writes and reads factory references whose first word decides the form: nonzero is the length of
 * a new name that follows, 0 announces the id of a known one. Failures of the stream are answered
 * with false or null, while an attempt to write an empty name throws.
 */
#include "vantr/Registry1.h"

#include "vantr/Failure.h"
#include "vantr/FailureReport.h"
#include "vantr/IStream.h"
#include "vantr/LogChannel.h"
#include "vantr/OStream.h"
#include "vantr/StreamLog.h"
#include "vantr/Throw.h"

namespace vantr::io {

bool Registry1::write_factory_reference(OStream& stream, const std::string& name)
{
    if (const std::uint32_t id = written_factory_id(name)) {
        stream.write_pod4(std::uint32_t{0});
        if (stream.write_pod4(id))
            return true;
        io_error_channel().entry() << "Failed to write factory id." << std::endl;
        return false;
    }
    // An empty name would be written as length 0, which the reader takes for the mark of a known
    // factory.
    if (name.empty()) {
        const Failure failure("Invalid attempt to store empty factory name.");
        if (report_failure(CodePlace{__FILE__, __LINE__, "vantr::io::Registry1::write_factory"}, failure))
            break_into_debugger();
        throw failure;
    }
    OStream::write_counted(stream, name.data(), name.size());
    if (stream) {
        // Noted only after the stream took the name, so no later reference uses an id whose name
        // failed to go out.
        add_written_factory(name);
        return true;
    }
    io_error_channel().entry() << "Failed to write factory name." << std::endl;
    return false;
}

const AbstractFactory* Registry1::read_factory_reference(IStream& stream, bool report_missing)
{
    std::uint32_t length = 0;
    if (!stream.read_pod4(length))
        return nullptr;
    if (length != 0)
        return read_factory_name(stream, length, report_missing);
    std::uint32_t id = 0;
    if (!stream.read_pod4(id)) {
        io_error_channel().entry() << "Failed to read factory id." << std::endl;
        return nullptr;
    }
    return factory_by_id(stream, id);
}

std::vector<std::string> Registry1::introduced_names(std::string_view) const
{
    // Legacy streams carry no data lengths: no object of theirs is passed over.
    return {};
}

} // namespace vantr::io

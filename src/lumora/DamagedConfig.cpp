/*
 * Copies a damaged configuration file aside, logs the event and returns the record of it, whether
 * or not the copy succeeded.
 */
#include "lumora/DamagedConfig.h"

#include "vantr/File.h"
#include "vantr/LogChannel.h"
#include "vantr/LogEntry.h"

namespace vantr::lumora {

DamagedFile keep_damaged_config(const std::string& path, const std::string& fault, const char* kind)
{
    const std::string kept = path + ".bad";
    const bool copied = File::copy(path, kept, true);
    LogChannel::unnamed_error().entry() << "damaged file '" << path << "': "
                                        << (fault.empty() ? std::string("values of the wrong type") : fault)
                                        << (copied ? "; kept as '" + kept + "'" : std::string("; no copy kept"))
                                        << std::endl;
    // The copy's path is filled in only after a successful copy, because an empty one means that
    // none exists.
    return {kind, path, copied ? kept : std::string()};
}

} // namespace vantr::lumora

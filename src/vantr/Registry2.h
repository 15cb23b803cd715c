#pragma once

#include "vantr/BasicRegistry.h"

namespace vantr::io {

// The factory references of streams with header: a known factory is its id
// (1 for the first named); a new one is 0, the name length and the name.
class Registry2 : public BasicRegistry
{
public:
    bool write_factory_reference(OStream& stream, const std::string& name) override;
    const AbstractFactory* read_factory_reference(IStream& stream, bool report_missing) override;

protected:
    std::vector<std::string> introduced_names(std::string_view data) const override;
};

} // namespace vantr::io

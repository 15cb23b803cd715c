#pragma once

#include "vantr/BasicRegistry.h"

namespace vantr::io {

// The factory references of legacy streams (without header): a new factory
// is its name length and name; a known one is 0 and its id.
class Registry1 : public BasicRegistry
{
public:
    bool write_factory_reference(OStream& stream, const std::string& name) override;
    const AbstractFactory* read_factory_reference(IStream& stream, bool report_missing) override;

protected:
    std::vector<std::string> introduced_names(std::string_view data) const override;
};

} // namespace vantr::io

#pragma once

#include "core/PlayResultI.h"

#include <memory>
#include <string>
#include <utility>

namespace vantr::game::core {

// One row of a best-results table; copies share the result.
class ResultEntry
{
public:
    ResultEntry() = default;
    ResultEntry(std::string name, std::shared_ptr<PlayResultI> result)
        : name(std::move(name)), result(std::move(result))
    {
    }
    virtual ~ResultEntry();
    ResultEntry(const ResultEntry&) = default;
    ResultEntry& operator=(const ResultEntry&) = default;

    std::string name;
    std::shared_ptr<PlayResultI> result;
};

} // namespace vantr::game::core

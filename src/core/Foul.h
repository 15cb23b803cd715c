#pragma once

#include "core/FoulParamsBase.h"
#include "core/NameTables.h"

#include <memory>
#include <string>

namespace vantr::game::core {

// What happens in a level when the error meter runs full: the common skin's
// "menu/game/fouls" type and the parameters of that type (a level's
// description may name a type of its own).
class Foul
{
public:
    // Reads the type and, for the types that take them, the parameters.
    // A type outside the table is logged and counts as "empty".
    void load();
    // The same for the type of that name; the parameters still come from
    // the common skin.
    void load(const std::string& type_text);

    // The record of the type's parameters; null for types without one.
    FoulParamsBase* foul_params() const { return m_params.get(); }

    int type = foul_empty;

private:
    std::unique_ptr<FoulParamsBase> m_params;
};

} // namespace vantr::game::core

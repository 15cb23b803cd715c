#pragma once

#include "logic/GeneratedObjs.h"

#include <string>
#include <vector>

namespace logic_test {

// Each created object as "name@x/window": x is the id of the test place
// it stands on (test_place puts place n at x = n).
inline std::vector<std::string> created(const vantr::game::logic::GeneratedObjs& result)
{
    std::vector<std::string> objs;
    for (const auto& obj : result.objs) {
        const auto& position = obj.first_position();
        objs.push_back(obj.obj_name + "@" + std::to_string(int(position.position().x)) + "/" +
                       std::to_string(position.window_index()));
    }
    return objs;
}

} // namespace logic_test

#pragma once

#include "logic/GeneratedObjs.h"
#include "logic/NecessaryObjects.h"
#include "vantr/Factory.h"

#include <functional>
#include <utility>

namespace logic_test {

// The generator of a level described in code: the objects and task list it
// gives are the test's. Registered, so that a game saved with it reads back.
class TestGenerator : public vantr::game::logic::NecessaryObjects
{
public:
    using Generate = std::function<void(vantr::game::logic::GeneratedObjs&)>;

    TestGenerator() = default;
    explicit TestGenerator(Generate generate) : m_generate(std::move(generate)) {}

    bool check_marking(const vantr::game::logic::ObjsDataManager&,
                       const std::vector<vantr::game::logic::Place>&) const override
    {
        return true;
    }
    vantr::game::logic::GeneratedObjs& generate_objs(vantr::game::logic::GeneratedObjs& result,
                                                     const vantr::game::logic::ObjsDataManager&,
                                                     std::vector<vantr::game::logic::Place>, float,
                                                     float) const override
    {
        if (m_generate)
            m_generate(result);
        return result;
    }
    bool check_objs(const vantr::game::logic::ObjsDataManager&) const override { return true; }

private:
    Generate m_generate;
};

inline const vantr::Factory<TestGenerator> g_test_generator_factory("logic_test::TestGenerator");

} // namespace logic_test

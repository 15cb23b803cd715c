#pragma once

#include "logic/Obj.h"

#include <memory>

namespace vantr::game::logic {

class Person;

// Brings the level's persons in one after the other, spread over the
// progress of the level's task list: person k of n comes when the completed
// entries reach total * (k + 1) / (n + 1).
class PersonsManager : public Obj
{
public:
    PersonsManager() = default;
    PersonsManager(const PersonsManager& other) = default;

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;
    void update(float dt) override;

    int next_index() const { return m_next_index; }
    std::weak_ptr<Person> current() const { return m_current; }

private:
    int m_next_index = 0;
    std::weak_ptr<Person> m_current;
};

} // namespace vantr::game::logic

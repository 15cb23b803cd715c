#pragma once

namespace vantr::walk {

class WalkPerson;

// One step of an enemy's patrol: started once, then asked every frame
// whether the enemy has completed it.
class PersonAction
{
public:
    explicit PersonAction(WalkPerson& person) : m_person(&person) {}
    virtual ~PersonAction() = default;

    virtual void start() = 0;
    virtual bool finished() const = 0;

protected:
    WalkPerson* m_person;
};

} // namespace vantr::walk

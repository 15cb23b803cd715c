#pragma once

#include "logic/KeysHolder.h"
#include "logic/ObjReaction.h"

#include <string>
#include <vector>

namespace vantr::game::logic {

// One object of the catalogue as the level logic reads it. The catalogue
// issue reads these records from its files and derives the kinds; until
// then they are filled in code.
class ObjData
{
public:
    // `type`: 0 static, 1 dynamic, 2 animated, 3 compound.
    enum Type
    {
        static_obj = 0,
        dynamic_obj = 1,
        animated_obj = 2,
        compound_obj = 3,
    };

    // One state: what is shown and how the object reacts in it.
    struct State
    {
        std::string presentation_name;
        std::vector<ObjReaction> reactions;
    };

    // One part of a compound object.
    struct Part
    {
        std::string name;
        std::string presentation_name;
    };

    ObjData() = default;
    ObjData(int type, std::string name) : type(type), name(std::move(name)) {}
    virtual ~ObjData() = default;

    // Whether the record carries every key of `keys`.
    virtual bool contain_keys(const KeysHolder& keys) const { return this->keys.contains_all(keys); }

    int type = static_obj;
    std::string name;
    bool item = false;        // taken into the inventory
    bool randomable = true;   // task generation may choose it
    std::string presentation_name;  // static records
    std::vector<State> states;
    KeysHolder keys;
    std::vector<Part> parts;         // compound records
    std::string presentation_file;   // compound records
};

} // namespace vantr::game::logic

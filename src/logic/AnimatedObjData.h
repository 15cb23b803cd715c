#pragma once

#include "logic/ObjData.h"
#include "vantr/Point2.h"

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::logic {

// What an animation state's new object may do to its parent.
enum Limitation
{
    none = 0,
    disable_parent = 1,  // the parent idles while the new object exists
};

// "none" or "disable_parent"; any other text is a hard failure.
Limitation limitation_from_str(const std::string& text);

// A catalogue object that plays a sequence of animation states.
struct AnimatedObjData : ObjData
{
    struct State
    {
        std::string presentation;
        std::string animation;
        float animation_time = 0;
        std::string obj_new_name;
        math::Point2<float> obj_new_position_delta;
        Limitation obj_new_limitation = none;

        friend bool operator==(const State&, const State&) = default;
    };

    struct StatesList
    {
        std::vector<State> states;
        int current = -1;

        int next_state() const;
        void write(io::OStream& stream) const;
        // Appends the states as read and stops at the first failure.
        void read(io::IStream& stream);
        // Reads the states below `path` + "/state" + i while each has an image.
        void load_xml(const lumora::XmlAttributesReader& xml, const std::string& path);

        friend bool operator==(const StatesList&, const StatesList&) = default;
    };

    AnimatedObjData() : ObjData(type_animated) {}

    // Whether the presentation of some animation state holds the keys.
    bool contain_keys(const ObjsDataManager& catalogue, const KeysHolder& keys) const override;
    // The current state's presentation; empty (with a soft check) without one.
    std::string presentation_name() const override;
    std::vector<std::string> presentation_names() const override;
    void save_xml(lumora::xml::Document& document, const std::string& path) const override;
    void load_xml(const lumora::XmlAttributesReader& xml, const std::string& path,
                  const ReadPresentation& read_presentation) override;

    StatesList states_list;
};

} // namespace vantr::game::logic

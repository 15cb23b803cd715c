/*
 * Holds the catalogue side of an animated object: the ordered states, where the sequence stands,
 * and their XML and stream forms. Loading from XML goes through the base record first and then
 * fills the states list below "/AnimatedObj". The stream form nests version bytes, one for the
 * list and one for each state, and each reader must follow its writer field by field. The
 * presentation queries work on the states list, either on the current state alone or on all of
 * them.
 */
#include "logic/AnimatedObjData.h"

#include "logic/ListCount.h"
#include "logic/ObjsDataManager.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "vantr/Throw.h"
#include "lumora/ConfigAttribute.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

namespace {

// The stream's smallest state: version, three empty strings, the time, the
// delta and the limitation.
constexpr std::size_t kMinStateBytes = 1 + 4 + 4 + 4 + 4 + 8 + 4;

void write_state(io::OStream& stream, const AnimatedObjData::State& state)
{
    stream.write_pod1(std::uint8_t(0));
    io::write_string(stream, state.presentation);
    io::write_string(stream, state.animation);
    stream.write_pod4(state.animation_time);
    io::write_string(stream, state.obj_new_name);
    stream.write_pod4(state.obj_new_position_delta.x);
    stream.write_pod4(state.obj_new_position_delta.y);
    stream.write_pod4(std::int32_t(state.obj_new_limitation));
}

void read_state(io::IStream& stream, AnimatedObjData::State& state)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    io::read_string(stream, state.presentation);
    io::read_string(stream, state.animation);
    stream.read_pod4(state.animation_time);
    io::read_string(stream, state.obj_new_name);
    stream.read_pod4(state.obj_new_position_delta.x);
    stream.read_pod4(state.obj_new_position_delta.y);
    // Read through a four-byte integer to match what write_state() stores, rather than straight
    // into the enum, whose size the language leaves to the implementation.
    std::int32_t limitation = 0;
    stream.read_pod4(limitation);
    state.obj_new_limitation = static_cast<Limitation>(limitation);
}

} // namespace

Limitation limitation_from_str(const std::string& text)
{
    if (text == "none")
        return none;
    if (text == "disable_parent")
        return disable_parent;
    // Reported at the place the logs have always named for it.
    static constexpr CodePlace kPlace{"logic/AnimatedObjData", 31, "vantr::game::logic::limitation_from_str"};
    // The call throws, which is why no return follows it in a function that must give a value.
    throw_runtime_error(kPlace, "Wrong limitation: " + text);
}

int AnimatedObjData::StatesList::next_state() const
{
    const int next = current + 1;
    // Wraps from the last state to the first: with 3 states, 1 gives 2 and 2 gives 0. An empty
    // list with the default index of -1 also gives 0, so the result is a usable index only when
    // there are states.
    return next == static_cast<int>(states.size()) ? 0 : next;
}

void AnimatedObjData::StatesList::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t(0));
    write_list(stream, states, write_state);
    stream.write_pod4(std::int32_t(current));
}

void AnimatedObjData::StatesList::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    // The minimum is 29 bytes, a state whose strings are all empty. It has to change together with
    // the fields in write_state() and read_state().
    read_list(stream, states, kMinStateBytes, read_state);
    stream.read_pod4(current);
}

void AnimatedObjData::StatesList::load_xml(const lumora::XmlAttributesReader& xml, const std::string& path)
{
    states.clear();
    // The sequence starts at the first state. When no state is found the index stays 0 on an empty
    // list, which the range check in presentation_name() catches.
    current = 0;
    for (int i = 0;; ++i) {
        const std::string state_path = path + "/state" + std::to_string(i);
        // The image marks a state as present, and the first gap ends the list: with state0, state1
        // and state3 in the file, state3 is not read.
        if (!xml.exists(state_path + "/presentation/@file_name"))
            return;
        State state;
        state.presentation = xml.get(state_path + "/presentation/@file_name");
        state.animation = xml.get(state_path + "/animation/@file_name");
        state.animation_time = xml.get_float(state_path + "/@animation_time", 0);
        state.obj_new_name = xml.get(state_path + "/@obj_new_name");
        if (xml.exists(state_path + "/@obj_new_position_delta")) {
            // The text is parsed as two whole numbers and then widened, because the delta is added
            // to a position kept in floats.
            const math::Point2<int> delta = math::point2i_from_str(xml.get(state_path + "/@obj_new_position_delta"));
            state.obj_new_position_delta = {float(delta.x), float(delta.y)};
        }
        // Asked for only when present, since limitation_from_str() throws on text other than its
        // two names; a state without the attribute keeps the default of none.
        if (xml.exists(state_path + "/@obj_new_limitation"))
            state.obj_new_limitation = limitation_from_str(xml.get(state_path + "/@obj_new_limitation"));
        states.push_back(std::move(state));
    }
}

bool AnimatedObjData::contain_keys(const ObjsDataManager& catalogue, const KeysHolder& keys) const
{
    // The search covers the whole sequence, not just the current state, so a key match on a state
    // reached later counts too.
    for (const State& state : states_list.states)
        if (catalogue.presentation_holds(state.presentation, keys))
            return true;
    return false;
}

std::string AnimatedObjData::presentation_name() const
{
    const int current = states_list.current;
    if (!VANTR_EXPECT(current >= 0 && current < static_cast<int>(states_list.states.size())))
        return {};
    return states_list.states[std::size_t(current)].presentation;
}

std::vector<std::string> AnimatedObjData::presentation_names() const
{
    // The base record's names come first, then each state's still image. The animation names are
    // not part of this list.
    std::vector<std::string> names = ObjData::presentation_names();
    for (const State& state : states_list.states)
        add_once(names, state.presentation);
    return names;
}

void AnimatedObjData::save_xml(lumora::xml::Document& document, const std::string& path) const
{
    ObjData::save_xml(document, path);
    throw_exception("NOT IMPLEMENTED");
}

void AnimatedObjData::load_xml(const lumora::XmlAttributesReader& xml, const std::string& path,
                               const ReadPresentation& read_presentation)
{
    ObjData::load_xml(xml, path, read_presentation);
    // The states sit one level deeper than the common fields, so the first image is looked up at
    // path + "/AnimatedObj/state0/presentation/@file_name".
    states_list.load_xml(xml, path + "/AnimatedObj");
}

} // namespace vantr::game::logic

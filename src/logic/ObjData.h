#pragma once

#include "logic/KeysHolder.h"
#include "logic/ObjReaction.h"

#include <functional>
#include <string>
#include <vector>

namespace vantr::lumora::xml {
class Document;
}

namespace vantr::game::logic {

class ObjsDataManager;

// The kind of a catalogue record; the value is stored with the record.
enum ObjDataType
{
    type_static = 0,
    type_dynamic = 1,
    type_animated = 2,
    type_compound = 3,
};

// What a catalogue object is: its name, group, flags, kind and the
// presentations and reactions of its states. The presentations themselves
// (and the keys places ask for) live in the catalogue, by name.
struct ObjData
{
    // One state: the presentation it shows and how the object reacts in it.
    struct StateData
    {
        std::string presentation_name;
        std::vector<ObjReaction> reactions;
    };

    // Reads the presentation element at a path into the catalogue and gives
    // its name (the catalogue reader's).
    using ReadPresentation = std::function<std::string(const lumora::XmlAttributesReader&, const std::string&)>;

    explicit ObjData(ObjDataType type) : type(type) {}
    virtual ~ObjData() = default;

    // Whether the record's presentation holds every key of `keys`.
    virtual bool contain_keys(const ObjsDataManager& catalogue, const KeysHolder& keys) const = 0;
    // The presentation that names the record.
    virtual std::string presentation_name() const = 0;
    // Every presentation the record uses, each once unless a kind says otherwise.
    virtual std::vector<std::string> presentation_names() const;
    virtual void save_xml(lumora::xml::Document& document, const std::string& path) const;
    virtual void load_xml(const lumora::XmlAttributesReader& xml, const std::string& path,
                          const ReadPresentation& read_presentation);

    void set_name(std::string new_name) { name = std::move(new_name); }

    ObjDataType type;
    std::string name;
    std::string group;
    bool item = false;        // taken into the inventory
    bool randomable = false;  // automatic filling may place it
    std::vector<StateData> states;

protected:
    // Appends `name` to `names` unless it is listed already.
    static void add_once(std::vector<std::string>& names, const std::string& name);
};

} // namespace vantr::game::logic

#pragma once

#include "core/MaskData.h"
#include "logic/ObjsDataManager.h"
#include "logic/RepresentationType.h"
#include "vantr/CodePlace.h"
#include "vantr/RefsPtr.h"

#include <map>
#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::core {

// Creates the object catalogue and fills it from the catalogue files, the
// objects of each level and the dynamic-object records of level
// descriptions; loads the images of presentations, representations and
// shadows. The session keeps one for the whole run.
class ObjsDataReader
{
public:
    using Xml = lumora::XmlAttributesReader;
    using Image = std::shared_ptr<Vorn::MemoryImage>;
    using MaskHandle = RefsPtr<MaskData>;

    // The place editor's masks, relative to the program's folder.
    static constexpr const char* kMasksPath = "data/logic/objects/mask_data.dat";

    ObjsDataReader();
    // In developer mode the masks are written first. The catalogue may
    // outlive its reader: it forgets the representation check.
    ~ObjsDataReader();
    ObjsDataReader(const ObjsDataReader&) = delete;
    ObjsDataReader& operator=(const ObjsDataReader&) = delete;

    // A handle sharing the catalogue.
    logic::ObjsDataManager data() const { return m_data; }

    // Scalings, static, animated and compound objects, shadows and masks; names
    // met again refresh their records in place.
    void read_all();
    void read_scalings();
    void read_static_objs();
    void read_animated_objs();
    void read_compound_objs();
    void read_shadows();
    // The level's own objects, `level_path` + "_objs.xml"; a missing file is
    // no fault.
    void read_level_objs(const std::string& level_path);
    void read_objs(const Xml& xml);

    // Each answers the name it registered, empty when the element has none.
    std::string read_static_obj(const Xml& xml, const std::string& path);
    std::string read_dynamic_obj(const Xml& xml, const std::string& path);
    std::string add_state_presentation(const std::string& obj_name, const Xml& xml, const std::string& path);
    std::string read_presentation(const Xml& xml, const std::string& path);

    Image obj_image(const std::string& name, bool no_cache) const;
    Image image_representation(const std::string& name, logic::RepresentationType type, bool no_cache) const;
    bool representation_exists(const std::string& name, logic::RepresentationType type) const;
    Image shadow_image(const std::string& file_name, bool no_cache) const;

    const std::map<std::string, float>& scalings() const { return m_scalings; }

    // "mask_" + name + "_" + n for the first n naming no record or presentation.
    std::string unique_mask_name(const std::string& name) const;
    void add_mask(const MaskHandle& mask);
    void remove_mask(const std::string& name);
    MaskHandle find_mask(const std::string& name) const;
    void crop_masks();
    void expand_masks();
    // The masks file is optional: a damaged copy is reported, kept aside as
    // the file + ".bad", and gives no masks.
    void read_masks();
    // Writes a temporary file renamed over the old one; the game's file
    // unless another path is given (the demo-data builder's).
    void write_masks(const std::string& path = kMasksPath);

private:
    // Loads a catalogue file; one that cannot be opened is a hard failure
    // reported at the reader's place.
    static Xml load_catalogue_file(const std::string& path, const CodePlace& reader);
    // Takes the record of `name`, creating one of kind `Record` when absent.
    template <class Record>
    logic::ObjData& record_of(const std::string& name);
    // Reads "obj0", "obj1"... of a catalogue file as records of one kind
    // until one has no name, then each record's own presentations.
    template <class Record, class ReadPresentations>
    void read_records(const Xml& xml, ReadPresentations read_presentations);
    // Registers the presentation at `path`, logging an element without one.
    void read_required_presentation(const Xml& xml, const std::string& path);
    logic::ObjData::ReadPresentation presentation_reader();

    logic::ObjsDataManager m_data;
    std::map<std::string, MaskHandle> m_masks;
    std::map<std::string, float> m_scalings;
};

} // namespace vantr::game::core

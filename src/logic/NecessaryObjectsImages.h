#pragma once

#include "logic/NecessaryObjects.h"
#include "logic/TaskGeneration.h"

#include <string>
#include <vector>

namespace vantr::game::logic {

// The generator of the by-image play mode: the player is shown pictures of
// objects as they lie (contours, icons or parts) and finds them. The task
// names presentations; a level asks for `m_num` of them, each on a place
// (one the marking fixed first), topped up with random presentations.
class NecessaryObjectsImages : public NecessaryObjects
{
public:
    // Image type: 0 contour, 1 icon, 2 part; 3 until a stream is read.
    explicit NecessaryObjectsImages(int image_type = 3) : m_image_type(image_type) {}
    NecessaryObjectsImages(const NecessaryObjectsImages& other) = default;

    int image_type() const { return m_image_type; }

    // After the base part: version byte 0, the image type, the names.
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    using NecessaryObjects::check_marking;
    using NecessaryObjects::generate_objs;
    bool check_marking(const ObjsDataManager& catalogue, const std::vector<Place>& places) const override;
    GeneratedObjs& generate_objs(GeneratedObjs& result, const ObjsDataManager& catalogue, std::vector<Place> places,
                                 float random_filling_percentage, float not_everpresent_objects_percentage) const override;
    // Every name is the presentation of a catalogue record without the item flag.
    bool check_objs(const ObjsDataManager& catalogue) const override;
    // Not offered: "NOT IMPLEMENTED".
    void save_xml(lumora::xml::Document& document, const std::string& path) const override;
    // The base attributes, then the names: obj0, obj1... up to the first
    // missing one, then the "obj" children's "presentation_name".
    void load_xml(const lumora::xml::Document& document, const std::string& path) override;
    // Not offered: "NOT IMPLEMENTED".
    void save_score_groups(const ObjsDataManager& catalogue, lumora::xml::Document& document,
                           const std::string& path, const std::vector<Place>& places) const override;
    // Each "obj" child's score group goes to the first place of its presentation.
    void load_score_groups(const ObjsDataManager& catalogue, const lumora::xml::Document& document,
                           const std::string& path, std::vector<Place>& places) override;

    // The first place whose object's presentation is `presentation_name`;
    // null when none is.
    static Place* find_place_by_presentation(const ObjsDataManager& catalogue, std::vector<Place>& places,
                                             const std::string& presentation_name);

    int m_image_type = 3;
    std::vector<std::string> m_presentation_names;  // in file order
};

} // namespace vantr::game::logic

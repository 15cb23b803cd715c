#pragma once

#include "logic/NecessaryObjects.h"

namespace vantr::game::logic {

// The generator of the search-differences play mode: the scene is shown
// in windows 0 and 1, every object in both but `m_num` differences, each
// created in one window only.
class NecessaryObjectsDifferences : public NecessaryObjects
{
public:
    NecessaryObjectsDifferences() = default;
    NecessaryObjectsDifferences(const NecessaryObjectsDifferences& other) = default;

    // After the base part: version byte 0.
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    using NecessaryObjects::check_marking;
    using NecessaryObjects::generate_objs;
    bool check_marking(const ObjsDataManager& catalogue, const std::vector<Place>& places) const override;
    GeneratedObjs& generate_objs(GeneratedObjs& result, const ObjsDataManager& catalogue, std::vector<Place> places,
                                 float random_filling_percentage, float not_everpresent_objects_percentage) const override;
    // Any catalogue serves: always true.
    bool check_objs(const ObjsDataManager& catalogue) const override;
    // Not offered: "NOT IMPLEMENTED".
    void save_xml(lumora::xml::Document& document, const std::string& path) const override;
    void save_score_groups(const ObjsDataManager& catalogue, lumora::xml::Document& document,
                           const std::string& path, const std::vector<Place>& places) const override;
};

} // namespace vantr::game::logic

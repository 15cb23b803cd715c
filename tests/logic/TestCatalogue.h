#pragma once

#include "logic/ObjsDataManager.h"
#include "logic/Place.h"
#include "logic/StaticObjData.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace logic_test {

// A catalogue of static records built in code for the generators: each
// record has a presentation of its own name (unless given), with a title
// and keys; and places of a marking with their keys.
class TestCatalogue
{
public:
    using ObjData = vantr::game::logic::ObjData;
    using PresentationData = vantr::game::logic::PresentationData;

    struct Record
    {
        std::string name;
        std::string title;
        std::vector<const char*> keys = {};
        bool randomable = true;
        bool item = false;
        bool takeable = true;
        std::string presentation = {};  // the record's name when empty
    };

    TestCatalogue() : manager(std::make_shared<vantr::game::logic::ObjsDataManager::Data>()) {}
    TestCatalogue(std::initializer_list<Record> records) : TestCatalogue()
    {
        for (const Record& record : records)
            add(record);
    }

    std::shared_ptr<ObjData> add(const Record& record)
    {
        const std::string presentation_name = record.presentation.empty() ? record.name : record.presentation;
        auto& presentations = manager.data()->presentations;
        if (presentations.count(presentation_name) == 0) {
            auto presentation = std::make_shared<PresentationData>();
            presentation->file_name = presentation_name;
            presentation->title_key = record.title;
            presentation->takeable = record.takeable;
            for (const char* key : record.keys)
                presentation->keys.add(key);
            presentations[presentation_name] = presentation;
        }
        auto data = std::make_shared<vantr::game::logic::StaticObjData>();
        data->set_name_and_presentation(record.name, presentation_name);
        data->states = {{presentation_name, {}}};
        data->randomable = record.randomable;
        data->item = record.item;
        manager.data()->objs[record.name] = data;
        return data;
    }

    std::shared_ptr<ObjData> record(const std::string& name) const { return manager.data()->objs.at(name); }

    vantr::game::logic::ObjsDataManager manager;
};

// A place of a marking: its keys, the object the marking fixed there (none
// when empty) and whether it is always present.
inline vantr::game::logic::Place test_place(int id, std::initializer_list<const char*> keys = {},
                                            const std::string& obj_name = {}, bool everpresent = true)
{
    vantr::game::logic::Place place;
    place.id = id;
    for (const char* key : keys)
        place.keys.add(key);
    place.m_obj_creation_data.obj_name = obj_name;
    place.m_obj_creation_data.positions = {
        vantr::game::logic::PlacePosition(0, 0, {float(id), float(2 * id)}, 1, false)};
    place.everpresent = everpresent;
    return place;
}

} // namespace logic_test

#pragma once

#include "gui/editor/ItemRecord.h"

#include <string>
#include <vector>

namespace vantr::game::core {
class CampaignBase;
class ObjsDataReader;
}

namespace vantr::game::logic {
class LevelMarking;
}

namespace vantr::game::gui {

class Interface;

// Developer dumps of the hidden objects' artwork, written into the current
// folder. Catalogue names become file names only through
// `dump_file_name`, so nothing is written outside "!contours/" and
// "./images/".

// For every first-flagged place: the object's image beside the task list's
// picture of it, as "!contours/<name>.png".
void dump_task_list_contours(const logic::LevelMarking& marking, Interface& panel,
                             const core::ObjsDataReader& reader);
// Reads every campaign level's own objects into the catalogue.
void load_all_level_objs(core::ObjsDataReader& reader, const core::CampaignBase& campaign);
// "items.html" (UTF-8) with every titled presentation and a JPEG copy of its
// image under "./images/"; the listed items. A page that cannot be opened
// is reported and gives no items.
std::vector<ItemRecord> write_items_html(core::ObjsDataReader& reader, const core::CampaignBase& campaign);
// A catalogue name as one file name: no separator, drive colon, leading dot
// or other byte outside letters, digits, "_", "-" and "." survives
// ("%2F" for "/", ...).
std::string dump_file_name(const std::string& name);

} // namespace vantr::game::gui

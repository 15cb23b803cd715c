/*
 * Writes pictures and a page that let the hidden objects' artwork be inspected outside the game.
 * dump_task_list_contours sets the catalogue image of a marked place next to the one the task list
 * panel makes, while write_items_html first has load_all_level_objs fill the catalogue, then lists
 * its titled presentations with JPEG copies. Both pass catalogue names through dump_file_name
 * before building an output path from them. Those paths are relative to the current folder, and a
 * failed save is reported without ending the run.
 */
#include "gui/editor/DebugDumps.h"

#include "core/CampaignBase.h"
#include "core/LevelActionData_Game.h"
#include "core/LevelDescriptor.h"
#include "core/LevelLocation.h"
#include "core/ObjsDataReader.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "gui/level/Interface.h"
#include "logic/LevelMarking.h"
#include "logic/ObjData.h"
#include "logic/ObjsDataManager.h"
#include "logic/PresentationData.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "vantr/File.h"
#include "vantr/FileFolders.h"
#include "vantr/LogChannel.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<std::string> g_objects_folder("data/@objects_images_folder", "data\\Gui\\Objects");
const LogChannel g_log("Pelmar.DebugDumps", LogChannel::kError, 0);
// Between the object's image and the task list's picture.
constexpr int kGap = 50;

// Copies `source` into `target` with its top left at (x, y).
void put(Vorn::ImageLib::Image& target, Vorn::MemoryImage* source, int x, int y)
{
    if (!source)
        return;
    const int width = source->GetWidth(), height = source->GetHeight();
    const std::uint32_t* bits = source->GetBits();
    // Copied row by row because the page may be wider than the source. Nothing is clipped, so the
    // caller must have made the page large enough.
    for (int row = 0; row < height; ++row)
        std::memcpy(&target.mBits[std::size_t((y + row) * target.mWidth + x)], bits + std::size_t(row * width),
                    std::size_t(width) * sizeof(std::uint32_t));
}

int width_of(const std::shared_ptr<Vorn::MemoryImage>& image)
{
    return image ? image->GetWidth() : 0;
}

int height_of(const std::shared_ptr<Vorn::MemoryImage>& image)
{
    return image ? image->GetHeight() : 0;
}

// A name in a page's link: the percent signs of an encoded name stay.
std::string link(const std::string& file_name)
{
    std::string out;
    // An encoded name such as "a%2Fb" must be linked as "a%252Fb", since a browser decodes the
    // link once before it looks for the file.
    for (char c : file_name)
        out += c == '%' ? std::string("%25") : std::string(1, c);
    return out;
}

} // namespace

// Distinct names give distinct results, because "%" is itself encoded: "a/b.png" becomes
// "a%2Fb.png", while "a%2Fb.png" becomes "a%252Fb.png". A name of ".." becomes "%2E%2E", and an
// empty name stays empty.
std::string dump_file_name(const std::string& name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // std::isalnum is undefined for negative values other than EOF, which a signed plain char
        // gives for bytes above 0x7F.
        const auto c = static_cast<unsigned char>(name[i]);
        // A dot is kept only between other characters of the name, so no
        // "." or ".." and no hidden file can come out.
        const bool plain_dot = c == '.' && i > 0 && name[i - 1] != '.' && i + 1 < name.size() && name[i + 1] != '.';
        if (std::isalnum(c) || c == '_' || c == '-' || plain_dot) {
            out += char(c);
        } else {
            // Room for "%", two hexadecimal digits and the closing null.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        }
    }
    return out;
}

void dump_task_list_contours(const logic::LevelMarking& marking, Interface& panel,
                             const core::ObjsDataReader& reader)
{
    const logic::ObjsDataManager catalogue = reader.data();
    for (const logic::Place& place : marking.places()) {
        if (!place.editor_flag)
            continue;
        if (!catalogue.exist(place.obj_name())) {
            expect_failed("obj_data_it != objs_data_reader.data()->objs.end()");
            continue;
        }
        const std::string name = logic::presentation_name_by_type(*catalogue.obj_data(place.obj_name()));
        const logic::TextureQuad& quad = place.m_obj_creation_data.first_position().image_quad();
        const std::shared_ptr<Vorn::MemoryImage> a = reader.obj_image(name, false);
        const std::shared_ptr<Vorn::MemoryImage> b =
            panel.task_list_image(name, quad.angle, quad.display_flags[0] != 0, quad.display_flags[1] != 0);
        Vorn::ImageLib::Image page;
        // Images 100 and 60 wide make a page of 210, with the second one starting at 150; a
        // missing image counts as 0.
        const int width = width_of(a) + width_of(b) + kGap;
        const int height = std::max(height_of(a), height_of(b));
        if (!page.Allocate(width, height)) {
            expect_failed("saved");
            continue;
        }
        // Centres each image vertically: in a page 80 high, an image of 40 starts at row 20.
        put(page, a.get(), 0, (height - height_of(a)) / 2);
        put(page, b.get(), width_of(a) + kGap, (height - height_of(b)) / 2);
        const std::string path = "!contours/" + dump_file_name(name) + ".png";
        create_file_folders(path);
        if (!Vorn::ImageLib::SavePNG(path, page))
            expect_failed("saved");
    }
}

void load_all_level_objs(core::ObjsDataReader& reader, const core::CampaignBase& campaign)
{
    // An action is read only if its data really is of the game kind and its type says so too; the
    // cast gives null for other data and for none.
    for (const InternedString& id : campaign.level_ids())
        for (const core::LevelActionDescriptor& action : campaign.level(id).actions)
            if (const auto* game = dynamic_cast<const core::LevelActionData_Game*>(action.data.get());
                game && action.type == core::LevelActionDescriptor::game)
                reader.read_level_objs(core::LevelLocation::from_name(game->fname).folder);
}

std::vector<ItemRecord> write_items_html(core::ObjsDataReader& reader, const core::CampaignBase& campaign)
{
    // Comes before reader.data() is asked for, so that the levels' own objects are in the
    // catalogue being listed.
    load_all_level_objs(reader, campaign);
    std::vector<ItemRecord> items;
    std::FILE* page = std::fopen("items.html", "w");
    if (!page) {
        log_text(g_log, "Cannot open items.html for writing");
        return items;
    }
    std::fputs("<HEAD><META charset=\"utf-8\"></HEAD>\n<BODY>\n", page);
    lumora::Skin* skin = lumora::skin();
    const logic::ObjsDataManager catalogue = reader.data();
    // Holds the data for as long as the loop refers to its entries.
    const std::shared_ptr<logic::ObjsDataManager::Data> data = catalogue.data();
    for (const auto& [name, presentation] : data->presentations) {
        const std::string key = "menu/objs/" + presentation->title_key;
        if (!skin || !presentation || presentation->title_key.empty() || !skin->has_text(key))
            continue;
        ItemRecord item;
        item.title_key = presentation->title_key;
        item.title = skin->text(key);
        if (skin->has_text(key + "/pair"))
            item.pair_title = skin->text(key + "/pair");
        const std::string& file = presentation->file_name;
        // Only a dot followed by three characters is cut off: "lamp.png" gives "lamp", while
        // "lamp.jpeg" stays whole.
        item.image_name = file.size() >= 4 && file[file.size() - 4] == '.' ? file.substr(0, file.size() - 4) : file;
        item.image_path = g_objects_folder.value() + "/" + item.image_name;
        const std::string jpeg = "./images/" + dump_file_name(item.image_name) + ".jpg";
        // A copy left by an earlier run is reused, so changed artwork shows up only after its JPEG
        // is deleted.
        if (!File::exists(jpeg)) {
            if (const std::unique_ptr<Vorn::ImageLib::Image> image =
                    Vorn::ImageLib::DecodeImageFile(item.image_path, false)) {
                create_file_folders(jpeg);
                if (!Vorn::ImageLib::SaveJPEG(jpeg, *image))
                    expect_failed("ok");
            }
        }
        // Checked again because decoding or saving may have failed; such an item is left out of
        // both the page and the result.
        if (!File::exists(jpeg))
            continue;
        std::fprintf(page, "Language file path: %s<BR>\n", key.c_str());
        std::fprintf(page, "Title: %s<BR>\n", platform::wide_to_utf8(item.title).c_str());
        std::fprintf(page, "Pair title: %s<BR>\n", platform::wide_to_utf8(item.pair_title).c_str());
        std::fprintf(page, "<img src=\"./images/%s.jpg\">\n", link(dump_file_name(item.image_name)).c_str());
        std::fputs("<BR>\n", page);
        items.push_back(std::move(item));
    }
    std::fputs("</BODY>\n", page);
    std::fclose(page);
    return items;
}

} // namespace vantr::game::gui

// The designers' dumps on the demo catalogue, written into the test's own
// folder: the task-image contours side by side, and the item page with its
// JPEG copies.

#include "level/LevelScreenFixture.h"

#include "core/ObjsDataReader.h"
#include "core/SingleSession.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "gui/editor/DebugDumps.h"
#include "logic/LevelMarking.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace vantr::game;
namespace fs = std::filesystem;

// Runs the contour dump and the item page dump on the fixture's catalogue and reads back what they
// wrote, as pixels and as text. The dumps use relative paths such as "!contours" and "images", so
// the results depend on the current folder. A panel with a picture of known size and colour stands
// in for the task list and keeps what it was asked. Files are read here in binary, so that line
// counts and final characters are exact, and one that cannot be opened gives an empty text.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The task list's picture: a block of one colour.
class PicturePanel : public leveltest::TestInterface
{
public:
    using TestInterface::TestInterface;
    // The contour test counts on this size and colour: 30 by 200 pixels of opaque green.
    std::shared_ptr<Vorn::MemoryImage> task_list_image(const std::string& presentation, float, bool flip_x,
                                                       bool) override
    {
        asked = presentation;
        flipped = flip_x;
        auto image = std::make_shared<Vorn::MemoryImage>();
        image->Create(30, 200);
        std::fill(image->GetBits(), image->GetBits() + 30 * 200, 0xFF00FF00u);
        return image;
    }
    // Holds the latest request alone, so a later request for another place would show as a wrong
    // name.
    std::string asked;
    bool flipped = false;
};

class DebugDumps : public leveltest::LevelScreenFixture
{
protected:
    core::ObjsDataReader& reader() { return session().objs_data_reader(); }
};

TEST(DebugDumpNames, NamesStayOneFileName)
{
    // A dot between letters stays, while one at the start, after a slash or after another dot
    // becomes %2E. Slash, backslash and colon are encoded too, so no name can lead to another
    // folder or drive.
    const std::pair<const char*, const char*> cases[] = {
        {"chest", "chest"},
        {"cup_red.v2", "cup_red.v2"},
        {"../evil", "%2E%2E%2Fevil"},
        {"a/../../b", "a%2F%2E%2E%2F%2E%2E%2Fb"},
        {"/root", "%2Froot"},
        {"C:\\x", "C%3A%5Cx"},
        {".hidden", "%2Ehidden"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(gui::dump_file_name(name), file) << name;
}

TEST_F(DebugDumps, AContourFileShowsTheImageAndTheTaskPictureCentredWithAGap)
{
    logic::LevelMarking marking;
    logic::Place place(1, logic::PlacePosition(0, 0, {100.0f, 100.0f}, 0, true));
    place.m_obj_creation_data.obj_name = "cup_red";
    // This flag on the place must arrive at the panel as flip_x.
    place.m_obj_creation_data.positions[0].image_quad().display_flags[0] = 1;
    // Copied when the first place is complete, so apart from its name it differs in the editor
    // flag alone. Its missing file therefore comes down to that flag.
    logic::Place unflagged = place;
    unflagged.editor_flag = false;
    unflagged.m_obj_creation_data.obj_name = "cup_blue";
    marking.set_places({place, unflagged});
    leveltest::Log log;
    PicturePanel panel(log);

    gui::dump_task_list_contours(marking, panel, reader());

    EXPECT_EQ(panel.asked, "cup_red.png");
    EXPECT_TRUE(panel.flipped);
    EXPECT_FALSE(fs::exists("!contours/cup_blue.png.png")) << "only first-flagged places";
    const auto a = reader().obj_image("cup_red.png", false);
    ASSERT_TRUE(a);
    // The image name already ends in ".png" and the dump adds its own ending, hence the double
    // one.
    const auto png = Vorn::ImageLib::DecodeImageFile("!contours/cup_red.png.png", false);
    ASSERT_TRUE(png);
    // The sheet is as high as the taller of the two pictures and as wide as both with a gap of 50
    // between them.
    const int height = std::max(a->GetHeight(), 200);
    EXPECT_EQ(png->mWidth, a->GetWidth() + 50 + 30);
    EXPECT_EQ(png->mHeight, height);
    // Pixels lie row by row, so (x, y) is at y times the width plus x.
    const auto pixel = [&](int x, int y) { return png->mBits[std::size_t(y * png->mWidth + x)]; };
    // Were the catalogue image 300 rows high, the 200 rows of the task picture would start at row
    // 50.
    const int b_top = (height - 200) / 2;
    EXPECT_EQ(pixel(a->GetWidth() + 50, b_top), 0xFF00FF00u) << "B's top left";
    // Column 49 after the image is the last one of the gap, directly before the task picture, and
    // must be fully transparent.
    EXPECT_EQ(pixel(a->GetWidth() + 49, height / 2) >> 24, 0u) << "the gap stays clear";
    const int a_top = (height - a->GetHeight()) / 2;
    // The middle pixel of the catalogue image must turn up unchanged, moved down by its own
    // centring offset.
    EXPECT_EQ(pixel(a->GetWidth() / 2, a_top + a->GetHeight() / 2), a->GetBits()[(a->GetHeight() / 2) * a->GetWidth() + a->GetWidth() / 2]);
}

TEST_F(DebugDumps, TheItemPageListsTitledPresentationsWithTheirJpegs)
{
    // A JPEG already there is kept as it is, and still listed.
    fs::create_directories("images");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // dump looks. It is no JPEG, so an overwritten file would be noticed.
    std::ofstream("images/cup_blue.jpg") << "kept";

    const std::vector<gui::ItemRecord> items = gui::write_items_html(reader(), *session().campaign());

    ASSERT_FALSE(items.empty());
    EXPECT_EQ(read_file("images/cup_blue.jpg"), "kept");
    const auto red = std::find_if(items.begin(), items.end(),
                                  [](const gui::ItemRecord& item) { return item.image_name == "cup_red"; });
    // Ends the test here if the record is missing, since the lines below read through the
    // iterator.
    ASSERT_NE(red, items.end());
    // The key is that of the object, not of its image: "cup_red" is titled under "cup", which the
    // page shows as menu/objs/cup.
    EXPECT_EQ(red->title_key, "cup");
    EXPECT_EQ(red->title, L"Cup");
    EXPECT_EQ(red->pair_title, L"Two cups");
    EXPECT_TRUE(fs::exists("images/cup_red.jpg"));
    EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                            [](const gui::ItemRecord& item) { return item.image_name == "cup_blue"; }));

    const std::string page = read_file("items.html");
    // Searching backwards from position 0 can match at the very start only, so this tests how the
    // page begins.
    EXPECT_EQ(page.rfind("<HEAD><META charset=\"utf-8\"></HEAD>\n<BODY>\n", 0), 0u);
    EXPECT_NE(page.find("Language file path: menu/objs/cup<BR>\nTitle: Cup<BR>\nPair title: Two cups<BR>\n"
                        "<img src=\"./images/cup_red.jpg\">\n<BR>\n"),
              std::string::npos);
    // The closing tag has 7 characters and the line break is the eighth.
    EXPECT_EQ(page.substr(page.size() - 8), "</BODY>\n");
    std::size_t lines = 0;
    for (char c : page)
        lines += c == '\n';
    // The head, the opening and the closing of the body take 3 lines, and an item takes 5: key,
    // title, pair title, image and a break. Two items would make 13.
    EXPECT_EQ(lines, 3 + 5 * items.size());
}

TEST_F(DebugDumps, APageThatCannotBeOpenedIsReportedAndNothingIsWritten)
{
    fs::create_directories("items.html");  // a folder where the page should go
    EXPECT_TRUE(gui::write_items_html(reader(), *session().campaign()).empty());
    // The images folder is missing as well, so the page has to be opened before any JPEG is made.
    EXPECT_FALSE(fs::exists("images"));
}

} // namespace

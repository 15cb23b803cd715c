/*
 * Exercises the reader that fills the object catalogue from XML files and a binary scalings file.
 * The fixture points the global configuration at a temporary folder and puts empty catalogue files
 * there; a test then overwrites or removes those it is about, runs the reader and looks at the
 * catalogue or the process log. The catalogue handle is taken once, before anything is read, and
 * sees the records that arrive later. Missing catalogue files end the reading with an exception,
 * whereas a damaged scalings file is logged and ignored.
 */
#include "core/ObjsDataReader.h"
#include "logic/AnimatedObjData.h"
#include "logic/CompoundObjData.h"
#include "logic/DynamicObjData.h"
#include "logic/StaticObjData.h"
#include "support/HexBytes.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "lumora/ConfigDocument.h"
#include "lumora/XmlAttributesReader.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantr::game;
using vantr::math::Point2;

namespace {

// Catalogue folders in a fresh temporary folder, named by the configuration.
class ObjsDataReaderTest : public ::testing::Test
{
protected:
    // The reader is a member and so already exists when this body sets the folders; the new values
    // have to be loaded before a test starts reading. All four XML files are created because a
    // reading of everything throws at one it cannot open.
    ObjsDataReaderTest()
    {
        vantr::lumora::app_config().set_string("data/@objects_folder", (dir.path() / "objs").string());
        vantr::lumora::app_config().set_string("data/@objects_images_folder", (dir.path() / "gui").string());
        vantr::lumora::app_config().load_values();
        write("objs/Static.xml", "");
        write("objs/Animated.xml", "");
        write("objs/Compound.xml", "");
        write("gui/shadows/shadows.xml", "");
    }

    void write(const std::string& file, const std::string& body)
    {
        // The body goes inside one root element, so callers pass just the numbered records, or
        // nothing for an empty catalogue.
        testsupport::write_file(dir.path() / file, "<?xml version=\"1.0\"?>\n<objs>" + body + "</objs>");
    }
    void write_scalings(const std::string& bytes) { testsupport::write_file(dir.path() / "objs/scalings.dat", bytes); }
    std::string hex_fixture(const std::string& name)
    {
        return testsupport::hex_file_bytes(std::string(VANTREL_FIXTURES) + "/" + name);
    }

    testsupport::TempDir dir;
    core::ObjsDataReader reader;
    // Must stay declared after the reader, since members are initialised in order of declaration
    // and this one calls it.
    logic::ObjsDataManager catalogue = reader.data();
};

// Junction point and randomable are given values that a later step changes: scaling by 0.5 makes
// the point {5, 10}, and reading a record without randomable turns the flag off.
const char* const kCup = R"(<obj0><name value="cup"/><randomable value="true"/>
    <presentation file_name="cup" junction_point="10;20" key0="shelf" title_key="t_cup"/></obj0>)";

} // namespace

TEST_F(ObjsDataReaderTest, RecordsAreReadUntilTheFirstMissingNumberAndRefreshedInPlace)
{
    // Numbering jumps from obj0 to obj2. The reader stops at the missing obj1, so a gap hides the
    // records after it.
    write("objs/Static.xml", std::string(kCup) + R"(<obj2><name value="late"/><presentation file_name="late"/></obj2>)");
    reader.read_all();
    EXPECT_TRUE(catalogue.exist("cup"));
    EXPECT_FALSE(catalogue.exist("late"));
    // Held across the second reading to compare identity: code that keeps such a pointer must see
    // the refreshed values and not be left with a replaced object.
    const std::shared_ptr<logic::ObjData> cup = catalogue.obj_data("cup");
    const std::shared_ptr<logic::PresentationData> look = catalogue.presentation_data("cup");
    EXPECT_EQ(catalogue.obj_title_key("cup"), "t_cup");

    // A level's own objects load again into the same record and presentation.
    write("levels/hall_objs.xml", R"(<obj0><name value="cup"/><presentation file_name="cup" title_key="t_mug"/></obj0>)");
    // The argument is the level's path without an ending; the reader adds "_objs.xml" to it.
    reader.read_level_objs((dir.path() / "levels/hall").string());
    // A level without its own objects file is no error: the call returns and changes nothing
    // checked below.
    reader.read_level_objs((dir.path() / "levels/none").string());
    EXPECT_EQ(catalogue.obj_data("cup"), cup);
    EXPECT_EQ(catalogue.presentation_data("cup"), look);
    EXPECT_EQ(look->title_key, "t_mug");
    // The level's record leaves randomable out, so the flag falls back to false instead of keeping
    // the earlier true.
    EXPECT_FALSE(cup->randomable);
}

TEST_F(ObjsDataReaderTest, ScalingsApplyOnceToEveryReading)
{
    write_scalings(hex_fixture("scalings.hex"));
    write("objs/Static.xml", kCup);
    reader.read_all();
    // The vase has a scaling but no record here, and its entry is kept all the same.
    EXPECT_EQ(reader.scalings(), (std::map<std::string, float>{{"cup", 0.5f}, {"vase", 2.0f}}));
    EXPECT_EQ(catalogue.presentation_data("cup")->junction_point, (Point2<float>{5, 10}));
    reader.read_all();
    // The factor works on the value from the file, {10, 20}. Applied to the point already scaled,
    // the second reading would give {2.5, 5}.
    EXPECT_EQ(catalogue.presentation_data("cup")->junction_point, (Point2<float>{5, 10}));
}

TEST_F(ObjsDataReaderTest, ADamagedScalingsFileIsReportedAndIgnored)
{
    const std::string good = hex_fixture("scalings.hex");
    // The first case keeps 22 good bytes and ends with a 32-bit 0x7fffffff, a huge number with no
    // data behind it. The loop adds each shorter cut of the good file, the empty one included.
    std::vector<std::string> damaged = {good.substr(0, 22) + std::string("\xff\xff\xff\x7f", 4)};
    for (std::size_t size = 0; size < good.size(); ++size)
        damaged.push_back(good.substr(0, size));
    for (const std::string& bad : damaged) {
        write_scalings(bad);
        const testsupport::ProcessLog log;
        // One reader serves all the cases, so scalings must be empty after each failure, with no
        // entries kept from the part that could be read.
        reader.read_scalings();
        EXPECT_TRUE(reader.scalings().empty()) << bad.size();
        // The folder's text is joined with a plain slash, as the reader does, because the path
        // class may use another separator on some platforms.
        EXPECT_EQ(log.count("Damaged file " + (dir.path() / "objs").string() + "/scalings.dat: the scalings are ignored\n"),
                  1u)
            << bad.size();
    }
}

TEST_F(ObjsDataReaderTest, EveryKindRegistersItsPresentations)
{
    write("objs/Animated.xml", R"(<obj0><name value="clock"/><AnimatedObj>
        <state0><presentation file_name="clock_0"/><animation file_name="tick"/></state0>
        <state1><presentation file_name="clock_1"/></state1></AnimatedObj></obj0>)");
    write("objs/Compound.xml", R"(<obj0><name value="box"/><CompoundObj><presentation file_name="box"/>
        <state0 item_obj_name="key"><presentation file_name="box_1" key0="floor"/></state0></CompoundObj></obj0>)");
    write("gui/shadows/shadows.xml", R"(<obj0 file_name="round" junction_point="7"/><obj1 file_name="long" num_rows="2"/>)");
    reader.read_all();
    for (const char* name : {"clock_0", "clock_1", "tick", "box", "box_1"})
        EXPECT_TRUE(catalogue.presentation_exists(name)) << name;
    EXPECT_EQ(catalogue.obj_data("clock")->type, logic::type_animated);
    // Both presentations of the box are registered, but the object answers with its state's one,
    // not with its own.
    EXPECT_EQ(catalogue.obj_presentation_name("box"), "box_1");
    ASSERT_TRUE(catalogue.shadow_exists("round"));
    // A single number sets x and leaves y at 0. The row count left out for this shadow becomes 1.
    EXPECT_EQ(catalogue.shadow_data("round")->junction_point, (Point2<float>{7, 0}));
    EXPECT_EQ(catalogue.shadow_data("round")->num_rows, 1);
    EXPECT_EQ(catalogue.shadow_data("long")->num_rows, 2);
}

TEST_F(ObjsDataReaderTest, DynamicRecordsOfALevelDescriptionAndTheirStatePresentations)
{
    write("levels/hall.xml", R"(<dyn_obj0 states_cyclic="false"><name value="door"/></dyn_obj0>
        <state0><presentation file_name="door_closed"/></state0><state1/>)");
    vantr::lumora::XmlAttributesReader xml;
    ASSERT_TRUE(xml.load((dir.path() / "levels/hall.xml").string()));
    EXPECT_EQ(reader.read_dynamic_obj(xml, "dyn_obj0"), "door");
    // A node that does not exist gives an empty name, which tells the caller that there are no
    // further records.
    EXPECT_EQ(reader.read_dynamic_obj(xml, "dyn_obj1"), "");
    EXPECT_EQ(reader.add_state_presentation("door", xml, "state0/presentation"), "door_closed");
    const testsupport::ProcessLog log;
    // The second state has no presentation. That is logged, yet an empty entry is still added, so
    // an index in the list remains the state's number.
    EXPECT_EQ(reader.add_state_presentation("door", xml, "state1/presentation"), "");
    EXPECT_EQ(log.count("EXPECT: !presentation_name.empty()\n"), 1u);
    // The reference form of the cast throws on a wrong type. The object stays alive because the
    // catalogue holds it after the temporary pointer is gone.
    const auto& door = dynamic_cast<const logic::DynamicObjData&>(*catalogue.obj_data("door"));
    EXPECT_FALSE(door.states_cyclic);
    EXPECT_EQ(door.state_presentations, (std::vector<std::string>{"door_closed", ""}));
}

TEST_F(ObjsDataReaderTest, AMissingCatalogueFileStopsTheReadingWithItsPath)
{
    std::filesystem::remove(dir.path() / "objs/Static.xml");
    try {
        reader.read_all();
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open" + (dir.path() / "objs").string() + "/Static.xml");
    }
    // The catalogue can still be asked after the failed reading, and the contour check passes even
    // for a name it does not know.
    EXPECT_TRUE(catalogue.data()->representation_check("anything", logic::representation_contour));
}

// Each reader reports the file it cannot open at its own place.
TEST_F(ObjsDataReaderTest, EachCatalogueReaderReportsAtItsOwnPlace)
{
    // Pairs a file with the member function that opens it and the place expected in the log. The
    // number and function name are literal text, so a change to the reported place fails here even
    // if the reading itself is unaffected.
    const struct
    {
        const char* file;
        void (core::ObjsDataReader::*read)();
        const char* place;
    } cases[] = {
        {"objs/Static.xml", &core::ObjsDataReader::read_static_objs,
         "Core/ObjsDataReader(113) : vantr::game::core::ObjsDataReader::read_static_objs : "},
        {"objs/Animated.xml", &core::ObjsDataReader::read_animated_objs,
         "Core/ObjsDataReader(173) : vantr::game::core::ObjsDataReader::read_animated_objs : "},
        {"objs/Compound.xml", &core::ObjsDataReader::read_compound_objs,
         "Core/ObjsDataReader(223) : vantr::game::core::ObjsDataReader::read_compound_objs : "},
        {"gui/shadows/shadows.xml", &core::ObjsDataReader::read_shadows,
         "Core/ObjsDataReader(321) : vantr::game::core::ObjsDataReader::read_shadows : "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Removed files stay away in later passes. That does no harm because each reader is called
        // directly and not through the reading of everything, which would stop at the first one
        // missing.
        std::filesystem::remove(dir.path() / c.file);
        const testsupport::ProcessLog log;
        EXPECT_THROW((reader.*c.read)(), std::runtime_error);
        EXPECT_EQ(log.count(c.place), 1u) << log.added();
    }
}

TEST_F(ObjsDataReaderTest, ImagePathsDropOnlyAThreeLetterExtension)
{
    // The folder has no images, so loading fails and the logged message reveals the path that was
    // tried. "cup.png" loses its ending, while the four letters of "cup.jpeg" stay part of the
    // name.
    const std::string images = (dir.path() / "gui").string();
    const struct
    {
        const char* name;
        std::string path;
    } cases[] = {{"cup.png", images + "/cup"}, {"cup", images + "/cup"}, {"cup.jpeg", images + "/cup.jpeg"}};
    for (const auto& c : cases) {
        const testsupport::ProcessLog log;
        EXPECT_FALSE(reader.obj_image(c.name, true));
        EXPECT_EQ(log.count("EXPECT: Could not load image: " + c.path + "\n"), 1u) << c.name;
    }
    // For an unknown object a contour counts as present but an icon does not, so a true result
    // here does not prove that the object exists.
    EXPECT_TRUE(reader.representation_exists("nothing", logic::representation_contour));
    EXPECT_FALSE(reader.representation_exists("nothing", logic::representation_icon));
}

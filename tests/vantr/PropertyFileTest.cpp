/*
 * Saves property sets through one manager and checks the file's bytes, or reads them back through
 * another. New content goes through a .tmp file beside the target, and a file that cannot be read
 * is renamed to .bad. The small helpers build expected or damaged files byte by byte, so the
 * layout is checked without relying on the writer under test.
 */
#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "vantr/PropertyHolder.h"
#include "vantr/PropertyManager.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vantr::properties;
using testsupport::read_file;
using testsupport::write_file;

namespace {

using Contents = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

// Every set with its properties in their saved order.
Contents contents(const PropertyManager& manager)
{
    // The sets come in name order and the properties in stored order. A vector keeps both, so
    // comparing two results compares order as well.
    Contents result;
    for (const auto& [name, set] : manager.sets())
    {
        auto& entry = result.emplace_back(name, std::vector<std::pair<std::string, std::string>>{});
        for (const Property* property : set->properties())
            entry.second.emplace_back(property->name(), property->value());
    }
    return result;
}

// Lowest byte first on any machine: 2 becomes 02 00 00 00.
std::string u32(std::uint32_t v)
{
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// A string is its length in four bytes and then its bytes, without a terminator, so a zero byte
// inside the text survives.
std::string counted(const std::string& text)
{
    return u32(static_cast<std::uint32_t>(text.size())) + text;
}

class PropertyFileTest : public ::testing::Test
{
protected:
    // A file with two sets, written through a manager opened on it.
    void write_sample()
    {
        PropertyManager manager;
        manager.open(file);
        PropertyHolder menu(manager, "menu");
        menu.value("zeta", "last added first");
        menu.value("alpha", "");
        // The length 4 is given because the text holds a zero byte, at which a plain C string
        // would end after two.
        menu.value("text", std::string("\xC0\xE1\0\n", 4));
        PropertyHolder about(manager, "about");
        about.value("x", "1");
        manager.save_if_modified();
        EXPECT_FALSE(manager.modified());
    }

    testsupport::TempDir dir;
    // Built from dir, so it has to stay declared after it: members are initialised in declaration
    // order.
    std::string file = dir.file("saves/props.dat");
};

} // namespace

TEST_F(PropertyFileTest, SavedFileHasTheStreamLayout)
{
    {
        PropertyManager manager;
        manager.open(file);
        manager.create("s")->add(std::make_shared<Property>("k", "v"));
    }  // unsaved changes are saved by the destructor
    // After the tag and two numbers come the count of sets, then for each set its name, its count
    // of properties and their name and value pairs.
    EXPECT_EQ(read_file(file), std::string("vantr::io::Stream") + u32(2) + u32(0) + u32(1) + counted("s") + u32(1) +
                                   counted("k") + counted("v"));
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

TEST_F(PropertyFileTest, RoundTripKeepsSetsAndPropertyOrder)
{
    write_sample();
    PropertyManager manager;
    manager.open(file);
    // Loading adds sets and properties, but must not count as a change.
    EXPECT_FALSE(manager.modified());
    const Contents expected = {
        {"about", {{"x", "1"}}},
        {"menu", {{"zeta", "last added first"}, {"alpha", ""}, {"text", std::string("\xC0\xE1\0\n", 4)}}},
    };
    EXPECT_EQ(contents(manager), expected);
    EXPECT_EQ(manager.find("menu")->manager(), &manager);

    PropertyHolder menu(manager, "menu");
    EXPECT_EQ(menu.value("zeta", "default"), "last added first");
    // The property was found, so no default was stored and there is nothing to save.
    EXPECT_FALSE(manager.modified());
}

TEST_F(PropertyFileTest, DamagedFileIsSetAsideAndDefaultsAreUsed)
{
    write_sample();
    const std::string good = read_file(file);
    // The tag's 17 characters and one 4-byte number make 21.
    const std::string header = good.substr(0, 21);
    // The counts and lengths here promise more than the bytes that follow. 0xFFFFFFF0 is also so
    // large that adding 16 in 32 bits wraps to 0, so a bounds check made by such an addition would
    // pass.
    const std::pair<const char*, std::string> damaged[] = {
        {"ends early", good.substr(0, good.size() - 3)},
        {"claims more sets than it holds", header + u32(0) + u32(0x7FFFFFFF) + counted("a") + u32(0)},
        {"claims a longer string than it holds", header + u32(0) + u32(1) + u32(0xFFFFFFF0) + "abcdefgh"},
        {"has no sets count", header + u32(0)},
    };
    for (const auto& [what, bytes] : damaged)
    {
        SCOPED_TRACE(what);
        write_file(file, bytes);
        // Takes away the file set aside in the round before, so that the comparison below sees
        // this round's.
        std::filesystem::remove(file + ".bad");

        PropertyManager manager;
        // Opening drops the sets held before, even when the file turns out to be damaged.
        manager.create("kept before");
        manager.open(file);
        EXPECT_TRUE(manager.sets().empty());
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(read_file(file + ".bad"), bytes);

        PropertyHolder menu(manager, "menu");
        EXPECT_EQ(menu.value("zeta", "default"), "default");
    }
}

TEST_F(PropertyFileTest, MissingFileGivesNoSetsAndNoFile)
{
    PropertyManager manager;
    manager.open(file);
    EXPECT_TRUE(manager.sets().empty());
    EXPECT_FALSE(std::filesystem::exists(file + ".bad"));
    // A missing file is not a change, so there is nothing to write.
    manager.save_if_modified();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PropertyFileTest, FailedSaveLeavesThePreviousFile)
{
    write_sample();
    const std::string before = read_file(file);
    // A folder under the .tmp name makes the save fail before the real file is touched.
    std::filesystem::create_directories(file + ".tmp");  // the new version cannot be written

    PropertyManager manager;
    manager.open(file);
    PropertyHolder menu(manager, "menu");
    manager.find("menu")->find_own("zeta")->set_value("changed");
    manager.save_if_modified();
    EXPECT_EQ(read_file(file), before);
    EXPECT_TRUE(manager.modified()) << "the change is still to be saved";

    std::filesystem::remove(file + ".tmp");
    // The failed save left the manager modified, so the same call now writes the change.
    manager.save_if_modified();
    PropertyManager reread;
    reread.open(file);
    EXPECT_EQ(reread.find("menu")->find_own("zeta")->value(), "changed");
}

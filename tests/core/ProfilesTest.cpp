#include "CoreTestKit.h"

#include "core/CampaignPlayer.h"
#include "core/Profiles.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "vantr/AbstractFactory.h"
#include "vantr/Failure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using core_test::Badge;
using vantr::game::core::Profile;
using vantr::game::core::Profiles;

namespace {

std::shared_ptr<Profile> player(const std::string& name)
{
    return std::make_shared<Profile>(name);
}

std::vector<std::string> names(const Profiles& profiles)
{
    std::vector<std::string> result;
    for (unsigned i = 0; i < profiles.size(); ++i)
        result.push_back(profiles.at(i)->name());
    return result;
}

// The file of Ann, Bob and Cleo, each with a badge: Ann's record names the
// classes for the first time, the others refer to them by number.
std::string three_players()
{
    testsupport::TempDir folder;
    const std::string path = folder.file("profiles.dat");
    {
        Profiles profiles;
        profiles.load(path.c_str());
        int value = 7;
        for (const char* name : {"Ann", "Bob", "Cleo"}) {
            auto profile = player(name);
            profile->set_property(std::make_shared<Badge>(value++));
            profiles.add(profile);
        }
    }
    return testsupport::read_file(path);
}

// The bytes with the 32-bit field `before` bytes before the player's name
// set to `value`: 4 the name's length, 12 the record's data length.
std::string with_field_of(std::string bytes, const std::string& name, std::size_t before, std::uint32_t value)
{
    const std::size_t at = bytes.find(std::string("\x03\0\0\0", 4) + name);
    if (at != std::string::npos && at + 4 >= before)
        bytes.replace(at + 4 - before, 4, std::string(reinterpret_cast<const char*>(&value), 4));
    return bytes;
}

// Loads the bytes as a profiles file in a fresh folder.
struct LoadedFile
{
    explicit LoadedFile(const std::string& bytes)
    {
        testsupport::write_file(path, bytes);
        profiles.load(path.c_str());
    }
    testsupport::TempDir folder;
    std::string path = folder.file("saves/profiles.dat");
    Profiles profiles;
};

} // namespace

TEST(Profiles, FileIsWrittenByteForByteAndReadsBack)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("saves/profiles.dat");
    {
        Profiles profiles;
        profiles.load(path.c_str());
        auto ann = player("Ann");
        ann->set_property(std::make_shared<Badge>(7));
        profiles.add(ann);
        profiles.add(player("Ben"));
        profiles.save();
        EXPECT_EQ(testsupport::read_file(path), core_test::fixture("profiles.hex"));
    }
    LoadedFile loaded(testsupport::read_file(path));
    EXPECT_EQ(names(loaded.profiles), (std::vector<std::string>{"Ann", "Ben"}));
    ASSERT_TRUE(loaded.profiles.find("Ann")->property<Badge>());
    EXPECT_EQ(loaded.profiles.find("Ann")->property<Badge>()->value, 7);
    EXPECT_FALSE(loaded.profiles.find("Ben")->has_property<Badge>());
    EXPECT_FALSE(loaded.profiles.find("Ben")->property<Badge>());
}

TEST(Profiles, CountMarkerIsFollowedByTheRealCount)
{
    std::string bytes = core_test::fixture("profiles.hex");
    bytes.replace(25, 4, std::string("\xfe\xff\xff\xff\x02\x00\x00\x00", 8));
    LoadedFile loaded(bytes);
    EXPECT_EQ(names(loaded.profiles), (std::vector<std::string>{"Ann", "Ben"}));
}

TEST(Profiles, ListOperations)
{
    Profiles profiles;
    for (const char* name : {"Ann", "Ben", "Cal"})
        profiles.add(player(name));
    profiles.remove_at(0);
    EXPECT_EQ(names(profiles), (std::vector<std::string>{"Cal", "Ben"}));

    profiles.add(player("anna"));
    profiles.add(player("Anna"));
    profiles.add(player("Anna"));
    EXPECT_EQ(names(profiles), (std::vector<std::string>{"Cal", "Ben", "anna", "Anna"}));
    EXPECT_EQ(profiles.index_of("Anna"), 3u);
    EXPECT_FALSE(profiles.at(profiles.size()));
    EXPECT_FALSE(profiles.find("Dan"));
    EXPECT_FALSE(profiles.exists("ann"));
    profiles.remove_at(profiles.size());  // refused, nothing moves
    EXPECT_EQ(profiles.size(), 4u);
}

TEST(Profiles, DamagedFileKeepsWholeProfilesAndACopy)
{
    const std::string whole = core_test::fixture("profiles.hex");
    // Cut inside Ben, inside Ann, and inside the header.
    const struct
    {
        std::size_t size;
        std::vector<std::string> kept;
    } cases[] = {{whole.size() - 20, {"Ann"}}, {whole.size() - 4, {"Ann"}}, {60, {}}, {10, {}}};
    for (const auto& c : cases) {
        const std::string bytes = core_test::cut(whole, c.size);
        LoadedFile loaded(bytes);
        EXPECT_EQ(names(loaded.profiles), c.kept) << c.size;
        EXPECT_EQ(testsupport::read_file(loaded.path + ".bad"), bytes) << c.size;
        // What the player is told: the file and where its copy is.
        ASSERT_TRUE(loaded.profiles.damage()) << c.size;
        EXPECT_EQ(loaded.profiles.damage()->kind, Profiles::kDamagedKind);
        EXPECT_EQ(loaded.profiles.damage()->path, loaded.path);
        EXPECT_EQ(loaded.profiles.damage()->copy, loaded.path + ".bad");
    }
    LoadedFile whole_file(whole);
    EXPECT_FALSE(whole_file.profiles.damage());
}

TEST(Profiles, AFileThatCannotBeReadIsMovedAsideNotReplaced)
{
    // A folder in the file's place cannot be opened nor copied, much like a
    // file without read permission.
    testsupport::TempDir folder;
    const std::string path = folder.file("saves/profiles.dat");
    std::filesystem::create_directories(path);
    testsupport::write_file(path + "/inside", "kept");
    {
        Profiles profiles;
        profiles.load(path.c_str());
        EXPECT_EQ(profiles.size(), 0u);
        profiles.add(player("Cal"));
    }
    EXPECT_EQ(testsupport::read_file(path + ".bad/inside"), "kept");
    Profiles again;
    again.load(path.c_str());
    EXPECT_EQ(names(again), std::vector<std::string>{"Cal"});
}

TEST(Profiles, FailedSaveKeepsThePreviousFile)
{
    LoadedFile loaded(core_test::fixture("profiles.hex"));
    loaded.profiles.add(player("Cal"));
    core_test::block_saves(loaded.path);
    try {
        loaded.profiles.save();
        FAIL() << "no exception";
    } catch (const vantr::io::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find(loaded.path), std::string::npos) << failure.what();
    }
    EXPECT_EQ(testsupport::read_file(loaded.path), core_test::fixture("profiles.hex"));
}

TEST(Profiles, APropertyOfAnotherClassUnderTheCampaignStatesKeyIsNoCampaignState)
{
    // Ann's badge stored under the campaign state's key: the key's length,
    // its text and Ann's data length change with it.
    std::string bytes = core_test::fixture("profiles.hex");
    const std::string badge_key = std::string("\x16\0\0\0", 4) + "class core_test::Badge";
    const std::string& key = vantr::AbstractFactory::type_name(typeid(vantr::game::core::CampaignPlayer));
    const std::int32_t grown = static_cast<std::int32_t>(key.size()) - 22;
    const std::size_t data_length = bytes.find(std::string("\x6b\0\0\0", 4));
    bytes[data_length] = static_cast<char>(0x6b + grown);
    const std::int32_t key_length = static_cast<std::int32_t>(key.size());
    bytes.replace(bytes.find(badge_key), badge_key.size(),
                  std::string(reinterpret_cast<const char*>(&key_length), 4) + key);

    LoadedFile loaded(bytes);
    ASSERT_EQ(names(loaded.profiles), (std::vector<std::string>{"Ann", "Ben"}));
    const auto ann = loaded.profiles.find("Ann");
    EXPECT_TRUE(ann->has_property<vantr::game::core::CampaignPlayer>());
    EXPECT_FALSE(ann->property<vantr::game::core::CampaignPlayer>());
}

TEST(Profiles, DestructorLogsAFailedSave)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("saves/profiles.dat");
    testsupport::ProcessLog log;
    {
        Profiles profiles;
        profiles.load(path.c_str());
        profiles.add(player("Ann"));
        core_test::block_saves(path);
    }
    EXPECT_EQ(log.count("'" + path + "' cannot be saved"), 1u) << log.added();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Profiles, DestructorSavesTheList)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("saves/profiles.dat");
    {
        Profiles profiles;
        profiles.load(path.c_str());
        profiles.add(player("Ann"));
    }
    LoadedFile loaded(testsupport::read_file(path));
    EXPECT_EQ(names(loaded.profiles), (std::vector<std::string>{"Ann"}));
}

// A damaged player whose record's length still places the next costs that
// player alone: the others are read, also when the damaged record named
// classes the later ones refer to by number, and the next save writes them.
TEST(Profiles, ADamagedPlayerIsPassedOverAndThePlayersAfterItAreRead)
{
    const std::string whole = three_players();
    const struct
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> kept;
        int lost;
    } cases[] = {
        {"Bob's name length 3 as 0x50", with_field_of(whole, "Bob", 4, 0x50), {"Ann", "Cleo"}, 1},
        // Ann's record names the classes that the others refer to by number.
        {"Ann's name length 3 as 0x50", with_field_of(whole, "Ann", 4, 0x50), {"Bob", "Cleo"}, 1},
        {"Bob's name length beyond the file", with_field_of(whole, "Bob", 4, 0x7FFFFFF0), {"Ann", "Cleo"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedFile loaded(c.bytes);
        EXPECT_EQ(names(loaded.profiles), c.kept);
        for (unsigned i = 0; i < loaded.profiles.size(); ++i) {
            const auto badge_of = loaded.profiles.at(i)->property<Badge>();
            ASSERT_TRUE(badge_of);
            EXPECT_EQ(badge_of->value, c.kept[i] == "Ann" ? 7 : c.kept[i] == "Bob" ? 8 : 9);
        }
        ASSERT_TRUE(loaded.profiles.damage());
        EXPECT_EQ(loaded.profiles.damage()->kept, c.kept);
        EXPECT_EQ(loaded.profiles.damage()->lost, c.lost);
        EXPECT_EQ(testsupport::read_file(loaded.path + ".bad"), c.bytes);
        loaded.profiles.save();
        EXPECT_EQ(names(LoadedFile(testsupport::read_file(loaded.path)).profiles), c.kept) << "written back";
    }
}

// A record whose length does not place the next ends the reading: the
// players before it are kept, the others counted as lost.
TEST(Profiles, ADamagedLengthEndsTheReadingAndTheLostAreCounted)
{
    const std::string whole = three_players();
    LoadedFile loaded(with_field_of(whole, "Bob", 12, 0x7FFFFFF0));
    ASSERT_TRUE(loaded.profiles.damage());
    EXPECT_EQ(loaded.profiles.damage()->kept, std::vector<std::string>{"Ann"});
    EXPECT_EQ(loaded.profiles.damage()->lost, 2);

    LoadedFile cut_in_the_count(core_test::cut(whole, 10));
    ASSERT_TRUE(cut_in_the_count.profiles.damage());
    EXPECT_TRUE(cut_in_the_count.profiles.damage()->kept.empty());
    EXPECT_EQ(cut_in_the_count.profiles.damage()->lost, -1) << "the count unknown";
}

// A property of a class this program lacks loses its player; the class's
// name keeps its number, so the players after it read as written.
TEST(Profiles, APropertyOfAnUnknownClassLosesItsPlayerAlone)
{
    std::string bytes = core_test::fixture("profiles.hex");
    for (std::size_t at = bytes.find("Badge"); at != std::string::npos; at = bytes.find("Badge", at))
        bytes[at + 1] = 'o';  // "Bodge" has no factory
    LoadedFile loaded(bytes);
    EXPECT_EQ(names(loaded.profiles), std::vector<std::string>{"Ben"});
    EXPECT_EQ(testsupport::read_file(loaded.path + ".bad"), bytes);
}

/*
 * Checks how application settings are written, read back and removed, using a registry store kept
 * in a temporary folder. Values go in through AppRegistry and come back either through its own
 * reader or through `stored`, which opens the key with the platform's key class, so an error
 * shared by AppRegistry's writer and reader would still show. The registry is one instance for the
 * whole process, so the fixture points it at the temporary folder before each test and puts the
 * former folder back afterwards.
 */
#include "framework/app/AppRegistry.h"

#include "platform/system/Registry.h"
#include "platform/system/RegistryKey.h"
#include "platform/system/RegistryNode.h"
#include "platform/system/SystemErrors.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

using namespace Vorn;

namespace {

// Given without the leading SOFTWARE, which AppRegistry puts in front itself; `stored` does not,
// so calls to it spell out the full path.
constexpr const char* kKey = "Vantrel Tests\\Settings";

// A registry store of its own in a temporary folder.
class AppRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::Registry::instance().set_config_folder(m_config.path()); }
    void TearDown() override { platform::Registry::instance().set_config_folder(m_saved); }

    // The stored bytes of a value, read straight from the store; "<none>" when absent.
    static std::string stored(const std::string& keyPath, const std::string& name, uint32_t* type = nullptr)
    {
        platform::RegistryKey key;
        if (key.open(platform::HKEY_CURRENT_USER, keyPath, platform::KEY_READ) != platform::ERROR_SUCCESS)
            return "<none>";
        char bytes[256];
        uint32_t size = sizeof bytes;
        if (key.query_value(name, type, bytes, &size) != platform::ERROR_SUCCESS)
            return "<none>";
        // Built from the reported size, not from a terminator, so zero bytes inside a value
        // survive and an extra stored byte would make the comparison fail.
        return std::string(bytes, size);
    }

    testsupport::TempDir m_config;
    // Initialised while the fixture is constructed, which comes before SetUp, so it holds the
    // folder that was in force before the switch.
    const std::filesystem::path m_saved = platform::Registry::instance().config_folder();
};

TEST_F(AppRegistryTest, ValuePathsNameTheSubkeyAndTheValue)
{
    struct Case
    {
        const char* key;
        const char* name;
        const char* keyPath;
        const char* valueName;
    };
    // One trailing separator of either kind is dropped from the key, and the name is cut at its
    // last backslash: with "a\b\c" the part "a\b" joins the key path and "c" is left as the value
    // name.
    const Case cases[] = {
        {"Co\\Prod", "MusicVolume", "SOFTWARE\\Co\\Prod", "MusicVolume"},
        {"Co\\Prod\\", "MusicVolume", "SOFTWARE\\Co\\Prod", "MusicVolume"},
        {"Co\\Prod/", "MusicVolume", "SOFTWARE\\Co\\Prod", "MusicVolume"},
        {"Co\\Prod", "Test3D\\RuntimeError", "SOFTWARE\\Co\\Prod\\Test3D", "RuntimeError"},
        {"Co\\Prod", "a\\b\\c", "SOFTWARE\\Co\\Prod\\a\\b", "c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + c.name);
        std::string keyPath;
        std::string valueName;
        AppRegistry::SplitValuePath(c.key, c.name, keyPath, valueName);
        EXPECT_EQ(keyPath, c.keyPath);
        EXPECT_EQ(valueName, c.valueName);
    }
}

TEST_F(AppRegistryTest, ValuesOfEveryTypeRoundTripThroughTheStore)
{
    const uint32_t number = 0x12345678;
    // The zeros at the start and in the middle would cut the value short if any step treated it as
    // text.
    const unsigned char blob[] = {0, 1, 0xFF, 0, 7};
    ASSERT_TRUE(AppRegistry::WriteValue(kKey, "Number", platform::REG_DWORD, &number, 4));
    ASSERT_TRUE(AppRegistry::WriteValue(kKey, "Text", platform::REG_SZ, "abc", 3));
    ASSERT_TRUE(AppRegistry::WriteValue(kKey, "Blob", platform::REG_BINARY, blob, sizeof blob));

    uint32_t type = 0;
    EXPECT_EQ(stored("SOFTWARE\\Vantrel Tests\\Settings", "Text", &type), "abc");
    EXPECT_EQ(type, platform::REG_SZ);

    unsigned char buffer[16] = {};
    // The length goes in as the buffer's capacity and comes out as the stored size: here 16
    // becomes 5.
    uint32_t length = sizeof buffer;
    ASSERT_TRUE(AppRegistry::ReadValueUnder(kKey, "Blob", &type, buffer, length, platform::HKEY_CURRENT_USER));
    EXPECT_EQ(type, platform::REG_BINARY);
    ASSERT_EQ(length, sizeof blob);
    EXPECT_EQ(std::memcmp(buffer, blob, sizeof blob), 0);

    uint32_t read = 0;
    // Has to be set again, because the read of the blob left 5 in it.
    length = 4;
    ASSERT_TRUE(AppRegistry::ReadValueUnder(kKey, "Number", &type, &read, length, platform::HKEY_CURRENT_USER));
    EXPECT_EQ(type, platform::REG_DWORD);
    EXPECT_EQ(read, number);

    // Written again under a key spelled with a trailing separator: the same value.
    ASSERT_TRUE(AppRegistry::WriteValue("Vantrel Tests\\Settings\\", "Text", platform::REG_SZ, "xyz", 3));
    EXPECT_EQ(stored("SOFTWARE\\Vantrel Tests\\Settings", "Text"), "xyz");
}

TEST_F(AppRegistryTest, ASubkeyValueMakesTheSubkey)
{
    // The type and size of the value play no part here; the point is that one write creates the
    // Test3D key below kKey, with no separate step to make it.
    ASSERT_TRUE(AppRegistry::WriteValue(kKey, "Test3D\\RuntimeError", platform::REG_SZ, "DDERR", 5));
    EXPECT_EQ(stored("SOFTWARE\\Vantrel Tests\\Settings\\Test3D", "RuntimeError"), "DDERR");
    EXPECT_EQ(stored("SOFTWARE\\Vantrel Tests\\Settings", "RuntimeError"), "<none>");
}

TEST_F(AppRegistryTest, FailedReadsLeaveEveryOutputAlone)
{
    ASSERT_TRUE(AppRegistry::WriteValue(kKey, "Long", platform::REG_SZ, "0123456789", 10));
    struct Case
    {
        const char* key;
        const char* name;
        uint32_t length;
    };
    const Case cases[] = {
        {kKey, "Missing", 16},          // no such value
        {"Vantrel Tests\\Other", "Long", 16}, // no such key
        {kKey, "Long", 9},              // buffer one byte short
        {kKey, "Long", 0},
        {"", "Long", 16},               // the mechanism is off
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + c.name + " " + std::to_string(c.length));
        char buffer[16];
        // The '#' filling and the odd type 99 are markers: a read that fails halfway, after
        // copying some bytes or storing the type, would disturb one of them.
        std::memset(buffer, '#', sizeof buffer);
        uint32_t type = 99;
        uint32_t length = c.length;
        EXPECT_FALSE(AppRegistry::ReadValueUnder(c.key, c.name, &type, buffer, length, platform::HKEY_CURRENT_USER));
        EXPECT_EQ(type, 99u);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(16, '#'));
    }
}

TEST_F(AppRegistryTest, AnEmptyKeySwitchesWritingAndRemovingOff)
{
    EXPECT_FALSE(AppRegistry::WriteValue("", "Text", platform::REG_SZ, "abc", 3));
    AppRegistry::RemoveValue("", "Text");
    // Looks at the folder instead of a value, since neither call may leave even an empty key or a
    // settings file behind.
    EXPECT_TRUE(std::filesystem::is_empty(m_config.path()));
}

TEST_F(AppRegistryTest, RemovingTakesOnlyThatValue)
{
    ASSERT_TRUE(AppRegistry::WriteValue(kKey, "Keep", platform::REG_SZ, "k", 1));
    ASSERT_TRUE(AppRegistry::WriteValue(kKey, "Test3D\\Gone", platform::REG_SZ, "g", 1));
    AppRegistry::RemoveValue(kKey, "Test3D\\Gone");
    // Removing a value that does not exist must pass quietly and leave its neighbours in place.
    AppRegistry::RemoveValue(kKey, "NeverThere");
    EXPECT_EQ(stored("SOFTWARE\\Vantrel Tests\\Settings\\Test3D", "Gone"), "<none>");
    EXPECT_EQ(stored("SOFTWARE\\Vantrel Tests\\Settings", "Keep"), "k");
}

TEST_F(AppRegistryTest, WritesThatDoNotReachTheStoreFail)
{
    // Values the store refuses.
    const uint16_t shortNumber = 1;
    // A REG_DWORD takes four bytes, so two are refused instead of being widened.
    EXPECT_FALSE(AppRegistry::WriteValue(kKey, "Short", platform::REG_DWORD, &shortNumber, 2));
    EXPECT_FALSE(AppRegistry::WriteValue(kKey, "Odd", 7, "x", 1));
    // A key outside any application's key cannot be made.
    EXPECT_FALSE(AppRegistry::WriteValue("Lonely", "Text", platform::REG_SZ, "abc", 3));

    // The key opens, but the settings file cannot be replaced any more.
    ASSERT_TRUE(AppRegistry::WriteValue(kKey, "First", platform::REG_SZ, "1", 1));
    std::filesystem::path file;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_config.path()))
        if (entry.path().filename() == "registry.ini")
            file = entry.path();
    ASSERT_FALSE(file.empty());
    // A folder now occupies the name registry.ini.tmp, so no file can be written there and the
    // changed settings cannot be saved. WriteValue has to report that failure even though opening
    // the key worked.
    std::filesystem::create_directory(file.string() + ".tmp");
    EXPECT_FALSE(AppRegistry::WriteValue(kKey, "Second", platform::REG_SZ, "2", 1));
}

} // namespace

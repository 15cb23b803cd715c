/*
 * Checks how an application keeps its settings in the registry, with the store redirected to a
 * temporary folder for each test. Values are written through the app's typed calls and then read
 * back both through the app and straight from the store, so a mistake shared by its reading and
 * writing code would still show. The later tests follow whole saves and loads, including missing
 * or damaged values, an empty key and a key replaced by a stored text. The key must be set on an
 * app before it loads or saves, which SetUp does for the fixture's own app.
 */
#include "framework/app/VornAppBase.h"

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

constexpr const char* kKey = "Vantrel Tests\\AppSettings";
// The same key as the store sees it: the app puts SOFTWARE in front of its mRegKey, so the two
// constants must be changed together.
constexpr const char* kKeyPath = "SOFTWARE\\Vantrel Tests\\AppSettings";

// An application whose registry store lives in a folder of its own.
class VornAppBaseRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Registry::instance().set_config_folder(m_config.path());
        m_app.mRegKey = kKey;
    }
    // The registry is one instance for the whole process, so the former folder is put back for the
    // tests that follow.
    void TearDown() override { platform::Registry::instance().set_config_folder(m_saved); }

    // A value straight from the store: its type and bytes, or absent.
    static bool stored(const std::string& name, uint32_t& type, std::string& bytes,
                       const std::string& keyPath = kKeyPath)
    {
        platform::RegistryKey key;
        if (key.open(platform::HKEY_CURRENT_USER, keyPath, platform::KEY_READ) != platform::ERROR_SUCCESS)
            return false;
        char buffer[256];
        // Goes in as the room in the buffer and comes back as the length of the value, which may
        // contain zero bytes.
        uint32_t size = sizeof buffer;
        if (key.query_value(name, &type, buffer, &size) != platform::ERROR_SUCCESS)
            return false;
        bytes.assign(buffer, size);
        return true;
    }
    // Gives -999 when the value is absent, is not a DWORD or is not four bytes long. No test here
    // stores that number, so it can stand for "not there".
    static int storedInt(const std::string& name)
    {
        uint32_t type = 0;
        std::string bytes;
        if (!stored(name, type, bytes) || type != platform::REG_DWORD || bytes.size() != 4)
            return -999;
        int value = 0;
        std::memcpy(&value, bytes.data(), 4);
        return value;
    }

    testsupport::TempDir m_config;
    // Read while the fixture is being constructed, before SetUp changes the folder; it must stay
    // an initializer for that reason.
    const std::filesystem::path m_saved = platform::Registry::instance().config_folder();
    VornAppBase m_app;
};

TEST_F(VornAppBaseRegistryTest, TypedValuesAreStoredAsTheirRegistryTypes)
{
    ASSERT_TRUE(m_app.RegWriteInt("Int", -5));
    ASSERT_TRUE(m_app.RegWriteBool("Bool", true));
    // The last character is the single byte 0xE9, so the check below shows that text is stored
    // byte for byte, without conversion.
    ASSERT_TRUE(m_app.RegWriteText("Text", "caf\xe9"));

    uint32_t type = 0;
    std::string bytes;
    ASSERT_TRUE(stored("Text", type, bytes));
    EXPECT_EQ(type, platform::REG_SZ);
    EXPECT_EQ(bytes, "caf\xe9"); // no terminator
    EXPECT_EQ(storedInt("Int"), -5);
    EXPECT_EQ(storedInt("Bool"), 1);

    int number = 0;
    bool flag = false;
    EXPECT_TRUE(m_app.RegReadInt("Int", number));
    EXPECT_EQ(number, -5);
    EXPECT_TRUE(m_app.RegReadBool("Bool", flag));
    EXPECT_TRUE(flag);
    // The flag holds true from the read before, so finding false afterwards proves that the read
    // wrote it.
    ASSERT_TRUE(m_app.RegWriteBool("Bool", false));
    EXPECT_TRUE(m_app.RegReadBool("Bool", flag));
    EXPECT_FALSE(flag);

    m_app.RegRemoveValue(L"Int");
    EXPECT_FALSE(m_app.RegReadInt("Int", number));
    // A failed read leaves the caller's variable as it was, which lets callers put a default there
    // first.
    EXPECT_EQ(number, -5);
}

TEST_F(VornAppBaseRegistryTest, TypedReadsWriteTheirOutputOnlyForADword)
{
    // Has the size of a DWORD but is stored as binary, so the type has to be checked as well as
    // the length. The two texts are one and five bytes long, on either side of four.
    const unsigned char four[] = {1, 0, 0, 0};
    ASSERT_TRUE(m_app.RegWriteText("Short", "1"));
    ASSERT_TRUE(m_app.RegWriteText("Long", "12345"));
    ASSERT_TRUE(m_app.RegWriteValue("Blob", platform::REG_BINARY, four, 4));
    for (const char* name : {"Short", "Long", "Blob", "Missing"})
    {
        SCOPED_TRACE(name);
        // Neither value is what a read would leave by clearing its output, so a failed read that
        // reset them would be noticed.
        int number = 77;
        bool flag = true;
        EXPECT_FALSE(m_app.RegReadInt(name, number));
        EXPECT_FALSE(m_app.RegReadBool(name, flag));
        EXPECT_EQ(number, 77);
        EXPECT_TRUE(flag);
    }
}

TEST_F(VornAppBaseRegistryTest, BlobsRoundTripWithTheirLength)
{
    // The zero bytes inside would cut the data short if it were handled as text.
    const unsigned char blob[] = {0xDE, 0, 0xAD, 0, 0xBE, 0xEF};
    ASSERT_TRUE(m_app.RegWriteValue("Test3D\\DisplayGUID", platform::REG_BINARY, blob, sizeof blob));
    unsigned char buffer[16] = {};
    // Passed in as the capacity of 16 and returned as the 6 bytes stored.
    uint32_t length = sizeof buffer;
    uint32_t type = 0;
    ASSERT_TRUE(m_app.RegReadValue("Test3D\\DisplayGUID", &type, buffer, length));
    EXPECT_EQ(type, platform::REG_BINARY);
    ASSERT_EQ(length, sizeof blob);
    EXPECT_EQ(std::memcmp(buffer, blob, sizeof blob), 0);
}

TEST_F(VornAppBaseRegistryTest, TheDisplaysErrorTextGoesToItsSubkey)
{
    ASSERT_TRUE(m_app.RegistryWriteString("Test3D\\RuntimeError", "CreateDevice: DDERR_GENERIC"));
    uint32_t type = 0;
    std::string bytes;
    // The part of the name before the backslash became a subkey, and the value carries just the
    // last part.
    ASSERT_TRUE(stored("RuntimeError", type, bytes, std::string(kKeyPath) + "\\Test3D"));
    EXPECT_EQ(bytes, "CreateDevice: DDERR_GENERIC");
}

TEST_F(VornAppBaseRegistryTest, SettingsSurviveASaveAndALoad)
{
    // As a double, 0.29 * 100 comes out slightly below 29, so cutting off the fraction stores 28
    // and the next run loads 0.28.
    m_app.mMusicVolume = 0.29;
    m_app.mSfxVolume = 0.85;
    // Of the two mutes one is automatic. The other is the user's own, so the app is stored as
    // muted; the store keeps a yes or no, and the count comes back as 1.
    m_app.mMuteCount = 2;
    m_app.mAutoMuteCount = 1;
    m_app.mIsWindowed = false;
    m_app.mPreferredX = 12;
    m_app.mPreferredY = -1;
    m_app.mWaitForVSync = true;
    m_app.SaveRegistrySettings();

    EXPECT_EQ(storedInt("MusicVolume"), 28); // truncated toward zero
    EXPECT_EQ(storedInt("SfxVolume"), 85);
    EXPECT_EQ(storedInt("Muted"), 1);
    EXPECT_EQ(storedInt("ScreenMode"), 1);
    EXPECT_EQ(storedInt("PreferredX"), 12);
    EXPECT_EQ(storedInt("PreferredY"), -1);
    EXPECT_EQ(storedInt("CustomCursors"), 0);
    EXPECT_EQ(storedInt("InProgress"), 0);
    EXPECT_EQ(storedInt("WaitForVSync"), 1);

    // A second app starts from its defaults, so the values that differ from them can have come
    // from the store alone.
    VornAppBase next;
    next.mRegKey = kKey;
    next.LoadRegistrySettings();
    EXPECT_TRUE(next.mRegistryRead);
    EXPECT_DOUBLE_EQ(next.mMusicVolume, 0.28);
    EXPECT_DOUBLE_EQ(next.mSfxVolume, 0.85);
    EXPECT_EQ(next.mMuteCount, 1);
    EXPECT_FALSE(next.mIsWindowed);
    EXPECT_EQ(next.mPreferredX, 12);
    EXPECT_EQ(next.mPreferredY, -1);
    EXPECT_FALSE(next.mCustomCursorsEnabled);
    EXPECT_TRUE(next.mWaitForVSync);
    // Loading marks the run as in progress, and the save above had set the mark to 0.
    EXPECT_EQ(storedInt("InProgress"), 1);
}

TEST_F(VornAppBaseRegistryTest, MutingThatOnlyFollowsTheFocusIsNotKept)
{
    // One mute less one automatic mute leaves none to remember.
    m_app.mMuteCount = 1;
    m_app.mAutoMuteCount = 1;
    m_app.SaveRegistrySettings();
    EXPECT_EQ(storedInt("Muted"), 0);
}

TEST_F(VornAppBaseRegistryTest, LoadingKeepsDefaultsForMissingOrMistypedValues)
{
    // A text where a number belongs is ignored, so the volume stays at its default of 0.85 and
    // does not become 0.5.
    ASSERT_TRUE(m_app.RegWriteText("MusicVolume", "50"));
    ASSERT_TRUE(m_app.RegWriteInt("Muted", -3));
    m_app.LoadRegistrySettings();
    EXPECT_DOUBLE_EQ(m_app.mMusicVolume, 0.85);
    EXPECT_DOUBLE_EQ(m_app.mSfxVolume, 0.85);
    EXPECT_EQ(m_app.mMuteCount, 0); // a damaged count is not taken below 0
    EXPECT_TRUE(m_app.mIsWindowed);
    EXPECT_EQ(m_app.mPreferredX, -1);
    EXPECT_FALSE(m_app.mWaitForVSync);
}

TEST_F(VornAppBaseRegistryTest, AnEmptyKeyChangesNothing)
{
    // Written while the key is still set, so there is a value that a load with the empty key could
    // wrongly pick up.
    ASSERT_TRUE(m_app.RegWriteInt("MusicVolume", 10));
    m_app.mRegKey.clear();
    m_app.LoadRegistrySettings();
    EXPECT_TRUE(m_app.mRegistryRead);
    EXPECT_DOUBLE_EQ(m_app.mMusicVolume, 0.85);
    // Looks under the former key, where the load must not have left its mark.
    EXPECT_EQ(storedInt("InProgress"), -999);
    EXPECT_FALSE(m_app.RegWriteInt("InProgress", 1));
    int value = 0;
    EXPECT_FALSE(m_app.RegReadInt("MusicVolume", value));
}

TEST_F(VornAppBaseRegistryTest, ScreenSaverModeDoesNotMarkTheRunInProgress)
{
    m_app.mScreenSaverMode = true;
    m_app.LoadRegistrySettings();
    // An ordinary load would have stored 1 here; -999 means that nothing was written.
    EXPECT_EQ(storedInt("InProgress"), -999);
}

TEST_F(VornAppBaseRegistryTest, AStoredRegistryKeyTextReplacesTheKey)
{
    m_app.StoreText("RegistryKey", L"Vantrel Tests\\Elsewhere\\");
    m_app.LoadRegistrySettings();
    // The trailing backslash stays in mRegKey, yet the values land in the same key as without it.
    EXPECT_EQ(m_app.mRegKey, "Vantrel Tests\\Elsewhere\\");
    uint32_t type = 0;
    std::string bytes;
    EXPECT_TRUE(stored("InProgress", type, bytes, "SOFTWARE\\Vantrel Tests\\Elsewhere"));
    // The key is replaced before the load writes its mark, so the former key receives none.
    EXPECT_FALSE(stored("InProgress", type, bytes));
}

} // namespace

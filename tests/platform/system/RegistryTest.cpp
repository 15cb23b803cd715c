/*
 * Exercises the registry as a file-backed store: keys are created through RegistryKey handles,
 * held by the Registry singleton and saved in one registry.ini per application. The fixture points
 * the singleton at a temporary folder, and its helpers create keys and write and read values.
 * Tests that care about persistence call reload(), which drops what is in memory, so later opens
 * have to come from the file. The rest covers error codes, access rights, damaged files, folder
 * naming and failed saves.
 */
#include "platform/system/DebugOutput.h"
#include "platform/system/Registry.h"
#include "platform/system/RegistryKey.h"
#include "platform/system/SystemErrors.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

using namespace platform;

namespace {

// The two names below SOFTWARE identify an application. They become the folders that hold its
// file, and keys can be created only at this level or deeper.
constexpr const char* kAppKey = "SOFTWARE\\Vantrel58\\Game";

class RegistryTest : public ::testing::Test
{
protected:
    // The registry is shared by the whole process, so every test first moves it to a folder of its
    // own.
    void SetUp() override { Registry::instance().set_config_folder(dir.path() / "config"); }
    // Runs while the temporary folder still exists, since fixture members are destroyed later.
    // Keys of this test do not stay in memory for the next one.
    void TearDown() override { Registry::instance().reload(); }

    // Where kAppKey is stored. Its subkeys are sections of the same file, not files of their own.
    std::filesystem::path app_file() const { return dir.path() / "config" / "Vantrel58" / "Game" / "registry.ini"; }

    // A failed create is reported but does not stop the test; the caller then gets a key that is
    // not open, and its later calls fail too.
    static RegistryKey created(const std::string& path, uint32_t access = KEY_ALL_ACCESS)
    {
        RegistryKey key;
        EXPECT_EQ(key.create(HKEY_CURRENT_USER, path, access), ERROR_SUCCESS) << path;
        return key;
    }

    static void set(RegistryKey& key, const std::string& name, uint32_t type, const std::string& bytes)
    {
        EXPECT_EQ(key.set_value(name, type, bytes.data(), static_cast<uint32_t>(bytes.size())), ERROR_SUCCESS)
            << name;
    }

    // The stored bytes, or the error as "error N".
    static std::string read(const RegistryKey& key, const std::string& name, uint32_t* type = nullptr)
    {
        // Two calls, as registry callers do it: the first has no buffer and only learns the size,
        // the second fills a string of exactly that size. An empty value gives an empty string,
        // which differs from the "error N" text.
        uint32_t size = 0;
        if (const long result = key.query_value(name, type, nullptr, &size); result != ERROR_SUCCESS)
            return "error " + std::to_string(result);
        std::string bytes(size, '\0');
        if (const long result = key.query_value(name, type, bytes.data(), &size); result != ERROR_SUCCESS)
            return "error " + std::to_string(result);
        return bytes;
    }

    // Copies the number in the machine's own byte order. On a little-endian processor 85 becomes
    // the bytes 55 00 00 00.
    static std::string dword(uint32_t value)
    {
        std::string bytes(4, '\0');
        std::memcpy(bytes.data(), &value, 4);
        return bytes;
    }

    testsupport::TempDir dir;
};

} // namespace

TEST_F(RegistryTest, KeysExistOnlyOnceCreatedAndOnlyBelowAnApplicationKey)
{
    struct Case { const char* path; long open; long create; };
    // The rows build on each other: the first creates Test3D, and the second must find that same
    // key under another spelling. Paths that are well formed but not below an application key are
    // merely not found on open, yet refused on create. An empty name inside or at the start of a
    // path is a bad path for both calls.
    const Case cases[] = {
        {"SOFTWARE\\Vantrel58\\Game\\Test3D", ERROR_FILE_NOT_FOUND, ERROR_SUCCESS},
        {"software\\VANTREL58\\game\\test3d\\", ERROR_SUCCESS, ERROR_SUCCESS},  // same key, case and trailing '\'
        {"SOFTWARE\\Vantrel58", ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED},
        {"SOFTWARE", ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED},
        {"", ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED},
        {"SYSTEM\\Vantrel58\\Game", ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED},
        {"SOFTWARE\\\\Vantrel58\\Game", ERROR_BAD_PATHNAME, ERROR_BAD_PATHNAME},
        {"\\SOFTWARE\\Vantrel58\\Game", ERROR_BAD_PATHNAME, ERROR_BAD_PATHNAME},
    };
    for (const auto& c : cases) {
        RegistryKey key;
        EXPECT_EQ(key.open(HKEY_CURRENT_USER, c.path, KEY_READ), c.open) << c.path;
        EXPECT_EQ(key.is_open(), c.open == ERROR_SUCCESS) << c.path;
        // Set to true only when the call makes a new key. In the second row create succeeds on a
        // key that already exists, so it stays false.
        bool made = false;
        EXPECT_EQ(key.create(HKEY_CURRENT_USER, c.path, KEY_ALL_ACCESS, &made), c.create) << c.path;
        EXPECT_EQ(made, c.create == ERROR_SUCCESS && c.open != ERROR_SUCCESS) << c.path;
    }
    // Only Game\Test3D was ever created by name, so finding Game shows that missing parents are
    // made along the way.
    RegistryKey parent;
    EXPECT_EQ(parent.open(HKEY_CURRENT_USER, kAppKey, KEY_READ), ERROR_SUCCESS) << "created with its subkey";
}

TEST_F(RegistryTest, QueryAnswersTypeSizeAndTheFailuresCallersCheck)
{
    auto key = created(kAppKey);
    set(key, "MusicVolume", REG_DWORD, dword(85));
    set(key, "Label", REG_SZ, "abcdef");

    uint32_t type = 0;
    uint32_t size = 0;
    EXPECT_EQ(key.query_value("Missing", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);

    // Size query without a buffer.
    EXPECT_EQ(key.query_value("Label", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 6u);

    // A 4-byte buffer is too small for the text: the needed size comes back,
    // the buffer stays as it was, and the type tells a DWORD reader it is wrong.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // On input the size is the room in the buffer, 4 bytes; on return it is the stored length, 6.
    size = sizeof buffer;
    type = 0;
    EXPECT_EQ(key.query_value("label", &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(std::string(buffer, 4), "xxxx");

    uint32_t volume = 0;
    size = sizeof volume;
    EXPECT_EQ(key.query_value("MUSICVOLUME", &type, &volume, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(volume, 85u);
    // A buffer without a size is refused, because the call could not know how much it may write.
    EXPECT_EQ(key.query_value("MusicVolume", nullptr, &volume, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, RightsHandlesAndValueTypesAreChecked)
{
    // The returned handle is dropped at once; the key itself stays and can be opened again below.
    created(kAppKey);
    RegistryKey reader;
    ASSERT_EQ(reader.open(HKEY_CURRENT_USER, kAppKey, KEY_READ), ERROR_SUCCESS);
    RegistryKey writer;
    ASSERT_EQ(writer.open(HKEY_CURRENT_USER, kAppKey, KEY_WRITE), ERROR_SUCCESS);
    const uint32_t one = 1;
    EXPECT_EQ(reader.set_value("Muted", REG_DWORD, &one, 4), ERROR_ACCESS_DENIED);
    EXPECT_EQ(reader.delete_value("Muted"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(writer.set_value("Muted", REG_DWORD, &one, 4), ERROR_SUCCESS);
    // Rights are separate: KEY_WRITE alone does not allow reading, just as KEY_READ alone did not
    // allow setting or deleting.
    uint32_t size = 4;
    EXPECT_EQ(writer.query_value("Muted", nullptr, nullptr, &size), ERROR_ACCESS_DENIED);

    // A DWORD must be exactly 4 bytes, so 3 are refused. Type 7 is not accepted at all. A null
    // pointer is an error with a length of 2 but fine with a length of 0, which stores an empty
    // value.
    EXPECT_EQ(writer.set_value("Short", REG_DWORD, &one, 3), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(writer.set_value("Multi", 7, "a\0", 2), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(writer.set_value("Null", REG_BINARY, nullptr, 2), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(writer.set_value("Empty", REG_BINARY, nullptr, 0), ERROR_SUCCESS);

    RegistryKey closed;
    EXPECT_EQ(closed.query_value("Muted", nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.set_value("Muted", REG_DWORD, &one, 4), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, EveryNameAndValueSurvivesARestart)
{
    // Every byte value from 0 to 255 once, so no byte can be lost or altered by the text format
    // unnoticed.
    std::string all_bytes;
    for (int b = 0; b < 256; ++b)
        all_bytes += static_cast<char>(b);
    // The length is given because the first byte is zero; without it the string would end there
    // and be empty.
    const std::string guid("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
    struct Case { std::string key; std::string name; uint32_t type; std::string bytes; };
    // Names and texts hold the characters that mean something in the file, such as '=', '[', ']',
    // ';', backslash and line breaks, as well as a zero byte, bytes above 127, an empty name and
    // an empty text. Each has to be escaped on saving and restored on loading.
    const Case cases[] = {
        {kAppKey, "MusicVolume", REG_DWORD, dword(85)},
        {kAppKey, "PreferredX", REG_DWORD, dword(0xFFFFFFFFu)},
        {kAppKey, "DemoJumpTime", REG_SZ, std::string("1:30\0", 5)},
        {kAppKey, "Empty text", REG_SZ, ""},
        {kAppKey, "", REG_SZ, "the unnamed value"},
        {kAppKey, "odd =[]; \\/\n\xC6 name", REG_SZ, "line 1\r\nline 2 = \"\\x41\" \xC6\xE8"},
        {kAppKey, "All bytes", REG_BINARY, all_bytes},
        {std::string(kAppKey) + "\\Test3D", "DisplayGUID", REG_BINARY, guid},
        {std::string(kAppKey) + "\\Test3D", "RuntimeError", REG_SZ, "CreateSurface: DDERR_GENERIC"},
        {std::string(kAppKey) + "\\we[ir]d/key\\deep", "x", REG_DWORD, dword(2)},
    };
    for (const auto& c : cases) {
        auto key = created(c.key);
        set(key, c.name, c.type, c.bytes);
    }
    // A key without values must be saved too; it is looked up after the reload in different letter
    // case.
    created(std::string(kAppKey) + "\\Empty key");

    // Forgets the tree in memory, so the checks below can only pass on what was written to the
    // file.
    Registry::instance().reload();
    for (const auto& c : cases) {
        RegistryKey key;
        ASSERT_EQ(key.open(HKEY_CURRENT_USER, c.key, KEY_READ), ERROR_SUCCESS) << c.key;
        uint32_t type = 0;
        EXPECT_EQ(read(key, c.name, &type), c.bytes) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
    RegistryKey empty;
    EXPECT_EQ(empty.open(HKEY_CURRENT_USER, std::string(kAppKey) + "\\empty KEY", KEY_READ), ERROR_SUCCESS);

    // The file is line-based text and nothing is left beside it.
    const std::string text = testsupport::read_file(app_file());
    // 85 is 0x55, written as eight hex digits.
    EXPECT_NE(text.find("MusicVolume=dword:00000055\n"), std::string::npos) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(app_file().string() + ".tmp"));
}

TEST_F(RegistryTest, DeletedValuesAndKeysStayDeleted)
{
    // These handles stay open throughout, to see what they answer once their keys are gone.
    auto app = created(kAppKey);
    auto test3d = created(std::string(kAppKey) + "\\Test3D");
    auto deep = created(std::string(kAppKey) + "\\Test3D\\Deep");
    set(app, "Is3D", REG_DWORD, dword(1));
    set(test3d, "Version", REG_DWORD, dword(2));

    EXPECT_EQ(app.delete_value("is3d"), ERROR_SUCCESS);
    EXPECT_EQ(app.delete_value("Is3D"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(app.delete_key("Test3D"), ERROR_ACCESS_DENIED) << "a key with subkeys stays";
    EXPECT_EQ(app.delete_key("Nothing"), ERROR_FILE_NOT_FOUND);
    // Keys are deleted from the bottom up: Test3D was refused while Deep existed and can go once
    // Deep is removed.
    EXPECT_EQ(app.delete_key("Test3D\\Deep"), ERROR_SUCCESS);
    // The handle was open before the deletion. The deleted key is reported ahead of the value "x",
    // which never existed, so callers can tell the two cases apart.
    EXPECT_EQ(deep.query_value("x", nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(app.delete_key("Test3D"), ERROR_SUCCESS);
    EXPECT_EQ(test3d.set_value("Version", REG_DWORD, "\2\0\0\0", 4), ERROR_KEY_DELETED);

    Registry::instance().reload();
    // A reload replaces the whole tree, so even a handle to a key that is still in the file is
    // dead and must be opened again.
    EXPECT_EQ(app.query_value("Is3D", nullptr, nullptr, nullptr), ERROR_KEY_DELETED) << "open across a reload";
    RegistryKey key;
    ASSERT_EQ(key.open(HKEY_CURRENT_USER, kAppKey, KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(read(key, "Is3D"), "error " + std::to_string(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(key.open(HKEY_CURRENT_USER, std::string(kAppKey) + "\\Test3D", KEY_READ), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ADamagedFileIsReportedAndKeptAside)
{
    const std::string damaged = "[]\nMusicVolume=dword:55\n";
    testsupport::write_file(app_file(), damaged);
    std::string report;
    // Collects the debug output in `report`. The previous sink is put back right after the open,
    // before this local string goes out of scope.
    const auto previous = set_debug_output_sink([&](std::string_view text) { report += text; });

    RegistryKey key;
    // Nothing is taken from a file that fails to parse, so the application key itself is missing
    // as well.
    EXPECT_EQ(key.open(HKEY_CURRENT_USER, kAppKey, KEY_READ), ERROR_FILE_NOT_FOUND);
    set_debug_output_sink(previous);

    EXPECT_NE(report.find(app_file().string()), std::string::npos) << report;
    EXPECT_NE(report.find("line 2"), std::string::npos) << report;
    EXPECT_EQ(testsupport::read_file(app_file().string() + ".damaged"), damaged);

    // New settings start a new file; the damaged copy is not touched.
    auto fresh = created(kAppKey);
    set(fresh, "SfxVolume", REG_DWORD, dword(50));
    EXPECT_NE(testsupport::read_file(app_file()).find("SfxVolume"), std::string::npos);
    EXPECT_EQ(testsupport::read_file(app_file().string() + ".damaged"), damaged);
}

TEST_F(RegistryTest, CompanyAndProductNamesStaySingleFolders)
{
    const std::filesystem::path config = dir.path() / "config";
    // ".." would climb out of the config folder and "a/b" would become two folders. Escaping gives
    // %2E%2E and a%2Fb, one folder for each name.
    auto key = created("SOFTWARE\\..\\a/b");
    EXPECT_TRUE(std::filesystem::exists(config / "%2E%2E" / "a%2Fb" / "registry.ini"));

    // A folder differing only in letter case is the same application.
    testsupport::write_file(config / "vantrel58" / "game" / "registry.ini", "[]\nX=dword:00000007\n");
    RegistryKey existing;
    // kAppKey spells the names with capitals, while the folders just written are lower case; the
    // existing file must still be the one that is read.
    ASSERT_EQ(existing.open(HKEY_CURRENT_USER, kAppKey, KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(read(existing, "x"), dword(7));
}

TEST_F(RegistryTest, AChangeThatCannotBeSavedIsReported)
{
    // No folder can be made below a plain file, so saving must fail. Unlike a read-only folder,
    // this works for a privileged user too.
    testsupport::write_file(dir.path() / "blocker", "a file where a folder should be");
    Registry::instance().set_config_folder(dir.path() / "blocker");
    RegistryKey key;
    EXPECT_EQ(key.create(HKEY_CURRENT_USER, kAppKey, KEY_ALL_ACCESS), ERROR_CANTWRITE);
}

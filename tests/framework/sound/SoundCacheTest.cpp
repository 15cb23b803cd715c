/*
 * Checks when a decoded sound is kept as a WAV file below the common data folder, and when that
 * copy is read in place of its source. The tests write a source, load it through the sound
 * manager, take the cache file apart with CacheFile and compare it with the samples heard in the
 * mix. A cache records its source's name and file time, and the tests change these to see whether
 * the copy is used or the source decoded again. Later steps of a test often rely on the cache left
 * by earlier ones, so their order matters.
 */
#include "SoundTestFiles.h"

#include "framework/app/SystemInfo.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/PakWriter.h"
#include "framework/sound/SoundCache.h"
#include "framework/sound/SoundInstance.h"

#include <chrono>
#include <filesystem>

using namespace soundtest;
namespace fs = std::filesystem;

namespace {

const std::string kTone = std::string(VANTREL_FIXTURES) + "/tone441.ogg";

// Reads four bytes, lowest first; the casts to uint8_t keep a byte of 0x80 or more from being
// sign-extended where char is signed. Bytes 5e 11 00 00 give 0x115e, which is 4446.
uint32_t U32(const std::string& bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

uint16_t U16(const std::string& bytes, size_t at)
{
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

// The parts of a cache file, read at the offsets of its fixed layout.
struct CacheFile
{
    explicit CacheFile(const std::string& bytes)
    {
        // The length of the source name shifts what follows it: for the 13 bytes of
        // "sfx/click.ogg" the samples begin at 71 + 13 = 84.
        const size_t n = U16(bytes, 44);
        source = bytes.substr(46, n);
        sourceTime = uint64_t(U32(bytes, 50 + n)) << 32 | U32(bytes, 46 + n);
        scramble = uint8_t(bytes[62 + n]);
        header = bytes.substr(0, 46);
        tags = bytes.substr(54 + n, 4) + bytes.substr(63 + n, 4);
        xorSize = U32(bytes, 58 + n);
        dataLength = U32(bytes, 67 + n);
        // XOR with the same byte undoes itself, so data ends up holding the plain samples.
        data = bytes.substr(71 + n);
        for (char& byte : data)
            byte = char(byte ^ scramble);
    }
    std::string header, source, tags, data;
    uint64_t sourceTime = 0;
    uint32_t xorSize = 0, dataLength = 0;
    uint8_t scramble = 0;
};

class SoundCacheTest : public SoundManagerTest
{
protected:
    // The cache file of `name` below the fixture's common data folder.
    std::string CachePath(const std::string& name) { return dir.file("common/cached/" + name + ".wav"); }

    // The first `frames` samples of the 22050 Hz sound `id`, played twelve
    // steps up so that each output frame is one sample of the sound.
    std::vector<int16_t> Played(int id, size_t frames)
    {
        Vorn::SoundInstance* instance = manager->CreateInstance(id);
        // ASSERT_NE needs a function that returns void, so a null instance is reported here and
        // handled by the return below.
        EXPECT_NE(instance, nullptr);
        if (instance == nullptr)
            return {};
        // Twelve steps are an octave, which doubles 22050 Hz to the mixer's 44100.
        instance->SetPitch(12);
        instance->Play(false, false);
        auto played = Left(Mix(frames));
        instance->Release();
        return played;
    }

    static void Touch(const fs::path& path)
    {
        // Two seconds make the new time differ even where the file system keeps times coarsely.
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
    }
};

} // namespace

TEST(SoundCacheFileName, RelativeNamesKeepTheirFoldersBelowTheCacheFolder)
{
    Vorn::SetCommonDataFolder("/data/common");
    // The folder and "cached" are joined with backslashes, while separators inside the name stay
    // as given. An empty result means the name gets no cache file: "ab" is too short where "abc"
    // is not, others begin at a root or drive, and the rest have ".." as a whole component, which
    // "a/..b" does not.
    const struct
    {
        const char* name;
        std::string file;
    } cases[] = {
        {"sfx/click", "/data/common\\cached\\sfx/click.wav"},
        {"data//sound//game//take_obj", "/data/common\\cached\\data//sound//game//take_obj.wav"},
        {"abc", "/data/common\\cached\\abc.wav"},
        {"a/..b", "/data/common\\cached\\a/..b.wav"},
        {"ab", ""},
        {"/abs/click", ""},
        {"\\abs\\click", ""},
        {"C:click", ""},
        {"../click", ""},
        {"sfx/../../click", ""},
        {"sfx\\..\\click", ""},
        {"sfx/..", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vorn::SoundCacheFileName(c.name), c.file) << c.name;
    // The folder is global state, so it is cleared for the tests that follow.
    Vorn::SetCommonDataFolder("");
}

TEST_F(SoundCacheTest, ADecodedOggSoundIsCachedAndReadBackWhileItsSourceIsUnchanged)
{
    Write("sfx/click.ogg", testsupport::read_file(kTone));
    const int id = manager->LoadSound("sfx/click");
    ASSERT_EQ(id, 255);
    const std::vector<int16_t> decoded = Played(id, 2205);

    const CacheFile cache(testsupport::read_file(CachePath("sfx/click")));
    // The length 42 is given because the literal has zero bytes in it. The RIFF size 0x115e is
    // 4410 + 36 and leaves out the dep and xor chunks; the dep size 0x17 is 23, made of 2 bytes of
    // length, 13 of name and 8 of time.
    std::string header = "RIFF";
    header += std::string("\x5e\x11\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0dep \x17\0\0\0\x0d\0", 42);
    EXPECT_EQ(cache.header, header) << "RIFF size is the data length + 36; fmt; dep of 13 + 10 bytes";
    EXPECT_EQ(cache.source, "sfx/click.ogg");
    uint64_t sourceTime = 0;
    ASSERT_TRUE(Vorn::GetSourceFileTime("sfx/click.ogg", sourceTime));
    EXPECT_EQ(cache.sourceTime, sourceTime);
    EXPECT_EQ(cache.tags, "xor data");
    EXPECT_EQ(cache.xorSize, 1u);
    EXPECT_EQ(cache.dataLength, 4410u);
    EXPECT_EQ(cache.data, Pcm16(decoded));

    // Spoil the source but keep its time: the cache is what is read.
    const auto time = fs::last_write_time(dir.path() / "sfx/click.ogg");
    Write("sfx/click.ogg", "not an ogg file");
    fs::last_write_time(dir.path() / "sfx/click.ogg", time);
    ASSERT_TRUE(manager->LoadSoundFile(id, "sfx/click"));
    EXPECT_EQ(Played(id, 2205), decoded);

    // A source written since is decoded again; this one no longer decodes.
    Touch(dir.path() / "sfx/click.ogg");
    // The time no longer matches the one in the cache, so the spoiled source is read and the load
    // fails.
    EXPECT_FALSE(manager->LoadSoundFile(id, "sfx/click"));
}

TEST_F(SoundCacheTest, ATouchedSourceIsDecodedAgainAndTheCacheRewritten)
{
    Write("sfx/beep.au", AuFile(1, 22050, 1, std::string("\x80\x80", 2), 2));
    const int id = manager->LoadSound("sfx/beep");
    EXPECT_EQ(Played(id, 2), (std::vector<int16_t>{1020, 1020}));

    Write("sfx/beep.au", AuFile(1, 22050, 1, std::string("\x00\x00\x00", 3), 3));
    Touch(dir.path() / "sfx/beep.au");
    ASSERT_TRUE(manager->LoadSoundFile(id, "sfx/beep"));
    EXPECT_EQ(Played(id, 3), (std::vector<int16_t>{-1020, -1020, -1020}));
    const CacheFile cache(testsupport::read_file(CachePath("sfx/beep")));
    EXPECT_EQ(cache.data, Pcm16({-1020, -1020, -1020}));

    // Replaced by a WAV of the same name: that is read, not the old cache.
    Write("sfx/beep.wav", WaveFile(Pcm16({7, 7})));
    fs::remove(dir.path() / "sfx/beep.au");
    ASSERT_TRUE(manager->LoadSoundFile(id, "sfx/beep"));
    EXPECT_EQ(Played(id, 1)[0], 7) << "the cache of a source that is gone is stale";
}

TEST_F(SoundCacheTest, APackedSourceHasNoFileTimeAndItsCacheStaysValid)
{
    Vorn::PakWriter writer;
    // The entry gets a nonzero last argument, yet the cache is expected to record time 0, and with
    // that it stays valid after the archive is gone.
    writer.AddFile("sfx/tone.ogg", testsupport::read_file(kTone), 0x01D0000000000000ull);
    writer.Save(dir.file("main.pak"));
    std::vector<int16_t> decoded;
    {
        Vorn::PakInterface pak;
        ASSERT_TRUE(pak.MountArchive(dir.file("main.pak")));
        const int id = manager->LoadSound("sfx/tone");
        ASSERT_GE(id, 0);
        decoded = Played(id, 2205);
    }
    const CacheFile cache(testsupport::read_file(CachePath("sfx/tone")));
    EXPECT_EQ(cache.source, "sfx/tone.ogg");
    EXPECT_EQ(cache.sourceTime, 0u);
    // The archive is gone: only the cache can give the sound now.
    ASSERT_TRUE(manager->LoadSoundFile(7, "sfx/tone"));
    EXPECT_EQ(Played(7, 2205), decoded);
}

TEST_F(SoundCacheTest, ACacheWrittenWithAnyScramblingByteReadsBack)
{
    const std::vector<int16_t> samples{100, -200, 300, -400};
    for (const uint8_t scramble : {0x00, 0x01, 0xC3, 0xFF}) {
        std::string file = WaveFile("");
        // WaveFile("") is 44 bytes; cutting it to 36 keeps the RIFF header and format chunk and
        // drops the empty data chunk. The dep chunk takes its place, with a size of 20 for 2 bytes
        // of length, 10 of name and 8 of zero time.
        file.resize(36);
        file += std::string("dep \x14\0\0\0\x0a\0none/x.ogg", 20) + std::string(8, '\0');
        file += std::string("xor \x01\0\0\0", 8) + char(scramble);
        std::string data = Pcm16(samples);
        for (char& byte : data)
            byte = char(byte ^ scramble);
        // With a scrambling byte of 0xC3 the first sample, 100, is stored as A7 C3 instead of 64
        // 00.
        file += std::string("data\x08\0\0\0", 8) + data;
        Write("common/cached/sfx/hand.wav", file);
        ASSERT_TRUE(manager->LoadSoundFile(3, "sfx/hand")) << int(scramble);
        Vorn::SoundInstance* instance = manager->CreateInstance(3);
        instance->Play(false, true);
        EXPECT_EQ(Left(Mix(4)), samples) << int(scramble);
    }
}

TEST_F(SoundCacheTest, AStaleOrForeignCacheFallsThroughToTheSource)
{
    Write("sfx/beep.au", AuFile(1, 44100, 1, std::string("\x80\x80", 2), 2));
    WaveLayout floatFormat;
    floatFormat.formatTag = 3;
    // This WAV has no dep chunk and a format tag of 3; its samples 1 and 2 would turn up below if
    // it were used.
    Write("common/cached/sfx/beep.wav", WaveFile(Pcm16({1, 2}), floatFormat));
    const int id = manager->LoadSound("sfx/beep");
    ASSERT_GE(id, 0);
    const CacheFile cache(testsupport::read_file(CachePath("sfx/beep")));
    EXPECT_EQ(cache.source, "sfx/beep.au") << "the cache is rewritten";
    EXPECT_EQ(cache.data, Pcm16({1020, 1020}));
}

TEST_F(SoundCacheTest, AbsoluteNamesAreNeverCached)
{
    Write("abs/beep.au", AuFile(1, 44100, 1, std::string("\x80\x80", 2), 2));
    EXPECT_GE(manager->LoadSound(dir.file("abs/beep")), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "common"));
}

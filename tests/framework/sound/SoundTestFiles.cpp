/*
 * Builds small WAV and AU files in memory and runs the fixture that loads and mixes them. The
 * builders put a header in front of sample bytes without checking that the two make sense
 * together, so the same functions serve for good and for broken files. The fixture works inside a
 * temporary folder, and its tests pull the mix by a chosen number of frames, which makes the
 * output exact enough to compare sample by sample.
 */
#include "SoundTestFiles.h"

#include "framework/app/SystemInfo.h"

#include "platform/files/Folders.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundModule.h"

namespace soundtest {

namespace {

void PutU16(std::string& out, uint32_t value)
{
    out += char(value & 0xFF);
    out += char(value >> 8 & 0xFF);
}

void PutU32(std::string& out, uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// AU headers are big-endian, unlike WAV: 24 is written as 00 00 00 18.
void PutU32BigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(value >> shift & 0xFF);
}

// The mix interleaves its two channels, so first is 0 for left and 1 for right.
std::vector<int16_t> Side(const std::vector<int16_t>& out, size_t first)
{
    std::vector<int16_t> side;
    for (size_t i = first; i < out.size(); i += 2)
        side.push_back(out[i]);
    return side;
}

} // namespace

std::string Pcm16(const std::vector<int16_t>& samples)
{
    std::string out;
    for (const int16_t sample : samples)
        PutU16(out, uint16_t(sample));
    return out;
}

std::vector<int16_t> Ramp(size_t count, int16_t step)
{
    std::vector<int16_t> samples(count);
    // The product is cut to 16 bits, so a ramp stays straight only while (count - 1) * step fits
    // in them.
    for (size_t i = 0; i < count; ++i)
        samples[i] = int16_t(int(i) * step);
    return samples;
}

std::string WaveFile(const std::string& data, const WaveLayout& layout)
{
    std::string out = "RIFF";
    // 36 is "WAVE", the 24-byte format chunk and the 8-byte data header; it stays the same when
    // withFormat is false.
    PutU32(out, uint32_t(data.size() + 36));
    out += "WAVE";
    if (layout.withFormat) {
        // The product is taken in 32 bits: 0xFFFF channels of 0xFFFF bits make 0xFFFE0001, an
        // eighth of that is 0x1FFFC000, and the field keeps 0xC000.
        const uint16_t align = uint16_t(uint32_t(layout.channels) * layout.bits / 8);
        out += "fmt ";
        PutU32(out, 16);
        PutU16(out, layout.formatTag);
        PutU16(out, layout.channels);
        PutU32(out, layout.rate);
        PutU32(out, align * layout.rate);
        PutU16(out, align);
        PutU16(out, layout.bits);
    }
    out += "data";
    PutU32(out, uint32_t(data.size()));
    return out + data;
}

// sizeField is written as given, whatever the length of data, so a test can claim a wrong or
// unknown size. The 24 is the header's own length: the magic and five 4-byte fields.
std::string AuFile(uint32_t encoding, uint32_t rate, uint32_t channels, const std::string& data, uint32_t sizeField)
{
    std::string out = ".snd";
    for (const uint32_t field : {24u, sizeField, encoding, rate, channels})
        PutU32BigEndian(out, field);
    return out + data;
}

std::string BufferBytes(platform::SoundBuffer& buffer)
{
    platform::LockedRegion first, second;
    if (platform::failed(buffer.lock(0, 0, first, second, platform::DSBLOCK_ENTIREBUFFER)))
        return {};
    // The bytes are copied out before the unlock, as the locked region may not be read after it.
    std::string bytes(reinterpret_cast<const char*>(first.data), first.bytes);
    buffer.unlock(first, second);
    return bytes;
}

void SoundManagerTest::SetUp()
{
    // Saved before anything can fail, because googletest runs TearDown even after a failed
    // assertion in SetUp.
    previousFolder = platform::current_folder();
    ASSERT_TRUE(platform::set_current_folder(dir.path().string()));
    Vorn::SetCommonDataFolder(dir.file("common"));
    platform::register_sound_module();
    window = std::make_unique<platform::Window>("Sound", 64, 64);
    manager = std::make_unique<Vorn::DSoundManager>(window.get());
    ASSERT_TRUE(manager->IsInitialized());
    output = platform::SoundOutput::acquire();
    ASSERT_NE(output, nullptr);
    output->set_hand_driven(true);
}

void SoundManagerTest::TearDown()
{
    // The manager was given a bare pointer to the window, so it has to go before the window does.
    manager.reset();
    output.reset();
    window.reset();
    Vorn::SetCommonDataFolder("");
    platform::set_current_folder(previousFolder);
}

void SoundManagerTest::Write(const std::string& name, const std::string& bytes)
{
    testsupport::write_file(dir.path() / name, bytes);
}

int SoundManagerTest::Load(const std::string& name, const std::vector<int16_t>& samples, uint32_t rate,
                           uint16_t channels)
{
    WaveLayout layout;
    layout.rate = rate;
    layout.channels = channels;
    Write(name + ".wav", WaveFile(Pcm16(samples), layout));
    // The name goes in without ".wav"; the manager finds the extension itself, below the current
    // folder that SetUp chose.
    return manager->LoadSound(name);
}

std::vector<int16_t> SoundManagerTest::Mix(size_t frames)
{
    std::vector<int16_t> out(frames * 2);
    output->mixer()->mix(out.data(), frames);
    return out;
}

std::vector<int16_t> SoundManagerTest::Left(const std::vector<int16_t>& out)
{
    return Side(out, 0);
}

std::vector<int16_t> SoundManagerTest::Right(const std::vector<int16_t>& out)
{
    return Side(out, 1);
}

} // namespace soundtest

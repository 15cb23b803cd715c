/*
 * Opens the sound device through the real output rather than mixing by hand, using the driver
 * named in SDL_AUDIODRIVER. Each test sets that variable before anything opens the output. The
 * tests cover playback driven by the output itself, a driver that does not exist, and reaching the
 * device through the library loader by name.
 */
#include "platform/system/LibraryLoader.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundModule.h"
#include "platform/sound/SoundOutput.h"
#include "platform/sound/SoundResults.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

using namespace platform;

namespace {

// Sets SDL_AUDIODRIVER for one test and puts the previous value back.
class AudioDriverOverride
{
public:
    explicit AudioDriverOverride(const char* driver)
    {
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        if (const char* now = std::getenv("SDL_AUDIODRIVER"))
            previous_ = now;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverOverride()
    {
        if (previous_)
            ::setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty when the variable was not set, in which case the destructor removes it again.
    std::optional<std::string> previous_;
};

} // namespace

TEST(SoundDeviceTest, OpensOnTheDummyDriverAndTheOutputPullsTheMixer)
{
    // Declared before the device, so it is destroyed after it and the driver name stays in force
    // throughout.
    AudioDriverOverride driver("dummy");
    std::shared_ptr<SoundDevice> device;
    ASSERT_EQ(SoundDevice::create(device), DS_OK);
    EXPECT_EQ(SoundOutput::acquire().get(), &device->output()) << "one output for the whole program";

    WaveFormat format;
    format.channels = 1;
    format.samples_per_second = 44100;
    format.bits_per_sample = 16;
    format.block_align = 2;
    // One 16-bit channel takes 2 bytes per frame, and 44100 frames make 88200 bytes a second.
    format.bytes_per_second = 88200;
    std::shared_ptr<SoundBuffer> buffer;
    // 882 bytes are 441 frames, which last 10 ms at 44100 frames a second.
    ASSERT_EQ(device->create_buffer({DSBCAPS_STATIC, 882, &format}, buffer), DS_OK);
    ASSERT_EQ(buffer->play(0), DS_OK);
    // Ten milliseconds of sound end without anyone mixing by hand.
    uint32_t status = DSBSTATUS_PLAYING;
    // A stalled output makes the test fail after 20 seconds instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((status & DSBSTATUS_PLAYING) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(buffer->get_status(status), DS_OK);
    }
    EXPECT_EQ(status, 0u);
}

TEST(SoundDeviceTest, NoAudioDeviceFailsCreationWithNoDriver)
{
    AudioDriverOverride driver("no-such-driver");
    std::shared_ptr<SoundDevice> device;
    EXPECT_EQ(SoundDevice::create(device), DSERR_NODRIVER);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(SoundOutput::acquire(), nullptr);
}

TEST(SoundDeviceTest, TheSoundLibraryIsABuiltInModuleThatTestsCanHide)
{
    AudioDriverOverride driver("dummy");
    register_sound_module();
    // Loaded in capitals here and in small letters below; both must give the same module.
    LibraryModule* module = load_library("DSOUND.DLL");
    ASSERT_NE(module, nullptr);
    const auto create = reinterpret_cast<CreateSoundEntry>(get_proc_address(module, "DirectSoundCreate"));
    ASSERT_NE(create, nullptr);
    std::shared_ptr<SoundDevice> device;
    EXPECT_EQ(create(device), DS_OK);
    EXPECT_NE(device, nullptr);

    set_entry_point_hidden("dsound.dll", "DirectSoundCreate", true);
    EXPECT_EQ(get_proc_address(module, "DirectSoundCreate"), nullptr);
    // Both hidden marks are taken back, so later tests in the same process still find the library.
    set_entry_point_hidden("dsound.dll", "DirectSoundCreate", false);
    set_module_hidden("dsound.dll", true);
    EXPECT_EQ(load_library("dsound.dll"), nullptr);
    set_module_hidden("dsound.dll", false);
    EXPECT_EQ(load_library("dsound.dll"), module);
}

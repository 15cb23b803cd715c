/*
 * Checks what the application provides to the rest of the framework: fonts and a dialog listener
 * for the standard widgets, and image and sound loading for the resource manager. The widget
 * services are there as soon as the application is constructed, while the resource test calls
 * InitApp first. Its picture, sound and manifest are generated into the temporary program folder,
 * where the manifest's relative paths are looked up.
 */
#include "StartupTestApp.h"

#include "framework/app/widgets/StdWidgetServices.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/SysFont.h"
#include "framework/sound/DSoundManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using runtimetest::StartupApp;
using runtimetest::StartupTest;

namespace {

// A 16-bit mono PCM WAV file of `samples` silent samples.
std::string SilentWave(uint32_t samples)
{
    std::string bytes;
    // Writes the low byte first, as WAV files need: 44100 is 0xAC44 and becomes the bytes 44 AC.
    const auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes += "RIFF";
    // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header, then 2 per sample. With 441 samples that is 36 + 882 = 918.
    put(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);     // PCM
    put(1, 2);     // mono
    put(44100, 4); // rate
    // The rate times the block size: 44100 * 2.
    put(88200, 4); // bytes per second
    put(2, 2);     // block
    put(16, 2);    // bits
    bytes += "data";
    put(samples * 2, 4);
    bytes.append(samples * 2, '\0');
    return bytes;
}

} // namespace

TEST(VornAppServices, TheStandardWidgetsGetFontsAndTheirListenerFromTheApp)
{
    StartupTest env;
    {
        StartupApp app(env.mFolder);
        Vorn::StdWidgetServices* services = Vorn::StdWidgetServices::Current();
        ASSERT_NE(services, nullptr);
        EXPECT_EQ(services->AppDialogListener(), &app);
        const std::unique_ptr<Vorn::Font> font = Vorn::StdWidgetServices::SystemFont("DejaVu Sans", 12, 0);
        EXPECT_NE(dynamic_cast<Vorn::SysFont*>(font.get()), nullptr);
    }
    // The application withdraws its services when it is destroyed, so no pointer to them stays
    // behind.
    EXPECT_EQ(Vorn::StdWidgetServices::Current(), nullptr);
}

TEST(VornAppServices, TheResourceManagerLoadsImagesAndSoundsThroughTheApp)
{
    StartupTest env;
    // The pixels are left unset, as only the picture's size is checked later.
    Vorn::ImageLib::Image picture;
    ASSERT_TRUE(picture.Allocate(5, 4));
    ASSERT_TRUE(Vorn::ImageLib::SavePNG(env.mFolder.file("pic.png"), picture));
    testsupport::write_file(env.mFolder.file("beep.wav"), SilentWave(441));
    testsupport::write_file(env.mFolder.file("resources.xml"),
                            "<ResourceManifest><Resources id=\"Init\">"
                            "<Image id=\"PIC\" path=\"pic\"/><Sound id=\"BEEP\" path=\"beep\"/>"
                            "</Resources></ResourceManifest>");

    StartupApp app(env.mFolder);
    app.mWidth = 320;
    app.mHeight = 240;
    app.InitApp();
    Vorn::ResourceManager& resources = *app.mResourceManager;
    // The manifest has to be read first, since it defines the group that LoadGroup looks for.
    ASSERT_TRUE(resources.ReadManifest("resources.xml"));
    ASSERT_TRUE(resources.LoadGroup("Init"));

    Vorn::MemoryImage* image = resources.ImageById("PIC").GetMemoryImage();
    ASSERT_NE(image, nullptr);
    EXPECT_NE(dynamic_cast<Vorn::DDImage*>(image), nullptr);
    EXPECT_EQ(image->mWidth, 5);
    EXPECT_EQ(image->mHeight, 4);

    const int sound = resources.SoundById("BEEP");
    EXPECT_GE(sound, 0);
    // On a machine where sound cannot be initialised the count stays 0, yet the sound must still
    // have a valid id.
    EXPECT_EQ(app.mSoundManager->CountLoadedSounds(), app.mSoundManager->IsInitialized() ? 1 : 0);
    EXPECT_EQ(app.LoadedSoundCount(), app.mSoundManager->CountLoadedSounds());
}

// The sounds of the demo data as the build makes them: the builder's archive
// mounted, its manifest read, and every sound loaded through the sound
// manager and played in the mix for as long as it lasts.

#include "SoundTestFiles.h"

#include "framework/app/util/DataFile.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/PakDataFileOpener.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/sound/SoundInstance.h"

#include "support/NoAppHooks.h"
#include "vantr/ArcFormatsManager.h"

#include <algorithm>
#include <cstdlib>

using namespace soundtest;

namespace {

// The application side: sounds go to the sound manager under test; images
// and fonts are not asked for.
class SoundApp : public testsupport::NoAppHooks
{
public:
    explicit SoundApp(Vorn::DSoundManager& sounds) : mSounds(sounds) {}

    int FindFreeSoundId() override { return mSounds.FindFreeSoundId(); }
    bool LoadSoundFile(int soundId, const std::string& fileName) override
    {
        return mSounds.LoadSoundFile(soundId, fileName);
    }
    bool SetDefaultVolume(int soundId, double volume) override { return mSounds.SetDefaultVolume(soundId, volume); }
    bool SetDefaultPan(int soundId, int pan) override { return mSounds.SetDefaultPan(soundId, pan); }
    void ReleaseSound(int soundId) override { mSounds.ReleaseSound(soundId); }

private:
    Vorn::DSoundManager& mSounds;
};

// A manager that loads only the sounds of its groups.
class SoundsOnly : public Vorn::ResourceManager
{
public:
    using ResourceManager::ResourceManager;
    using ResourceManager::mGroups;

protected:
    bool MakeImage(ImageRes&) override { return true; }
    bool MakeFont(FontRes&) override { return true; }
};

class DemoDataSoundTest : public SoundManagerTest
{
protected:
    void SetUp() override
    {
        SoundManagerTest::SetUp();
        ASSERT_TRUE(pak.MountArchive(VANTREL_DEMO_PAK)) << pak.MountError();
        Vorn::InstallPakDataFileOpener();
    }

    void TearDown() override
    {
        vantr::io::ArcFormatsManager::instance().set_file_opener({});
        Vorn::SetDataFileOpener({});
        SoundManagerTest::TearDown();
    }

    Vorn::PakInterface pak;
};

int Peak(const std::vector<int16_t>& out)
{
    int peak = 0;
    for (int16_t s : out)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST_F(DemoDataSoundTest, EverySoundLoadsAndPlaysForItsLength)
{
    SoundApp app(*manager);
    {
        SoundsOnly resources(app);
        ASSERT_TRUE(resources.ReadManifest("data/resources.xml")) << resources.ErrorText();
        for (const auto& [group, entries] : resources.mGroups)
            ASSERT_TRUE(resources.LoadGroup(group)) << group << ": " << resources.ErrorText();

        // The click and the chime are WAV, the whoosh is Ogg Vorbis at half
        // the mixer's rate: each is heard, loud, for its own length.
        struct Expected
        {
            const char* id;
            size_t frames; // at the mixer's 44100 frames a second
        };
        for (const Expected& e : {Expected{"SOUND_click", 1323}, Expected{"SOUND_chime", 52920},
                                  Expected{"SOUND_whoosh", 26460}}) {
            SCOPED_TRACE(e.id);
            Vorn::SoundInstance* instance = manager->CreateInstance(resources.SoundById(e.id));
            ASSERT_NE(instance, nullptr);
            ASSERT_TRUE(instance->Play(false, true));
            EXPECT_GT(Peak(Mix(e.frames - 441)), 6000);
            EXPECT_TRUE(instance->IsPlaying());
            Mix(882);
            EXPECT_FALSE(instance->IsPlaying());
            EXPECT_EQ(Peak(Mix(64)), 0);
        }
        EXPECT_EQ(manager->CountLoadedSounds(), 3);
    }
    // The manager's entries give their sounds back when it goes.
    EXPECT_EQ(manager->CountLoadedSounds(), 0);
}

} // namespace

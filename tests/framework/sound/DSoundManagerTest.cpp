/*
 * Checks the sound manager's loading, instance slots and volume, pan and pitch arithmetic by
 * listening to its output. A test loads a tiny wave, plays an instance and pulls frames with Mix;
 * playback moves on only as frames are mixed, so a sound ends after a known number of them. Sounds
 * live in a table of 256 ids and instances in 32 slots, and an instance goes on playing after its
 * sound is released. Managers without a device, and a failure that ends the program, have their
 * own cases near the end.
 */
#include "SoundTestFiles.h"

#include "framework/sound/DSoundInstance.h"
#include "framework/sound/SoundInstance.h"

#include "platform/system/LibraryLoader.h"
#include "platform/system/Clock.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundModule.h"

#include <cmath>
#include <filesystem>
#include <limits>

using namespace soundtest;
using Vorn::DSoundManager;
using Vorn::SoundInstance;

namespace {

// A sample scaled by h hundredths of a decibel, as the mixer hears it.
double Scaled(int sample, int hundredths)
{
    // 2000 hundredths are 20 decibels, a factor of ten: -605 gives 0.498, so 16000 becomes about
    // 7973.
    return sample * std::pow(10.0, hundredths / 2000.0);
}

} // namespace

TEST(DSoundManagerVolume, LinearVolumeBecomesHundredthsOfADecibel)
{
    // The curve isn't the plain 20 log10 one, which would turn 0.1 into -2000 rather than -1682.
    // Zero, negative input and NaN have no usable logarithm and must come out as silence.
    const struct
    {
        double volume;
        int units;
    } cases[] = {
        {1.0, 0},
        {0.5, -605},
        {0.1, -1682},
        {0.05, -1956},
        {0.04, -10000},  // below about 0.0432 everything is silence
        {0.0, -10000},
        {-0.5, -10000},
        {std::numeric_limits<double>::quiet_NaN(), -10000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DSoundManager::VolumeToDecibels(c.volume), c.units) << c.volume;
}

TEST_F(SoundManagerTest, LoadsIntoTheHighestFreeIdAndFindsLoadedNamesByExactCase)
{
    // The search for a free id starts at the bottom while loading by name fills from the top, so
    // the first name goes to 255 and 0 stays free.
    EXPECT_EQ(manager->FindFreeSoundId(), 0);
    EXPECT_EQ(Load("click", {1000, 2000}), 255);
    EXPECT_EQ(manager->FindFreeSoundId(), 0);
    EXPECT_EQ(manager->CountLoadedSounds(), 1);

    // The same name again is not loaded again, even when its file is gone.
    std::filesystem::remove(dir.path() / "click.wav");
    EXPECT_EQ(manager->LoadSound("click"), 255);
    // Letter case counts: another load, which finds the file ignoring case.
    Write("click.wav", WaveFile(Pcm16({1, 2})));
    EXPECT_EQ(manager->LoadSound("CLICK"), 254);
    EXPECT_EQ(manager->CountLoadedSounds(), 2);

    // Freeing 255 must not disturb the sound in 254: it is found by name where it is, not loaded
    // again at the top.
    manager->ReleaseSound(255);
    EXPECT_EQ(manager->CountLoadedSounds(), 1);
    EXPECT_EQ(manager->LoadSound("CLICK"), 254);
}

// Ten ids held by a resource group, one sound looping, then 300 names played
// in turn: every one plays; ids of sounds loaded by name are given up least
// recently used first, never the looping one's nor the group's.
TEST_F(SoundManagerTest, SoundsByNameGiveUpTheLeastRecentlyUsedIdleIdsWhenNoneIsFree)
{
    for (int id = 0; id < 10; ++id) {
        Write("res" + std::to_string(id) + ".wav", WaveFile(Pcm16({1, 2})));
        ASSERT_TRUE(manager->LoadSoundFile(id, "res" + std::to_string(id)));
    }
    const int looping = Load("s0", {100, 100});
    SoundInstance* loop = manager->CreateInstance(looping);
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(loop->Play(true, false));
    // The names have 256 - 10 = 246 ids, one of them kept by s0. The table is full once s245 is
    // loaded, so s246 to s299 push out 54 names: s1 to s55 without s20, which was asked for again
    // at step 150.
    for (int i = 1; i < 300; ++i) {
        const std::string name = "s" + std::to_string(i);
        const int id = Load(name, {1, 2});
        ASSERT_GE(id, 10) << name;
        // Each instance lasts two frames and is mixed for four, so its slot and its sound are idle
        // again before the next name; otherwise 299 instances would run out of the 32 slots.
        SoundInstance* once = manager->CreateInstance(id);
        ASSERT_NE(once, nullptr) << name;
        EXPECT_TRUE(once->Play(false, true)) << name;
        Mix(4); // it ends and lets go of itself
        if (i == 150) {
            EXPECT_NE(manager->LoadSound("s20"), -1) << "asked for again: used recently";
        }
    }
    EXPECT_EQ(manager->CountLoadedSounds(), DSoundManager::kSoundCount);

    // A group's load takes an idle sound's id too; a live instance keeps its own.
    const int taken = manager->FindFreeSoundId();
    EXPECT_GE(taken, 10);
    EXPECT_NE(taken, looping);
    // Asking for a free id on a full table unloads a sound to make room, so the call itself lowers
    // the count by one.
    EXPECT_EQ(manager->CountLoadedSounds(), DSoundManager::kSoundCount - 1);

    // Without files, only what is still loaded is found.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    for (int id = 0; id < 10; ++id)
        EXPECT_EQ(manager->LoadSound("res" + std::to_string(id)), id);
    EXPECT_EQ(manager->LoadSound("s0"), looping) << "a playing sound is never given up";
    EXPECT_NE(manager->LoadSound("s20"), -1);
    EXPECT_NE(manager->LoadSound("s299"), -1);
    EXPECT_EQ(manager->LoadSound("s1"), -1) << "the least recently used went first";
}

TEST_F(SoundManagerTest, AFailedLoadLeavesTheIdFree)
{
    EXPECT_EQ(manager->LoadSound("missing"), -1);
    EXPECT_EQ(manager->CountLoadedSounds(), 0);
    EXPECT_EQ(manager->CreateInstance(255), nullptr);
    // The name of the failed load is not remembered as loaded.
    EXPECT_EQ(manager->LoadSound("missing"), -1);

    // A load that fails replaces what the id held: it is free afterwards.
    ASSERT_EQ(Load("click", {1000, 2000}), 255);
    EXPECT_FALSE(manager->LoadSoundFile(255, "missing"));
    EXPECT_EQ(manager->CountLoadedSounds(), 0);
    EXPECT_EQ(manager->FindFreeSoundId(), 0);

    // A released id forgets its base volume: the next sound in it is heard.
    ASSERT_EQ(Load("quiet", {1000, 1000}), 255);
    ASSERT_TRUE(manager->SetDefaultVolume(255, 0.0));
    manager->ReleaseSound(255);
    ASSERT_EQ(Load("loud", {1000, 1000}), 255);
    SoundInstance* loud = manager->CreateInstance(255);
    ASSERT_NE(loud, nullptr);
    ASSERT_TRUE(loud->Play(false, false));
    EXPECT_EQ(Left(Mix(1))[0], 1000);
}

TEST_F(SoundManagerTest, IdsOutsideTheTableAreRefusedEverywhere)
{
    ASSERT_EQ(Load("click", {1000, 2000}), 255);
    // The nearest values outside 0 to 255 and the two extremes of int. Releasing such an id must
    // do nothing, which the count at the end confirms.
    for (const int id : {-1, 256, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_FALSE(manager->LoadSoundFile(id, "click")) << id;
        EXPECT_FALSE(manager->SetDefaultVolume(id, 0.5)) << id;
        EXPECT_FALSE(manager->SetDefaultPan(id, 100)) << id;
        EXPECT_EQ(manager->CreateInstance(id), nullptr) << id;
        manager->ReleaseSound(id);
    }
    EXPECT_EQ(manager->CountLoadedSounds(), 1);
}

TEST_F(SoundManagerTest, InstanceVolumeBaseVolumeAndEffectsVolumeMultiply)
{
    const int id = Load("tone", std::vector<int16_t>(64, 16000));
    const struct
    {
        double instance, base, effects;
        int units;
    } cases[] = {
        {1.0, 1.0, 1.0, 0},
        {0.5, 1.0, 1.0, -605},
        {1.0, 0.5, 1.0, -605},
        {1.0, 1.0, 0.5, -605},
        {0.5, 0.5, 1.0, DSoundManager::VolumeToDecibels(0.25)},
        {1.0, 1.0, 0.0, -10000},
    };
    // Each row sets the effects volume, the base volume and the instance volume. The three are
    // multiplied before the conversion, so 0.5 and 0.5 are heard as the single volume 0.25, not as
    // two attenuations added.
    for (const auto& c : cases) {
        manager->SetEffectsVolume(c.effects);
        ASSERT_TRUE(manager->SetDefaultVolume(id, c.base));
        SoundInstance* instance = manager->CreateInstance(id);
        ASSERT_NE(instance, nullptr);
        instance->SetVolume(c.instance);
        EXPECT_DOUBLE_EQ(instance->GetVolume(), c.instance);
        ASSERT_TRUE(instance->Play(false, false));
        const auto out = Mix(8);
        for (const int16_t sample : out)
            ASSERT_NEAR(sample, Scaled(16000, c.units), 1.0) << c.instance << " " << c.base << " " << c.effects;
        // Gives the slot back and takes the tone out of the mix, where it would otherwise add to
        // the next row's samples.
        instance->Release();
    }
}

TEST_F(SoundManagerTest, ChangingTheEffectsVolumeReachesPlayingInstances)
{
    const int id = Load("tone", std::vector<int16_t>(64, 16000));
    SoundInstance* instance = manager->CreateInstance(id);
    ASSERT_TRUE(instance->Play(true, false));
    EXPECT_EQ(Mix(1)[0], 16000);
    manager->SetEffectsVolume(0.5);
    EXPECT_NEAR(Mix(1)[0], Scaled(16000, -605), 1.0);
    manager->SetEffectsVolume(0.0);
    // At -10000 the factor is 0.00001, so 16000 comes to 0.16 and is heard as exact zero.
    EXPECT_EQ(Mix(1)[0], 0);
}

TEST_F(SoundManagerTest, PanAddsToTheBasePanAndAnOutOfRangeSumKeepsThePreviousPan)
{
    const int id = Load("tone", std::vector<int16_t>(64, 16000));
    ASSERT_TRUE(manager->SetDefaultPan(id, 6000));
    SoundInstance* instance = manager->CreateInstance(id);
    ASSERT_TRUE(instance->Play(true, false));
    auto out = Mix(1);
    // A pan of 6000 takes 60 decibels off the left channel: 16000 * 0.001 = 16.
    EXPECT_NEAR(out[0], Scaled(16000, -6000), 1.0) << "left attenuated by a pan to the right";
    EXPECT_EQ(out[1], 16000);

    instance->SetPan(6000);  // 12000 in all: refused, 6000 stays
    out = Mix(1);
    // Cutting 12000 down to 10000 instead would leave about 0 here, so the expected 16 tells
    // refusal from clamping.
    EXPECT_NEAR(out[0], Scaled(16000, -6000), 1.0);
    EXPECT_EQ(out[1], 16000);

    instance->SetPan(-16000);  // -10000 in all: full left
    out = Mix(1);
    EXPECT_EQ(out[0], 16000);
    EXPECT_EQ(out[1], 0);
}

TEST_F(SoundManagerTest, PitchStepsScaleTheSoundsOwnRateWithinTheDeviceLimits)
{
    // 1000 frames at 22050 Hz: the number of output frames it plays for
    // tells the frequency it plays at.
    const int id = Load("ramp", Ramp(1000, 10), 22050);
    // The sound lasts 1000 * 44100 / frequency output frames, rounded up: 12 steps double the
    // rate, and at 11024 Hz the result is 4000.4, hence 4001.
    const struct
    {
        double steps;
        size_t frames;  // output frames at 44100 Hz
    } cases[] = {
        {0, 2000},
        {12, 1000},       // 44100 Hz
        {-12, 4001},      // 11024.99.. Hz, truncated to 11024
        {100, 441},       // 100000 Hz at most
        {-100, 441000},   // 100 Hz at least
    };
    for (const auto& c : cases) {
        SoundInstance* instance = manager->CreateInstance(id);
        ASSERT_NE(instance, nullptr);
        instance->SetPitch(c.steps);
        ASSERT_TRUE(instance->Play(false, false));
        // Stops one frame short of the expected end and then goes one past it, which pins the
        // length to within a frame.
        Mix(c.frames - 1);
        EXPECT_TRUE(instance->IsPlaying()) << c.steps;
        Mix(2);
        EXPECT_FALSE(instance->IsPlaying()) << c.steps;
        instance->Release();
    }
}

TEST_F(SoundManagerTest, TwelveStepsUpPlaysAHalfRateSoundSampleBySample)
{
    const auto ramp = Ramp(300, 50);
    SoundInstance* instance = manager->CreateInstance(Load("ramp", ramp, 22050));
    instance->SetPitch(12);
    ASSERT_TRUE(instance->Play(false, false));
    // 22050 Hz doubled is the output rate, so no sample is interpolated and the ramp can be
    // compared exactly; ten frames remain for the silence after it.
    const auto left = Left(Mix(310));
    EXPECT_EQ(std::vector<int16_t>(left.begin(), left.begin() + 300), ramp);
    EXPECT_EQ(std::vector<int16_t>(left.begin() + 300, left.end()), std::vector<int16_t>(10, 0));
}

TEST_F(SoundManagerTest, LoopingRepeatsAndPlayingAgainRestartsFromTheStart)
{
    const auto ramp = Ramp(100, 100);
    const int id = Load("ramp", ramp);
    SoundInstance* looping = manager->CreateInstance(id);
    ASSERT_TRUE(looping->Play(true, false));
    const auto left = Left(Mix(350));
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_EQ(left[i], ramp[i % 100]) << i;
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_FALSE(looping->IsReleased()) << "a looping sound never ends by itself";

    // The loop stands at frame 50 here. Without a rewind this would start in the middle of the
    // ramp, and a loop flag left on would play past frame 100.
    ASSERT_TRUE(looping->Play(false, false));
    EXPECT_EQ(Left(Mix(100)), ramp) << "played again from the start, once";
    EXPECT_FALSE(looping->IsPlaying());
    EXPECT_EQ(Left(Mix(5)), std::vector<int16_t>(5, 0));
}

TEST_F(SoundManagerTest, StopSilencesAndRewinds)
{
    const auto ramp = Ramp(100, 100);
    SoundInstance* instance = manager->CreateInstance(Load("ramp", ramp));
    ASSERT_TRUE(instance->Play(false, false));
    Mix(40);
    instance->Stop();
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_EQ(Left(Mix(5)), std::vector<int16_t>(5, 0));
    ASSERT_TRUE(instance->Play(false, false));
    EXPECT_EQ(Left(Mix(100)), ramp);
}

TEST_F(SoundManagerTest, AutoReleaseLetsGoAtTheEndUnlessStoppedFirst)
{
    const int id = Load("ramp", Ramp(100, 100));
    SoundInstance* finishing = manager->CreateInstance(id);
    SoundInstance* stopped = manager->CreateInstance(id);
    SoundInstance* stoppedByManager = manager->CreateInstance(id);
    for (SoundInstance* instance : {finishing, stopped, stoppedByManager})
        ASSERT_TRUE(instance->Play(false, true));
    Mix(50);
    EXPECT_FALSE(finishing->IsReleased()) << "still playing";
    stopped->Stop();
    // 50 and 60 frames together pass the end at 100. The third instance runs out here as well and
    // is therefore played again before the manager stops it.
    Mix(60);
    EXPECT_TRUE(finishing->IsReleased());
    EXPECT_FALSE(stopped->IsReleased()) << "a stopped instance is released by its holder";

    // Stopping every sound keeps each one's auto-release.
    ASSERT_TRUE(stoppedByManager->Play(false, true));
    Mix(10);
    manager->StopAllInstances();
    EXPECT_FALSE(stoppedByManager->IsPlaying());
    EXPECT_TRUE(stoppedByManager->IsReleased());
}

TEST_F(SoundManagerTest, ThirtyTwoInstanceSlotsAreReusedOnlyAfterARelease)
{
    const int id = Load("tone", std::vector<int16_t>(64, 100));
    std::vector<SoundInstance*> instances;
    for (int i = 0; i < DSoundManager::kInstanceSlots; ++i) {
        instances.push_back(manager->CreateInstance(id));
        ASSERT_NE(instances.back(), nullptr) << i;
        ASSERT_TRUE(instances.back()->Play(true, false));
    }
    // Each instance adds 100 to the mix, so the sum counts those heard: 3200 for 32, and 3100
    // after one is released.
    EXPECT_EQ(Left(Mix(1))[0], 3200) << "all 32 play at once";
    EXPECT_EQ(manager->CreateInstance(id), nullptr);

    instances[7]->Release();
    SoundInstance* another = manager->CreateInstance(id);
    ASSERT_NE(another, nullptr);
    EXPECT_EQ(Left(Mix(1))[0], 3100) << "the released one is gone; the new one has not started";
    EXPECT_EQ(manager->CreateInstance(id), nullptr);

    manager->ReleaseAllInstances();
    EXPECT_EQ(Left(Mix(1))[0], 0);
    EXPECT_NE(manager->CreateInstance(id), nullptr);
}

TEST_F(SoundManagerTest, FinishedAutoReleaseInstancesGiveTheirSlotsToNewOnes)
{
    const int id = Load("short", {100, 100});
    for (int round = 0; round < 2; ++round) {
        // Once at the purge interval and once within it.
        platform::FakeClock clock(round == 0 ? 5'000'000 : 5'500'000);
        for (int i = 0; i < DSoundManager::kInstanceSlots; ++i) {
            SoundInstance* instance = manager->CreateInstance(id);
            ASSERT_NE(instance, nullptr) << round << " " << i;
            ASSERT_TRUE(instance->Play(false, true));
        }
        EXPECT_EQ(manager->CreateInstance(id), nullptr) << "all are still playing";
        // Four frames outlast the two-frame sound, so the second round must find 32 finished
        // instances whose slots can be taken without a call to Release.
        Mix(4);
    }
}

// Released instances that no new instance replaces are swept once more than
// 1000 ms have passed since the last sweep, and not before. Every live sound
// buffer holds the mixer, so its holders count the instances alive.
TEST_F(SoundManagerTest, ReleasedInstancesAreSweptEveryThousandMilliseconds)
{
    const int id = Load("tone", std::vector<int16_t>(64, 100));
    const auto alive = [&] { return output->mixer().use_count(); };
    platform::FakeClock clock(5'000'000);
    SoundInstance* first = manager->CreateInstance(id);  // sweeps, as the first call of the run
    SoundInstance* second = manager->CreateInstance(id);
    SoundInstance* third = manager->CreateInstance(id);
    ASSERT_TRUE(first && second && third);
    const long before = alive();
    second->Release();
    third->Release();
    first->Release();

    clock.advance_ms(1000);
    SoundInstance* fourth = manager->CreateInstance(id);
    ASSERT_NE(fourth, nullptr);
    // At exactly 1000 ms no sweep is due. The fourth instance destroys the one whose slot it takes
    // and adds its own buffer, so the count stays level.
    EXPECT_EQ(alive(), before) << "only the slot taken gives up its released instance";

    fourth->Release();
    clock.advance_ms(1);
    ASSERT_NE(manager->CreateInstance(id), nullptr);
    // Now 1001 ms after the first sweep, the three released instances go and one new one comes:
    // before - 3 + 1.
    EXPECT_EQ(alive(), before - 2) << "the sweep destroys every released instance";
}

TEST_F(SoundManagerTest, ReleasingASoundLeavesItsPlayingInstancesIntact)
{
    const auto ramp = Ramp(100, 100);
    const int id = Load("ramp", ramp);
    SoundInstance* instance = manager->CreateInstance(id);
    ASSERT_TRUE(instance->Play(false, false));
    // The instance keeps the samples alive through its own buffer, so emptying the table does not
    // cut it off; only new instances are refused.
    manager->ReleaseAllSounds();
    EXPECT_EQ(manager->CountLoadedSounds(), 0);
    EXPECT_EQ(manager->CreateInstance(id), nullptr);
    EXPECT_EQ(Left(Mix(100)), ramp);
}

TEST(DSoundManagerWithoutSound, LoadsCountAsDoneAndInstancesAreSilent)
{
    platform::register_sound_module();
    platform::Window window("Sound", 64, 64);
    // Hiding the library only while the first manager is built leaves the second with a missing
    // window as its one reason for silence.
    platform::set_module_hidden("dsound.dll", true);
    DSoundManager missingLibrary(&window);
    platform::set_module_hidden("dsound.dll", false);
    DSoundManager noWindow(nullptr);

    for (DSoundManager* manager : {&missingLibrary, &noWindow}) {
        EXPECT_FALSE(manager->IsInitialized());
        // A load without sound succeeds even for a file that doesn't exist and stores nothing, but
        // the id is still checked against the table's range.
        EXPECT_TRUE(manager->LoadSoundFile(3, "no/such/sound"));
        EXPECT_FALSE(manager->LoadSoundFile(256, "no/such/sound"));
        EXPECT_EQ(manager->CountLoadedSounds(), 0);
        // Callers get an object to work with even though id 3 holds nothing; Play answers false,
        // and the auto-release asked for takes effect at once.
        SoundInstance* instance = manager->CreateInstance(3);
        ASSERT_NE(instance, nullptr);
        instance->SetVolume(0.5);
        instance->SetPan(200);
        instance->SetPitch(3);
        EXPECT_FALSE(instance->Play(true, true));
        EXPECT_FALSE(instance->IsPlaying());
        EXPECT_TRUE(instance->IsReleased()) << "a silent auto-release instance is finished at once";
    }
}

TEST(DSoundManagerSystemVolume, ReadsBackWhatWasSetWithinRange)
{
    DSoundManager manager(nullptr);
    const struct
    {
        // The level is held in 16 bits: 0.5 * 65535 = 32767.5 loses its fraction and reads back as
        // 32767 / 65535. Values outside 0 to 1 are clamped.
        double set, read;
    } cases[] = {{0.5, 32767.0 / 65535}, {1.0, 1.0}, {0.0, 0.0}, {7.0, 1.0}, {-1.0, 0.0}};
    for (const auto& c : cases) {
        manager.SetSystemVolume(c.set);
        EXPECT_DOUBLE_EQ(manager.GetSystemVolume(), c.read) << c.set;
    }
    manager.SetSystemVolume(1.0);
}

TEST_F(SoundManagerTest, ASoundThatCannotBeDuplicatedEndsTheProgramSayingWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A primary buffer has no samples to share.
    std::shared_ptr<platform::SoundDevice> device;
    ASSERT_FALSE(platform::failed(platform::SoundDevice::create(device)));
    std::shared_ptr<platform::SoundBuffer> primary;
    ASSERT_FALSE(platform::failed(device->create_buffer({platform::DSBCAPS_PRIMARYBUFFER, 0, nullptr}, primary)));
    // The instance duplicates the buffer it is given in its constructor; the refusal ends the
    // child with 1 and the error's name in the text.
    EXPECT_EXIT({ Vorn::DSoundInstance instance(*manager, primary); }, ::testing::ExitedWithCode(1),
                "Hey.*Can't duplicate a sound buffer: DSERR_INVALIDCALL");
}

/*
 * Joins the application core to the resource, font, image, sound and music libraries. The
 * constructor prepares the codec and the music modules and creates the resource manager, which
 * calls back through the hook interfaces; sound manager and music interface come later through
 * their own creation methods. Until those exist, sound and music calls do nothing or return a
 * neutral value such as false, 0 or -1. Teardown order matters, because resources hold sounds and
 * the image loader refers to this object.
 */
#include "framework/runtime/VornApp.h"

#include "framework/graphics/DDInterface.h"
#include "framework/resources/BassMusicInterface.h"
#include "framework/resources/FModMusicInterface.h"
#include "framework/resources/FontData.h"
#include "framework/resources/ImageFont.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/MarkedConstantReloader.h"
#include "framework/resources/PakDataFileOpener.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/SysFont.h"
#include "framework/sound/DSoundManager.h"
#include "framework/sound/SoundInstance.h"
#include "platform/files/Folders.h"
#include "platform/music/BassModule.h"
#include "platform/music/FmodModule.h"

#include <algorithm>

namespace Vorn {

namespace {

// The writers take a picture record; false when there are no pixels or the
// size cannot be held.
bool CopyPixels(const uint32_t* pixels, int width, int height, ImageLib::Image& image)
{
    // The size must be accepted by Allocate before it is used as a count; 640 by 480 then copies
    // 307,200 pixels.
    if (pixels == nullptr || !image.Allocate(width, height))
        return false;
    std::copy(pixels, pixels + static_cast<size_t>(width) * height, image.mBits.get());
    return true;
}

} // namespace

VornApp::VornApp()
{
    ImageLib::LoadJpeg2000Library();
    platform::register_bass_module();
    platform::register_fmod_module();
    mResourceManager = std::make_unique<ResourceManager>(static_cast<ResourceAppHooks&>(*this));
    // The shared image set loads its files through this object, without asking for committed bits.
    // The captured pointer is why the destructor clears the loader.
    mAppImages.mLoadImage = [this](const std::string& fileName) { return LoadAppImage(fileName, false); };
}

// The resets are explicit because the members' own destruction, in reverse order of declaration,
// would end the sound manager before the resource manager.
VornApp::~VornApp()
{
    // The qualified call leaves out this class's ShutdownApp, so the codec is freed at the very
    // end instead, after the resources are gone.
    VornAppBase::ShutdownApp();
    // Sounds of the resources go back to the sound manager, which goes last.
    mResourceManager.reset();
    // The image set belongs to a base class and outlives this body; without its loader it cannot
    // call into an application already torn down.
    mAppImages.mLoadImage = nullptr;
    mMusicInterface.reset();
    mSoundManager.reset();
    ImageLib::FreeJpeg2000Library();
}

std::unique_ptr<MusicInterface> VornApp::CreateMusicInterface(platform::Window* invisibleWindow)
{
    // The no-sound switch is tested first, so it wins over the FMOD switch.
    if (mNoSound)
        return std::make_unique<MusicInterface>();
    if (mUseFMod)
        return std::make_unique<FModMusicInterface>(invisibleWindow);
    return std::make_unique<BassMusicInterface>(invisibleWindow);
}

void VornApp::MountDataArchive()
{
    if (mArchiveMounted)
        return;
    // Set before the attempt, so the flag means tried, not mounted: a failed mount is not
    // repeated. Success shows in an empty fault text.
    mArchiveMounted = true;
    constexpr char kArchive[] = "main.pak";
    PakInterface& pak = PakInterface::Instance();
    if (!pak.MountArchive(kArchive)) {
        mDataArchiveFault = pak.MountError();
        // A failure without an error text is taken as a missing archive, and the message then
        // names the current folder.
        if (mDataArchiveFault.empty())
            mDataArchiveFault = std::string("The archive \"") + kArchive + "\" is not in " + platform::current_folder();
    }
    // Installed after a failed mount too, since loose data files are also read through this
    // opener.
    InstallPakDataFileOpener();
}

void VornApp::ShutdownApp()
{
    VornAppBase::ShutdownApp();
    // The codec stays loaded while the base class has not marked the shutdown as done.
    if (mShutdown)
        ImageLib::FreeJpeg2000Library();
}

// A second call keeps the existing manager. With sound switched off a manager is still made, but
// with a null window.
void VornApp::CreateSoundManager()
{
    if (!mSoundManager)
        mSoundManager = std::make_unique<DSoundManager>(mNoSound ? nullptr : mMainWindow.get(), mUseFMod);
}

// Goes through the virtual CreateMusicInterface, so a derived application can supply its own
// player. The new player is made before an earlier one is destroyed.
void VornApp::InstallMusicInterface() { mMusicInterface = CreateMusicInterface(mInvisWindow.get()); }

// ---- Sound and music ----

void VornApp::PlaySoundEffect(int soundId, int pan)
{
    if (!mSoundManager)
        return;
    // No instance may be available for the id; the sound is then skipped without a report.
    if (SoundInstance* instance = mSoundManager->CreateInstance(soundId)) {
        // The pan is set before the start, so the sound does not begin at another position.
        instance->SetPan(pan);
        instance->Play(false, true);
    }
}

// Leaves the pan of the new instance as it was created.
void VornApp::PlaySoundEffect(int soundId)
{
    if (!mSoundManager)
        return;
    if (SoundInstance* instance = mSoundManager->CreateInstance(soundId))
        instance->Play(false, true);
}

double VornApp::GetMasterVolume() { return mSoundManager ? mSoundManager->GetSystemVolume() : 0.0; }

void VornApp::SetMasterVolume(double volume)
{
    if (mSoundManager)
        mSoundManager->SetSystemVolume(volume);
}

void VornApp::ApplyMusicVolume(double volume)
{
    if (mMusicInterface)
        mMusicInterface->SetGlobalMusicVolume(volume);
}

void VornApp::ApplySfxVolume(double volume)
{
    if (mSoundManager)
        mSoundManager->SetEffectsVolume(volume);
}

void VornApp::UpdateMusic()
{
    if (mMusicInterface)
        mMusicInterface->UpdateFades();
}

void VornApp::StopMusic()
{
    if (mMusicInterface)
        mMusicInterface->StopAllMusic();
}

void VornApp::StopAllSounds()
{
    if (mSoundManager)
        mSoundManager->StopAllInstances();
}

void VornApp::SetSoundWindow(platform::Window* window, bool windowed)
{
    if (mSoundManager)
        mSoundManager->SetWindow(window, windowed);
}

// Returns -1 when there is no sound manager, so callers must check the id before loading into it.
int VornApp::FindFreeSoundId() { return mSoundManager ? mSoundManager->FindFreeSoundId() : -1; }

bool VornApp::LoadSoundFile(int soundId, const std::string& fileName)
{
    return mSoundManager && mSoundManager->LoadSoundFile(soundId, fileName);
}

bool VornApp::SetDefaultVolume(int soundId, double volume)
{
    return mSoundManager && mSoundManager->SetDefaultVolume(soundId, volume);
}

bool VornApp::SetDefaultPan(int soundId, int pan) { return mSoundManager && mSoundManager->SetDefaultPan(soundId, pan); }

void VornApp::ReleaseSound(int soundId)
{
    if (mSoundManager)
        mSoundManager->ReleaseSound(soundId);
}

int VornApp::LoadedSoundCount() { return mSoundManager ? mSoundManager->CountLoadedSounds() : 0; }

// ---- Images ----

SharedImageHandle VornApp::AcquireSharedImage(const std::string& fileName, const std::string& variant,
                                              bool* createdNow)
{
    return mAppImages.AcquireSharedImage(fileName, variant, createdNow);
}

// Returns null when the file cannot be decoded. The kind of image depends on whether a display
// exists at the time of the call; an image made earlier is not converted here.
std::unique_ptr<MemoryImage> VornApp::LoadAppImage(const std::string& fileName, bool commitBits)
{
    const std::unique_ptr<ImageLib::Image> decoded = ImageLib::DecodeImageFile(fileName, true);
    if (!decoded)
        return nullptr;
    std::unique_ptr<MemoryImage> image;
    if (mDisplay)
        image = std::make_unique<DDImage>(*mDisplay);
    else
        image = std::make_unique<MemoryImage>(mAppImages);
    image->mFilePath = fileName;
    image->SetBits(decoded->mBits.get(), decoded->mWidth, decoded->mHeight, commitBits);
    image->mFilePath = fileName;
    return image;
}

// The qualification is needed: the bare name would call this override again without end.
bool VornApp::Is3DAccelerated() { return VornAppBase::Is3DAccelerated(); }

// The encoder runs only if the pixels could be copied, so null pixels or a refused size give false
// and write no file.
bool VornApp::SavePngFile(const std::string& path, const uint32_t* pixels, int width, int height)
{
    ImageLib::Image image;
    return CopyPixels(pixels, width, height, image) && ImageLib::SavePNG(path, image);
}

bool VornApp::SaveJpegFile(const std::string& path, const uint32_t* pixels, int width, int height)
{
    ImageLib::Image image;
    return CopyPixels(pixels, width, height, image) && ImageLib::SaveJPEG(path, image);
}

// ---- Fonts ----

std::unique_ptr<Font> VornApp::MakeSysFont(const std::string& face, int pointSize, bool bold, bool italic,
                                           bool underline)
{
    // Picks the constructor with the fixed 96 dots per inch, so the pixel size does not follow the
    // screen: 8 points are 11 pixels.
    return std::make_unique<SysFont>(face, pointSize, bold, italic, underline);
}

std::unique_ptr<Font> VornApp::MakeImageFont(const std::string& descriptorPath)
{
    return std::make_unique<ImageFont>(this, descriptorPath);
}

std::unique_ptr<Font> VornApp::MakeGlyphStripFont(MemoryImage& strip, const std::string& widthsPath)
{
    return std::make_unique<ImageFont>(&strip, widthsPath);
}

// Fonts other than image fonts have no font data to wait for and count as loaded.
bool VornApp::FontDataLoaded(Font& font)
{
    const auto* imageFont = dynamic_cast<ImageFont*>(&font);
    return imageFont == nullptr || (imageFont->mFontData != nullptr && imageFont->mFontData->mLoaded);
}

// Tags mean something to image fonts alone; other fonts are left unchanged.
void VornApp::AddFontTags(Font& font, const std::vector<std::string>& tags)
{
    auto* imageFont = dynamic_cast<ImageFont*>(&font);
    if (imageFont == nullptr)
        return;
    for (const std::string& tag : tags)
        imageFont->AddTag(tag);
    // Called once after the last tag, so the layers are worked out from the full set.
    imageFont->EnsureActiveLayers();
}

AppImages& VornApp::FontImageSet() { return mAppImages; }

std::unique_ptr<Font> VornApp::MakeOverlayFont() { return std::make_unique<SysFont>("Tahoma", 8, false, false, false); }

void VornApp::ErrorMessageBox(const std::string& text) { VornAppBase::ErrorMessageBox(text); }

// The namespace is spelled out to reach the free function; the bare name would find this method
// and recurse.
bool VornApp::ReloadMarkedConstants() { return Vorn::ReloadMarkedConstants(); }

} // namespace Vorn

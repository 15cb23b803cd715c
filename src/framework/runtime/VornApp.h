#pragma once

#include "framework/app/VornAppBase.h"
#include "framework/resources/FontAppHooks.h"
#include "framework/resources/ResourceAppHooks.h"
#include "framework/runtime/VornAppWidgetServices.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {

class DSoundManager;
class MusicInterface;
class ResourceManager;

// The application object with the services of the libraries above the
// application core: the archive "main.pak" behind every data file, image
// files decoded into display images, the resource manager, system and image
// fonts, the sound manager and the music interface. Applications derive
// from it as they would from VornAppBase.
class VornApp : public VornAppBase, public ResourceAppHooks, public FontAppHooks
{
public:
    // Loads the JPEG-2000 codec, makes the music libraries loadable, creates
    // the resource manager and makes itself the standard widgets' services.
    VornApp();
    ~VornApp() override;

    std::unique_ptr<ResourceManager> mResourceManager;
    std::unique_ptr<DSoundManager> mSoundManager;     // made by InitApp
    std::unique_ptr<MusicInterface> mMusicInterface; // made by InitApp

    // The silent base without sound, FMOD's player with the FMOD switch,
    // else the music library's player; each owned by the invisible window.
    virtual std::unique_ptr<MusicInterface> CreateMusicInterface(platform::Window* invisibleWindow);
    // Mounts "main.pak" of the current folder (once) and sends every data
    // file the framework opens through the archive. Without the archive the
    // data files are read loose; DataArchiveFault then tells why.
    void MountDataArchive() override;
    // Empty when "main.pak" was mounted, else what kept it out: that it is
    // missing (with the folder), or the archive's own fault.
    const std::string& DataArchiveFault() const { return mDataArchiveFault; }
    // Frees the JPEG-2000 codec once the shutdown has happened.
    void ShutdownApp() override;

    // Starts the sound with the id once (at the pan, when given); it goes
    // when it ends.
    virtual void PlaySoundEffect(int soundId, int pan);
    virtual void PlaySoundEffect(int soundId);
    virtual double GetMasterVolume();
    virtual void SetMasterVolume(double volume);

    // ResourceAppHooks
    SharedImageHandle AcquireSharedImage(const std::string& fileName, const std::string& variant,
                                         bool* createdNow) override;
    // Decodes the file with its alpha image into a new display image (a
    // memory image while there is no display).
    std::unique_ptr<MemoryImage> LoadAppImage(const std::string& fileName, bool commitBits) override;
    bool Is3DAccelerated() override;
    int FindFreeSoundId() override;
    bool LoadSoundFile(int soundId, const std::string& fileName) override;
    bool SetDefaultVolume(int soundId, double volume) override;
    bool SetDefaultPan(int soundId, int pan) override;
    void ReleaseSound(int soundId) override;
    std::unique_ptr<Font> MakeSysFont(const std::string& face, int pointSize, bool bold, bool italic,
                                      bool underline) override;
    std::unique_ptr<Font> MakeImageFont(const std::string& descriptorPath) override;
    std::unique_ptr<Font> MakeGlyphStripFont(MemoryImage& strip, const std::string& widthsPath) override;
    bool FontDataLoaded(Font& font) override;
    void AddFontTags(Font& font, const std::vector<std::string>& tags) override;

    // FontAppHooks
    AppImages& FontImageSet() override;
    using VornAppBase::ErrorMessageBox;
    void ErrorMessageBox(const std::string& text) override;

    // What the application core leaves to the resource and sound layers.
    bool ReloadMarkedConstants() override;
    int LoadedSoundCount() override;
    bool SavePngFile(const std::string& path, const uint32_t* pixels, int width, int height) override;
    bool SaveJpegFile(const std::string& path, const uint32_t* pixels, int width, int height) override;
    std::unique_ptr<Font> MakeOverlayFont() override;

protected:
    void CreateSoundManager() override;
    void InstallMusicInterface() override;
    void ApplyMusicVolume(double volume) override;
    void ApplySfxVolume(double volume) override;
    void UpdateMusic() override;
    void StopMusic() override;
    void StopAllSounds() override;
    void SetSoundWindow(platform::Window* window, bool windowed) override;

private:
    VornAppWidgetServices mWidgetServices{*this};
    bool mArchiveMounted = false;
    std::string mDataArchiveFault;
};

} // namespace Vorn

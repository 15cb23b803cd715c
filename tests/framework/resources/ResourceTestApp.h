#pragma once

#include "framework/graphics/AppImages.h"
#include "framework/graphics/Font.h"
#include "framework/resources/ResourceAppHooks.h"
#include "framework/resources/ResourceManager.h"

#include "support/TempDir.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The application side of the resource manager's tests: real shared images
// decoded with ImageLib, a sound table of kSoundIds ids that loads the names
// it is told about, and fonts that only record how they were made.
namespace Vorn {
class DDInterface;
}

namespace restest {

class FakeFont : public Vorn::Font
{
public:
    std::unique_ptr<Vorn::Font> Clone() const override { return std::make_unique<FakeFont>(*this); }

    std::string mSource; // "sys:", "image:", "strip:" followed by the face or path
    bool mLoaded = true;
    bool mBold = false;
    std::vector<std::string> mTags;
};

class FakeApp : public Vorn::ResourceAppHooks
{
public:
    static constexpr int kSoundIds = 4;

    FakeApp();

    Vorn::SharedImageHandle AcquireSharedImage(const std::string& fileName, const std::string& variant,
                                               bool* createdNow) override;
    std::unique_ptr<Vorn::MemoryImage> LoadAppImage(const std::string& fileName, bool commitBits) override;
    bool Is3DAccelerated() override { return m3D; }

    int FindFreeSoundId() override;
    bool LoadSoundFile(int soundId, const std::string& fileName) override;
    bool SetDefaultVolume(int soundId, double volume) override;
    bool SetDefaultPan(int soundId, int pan) override;
    void ReleaseSound(int soundId) override;

    std::unique_ptr<Vorn::Font> MakeSysFont(const std::string& face, int pointSize, bool bold, bool italic,
                                            bool underline) override;
    std::unique_ptr<Vorn::Font> MakeImageFont(const std::string& descriptorPath) override;
    std::unique_ptr<Vorn::Font> MakeGlyphStripFont(Vorn::MemoryImage& strip, const std::string& widthsPath) override;
    bool FontDataLoaded(Vorn::Font& font) override;
    void AddFontTags(Vorn::Font& font, const std::vector<std::string>& tags) override;

    Vorn::AppImages mImages;
    // When set, images are made on this display's surfaces.
    Vorn::DDInterface* mDisplay = nullptr;
    bool m3D = false;
    int mImageLoads = 0;
    std::set<std::string> mSoundFiles; // names LoadSoundFile accepts
    std::map<int, std::string> mSounds; // loaded ids
    std::map<int, double> mVolumes;
    std::map<int, int> mPans;
    std::set<std::string> mFontFiles; // descriptor and width files that load
};

// A manager whose tables the tests may read.
class ProbeManager : public Vorn::ResourceManager
{
public:
    using ResourceManager::ResourceManager;
    using ResourceManager::mFontMap;
    using ResourceManager::mGroups;
    using ResourceManager::mImageMap;
    using ResourceManager::mSoundMap;

    ImageRes& Image(const std::string& id) { return static_cast<ImageRes&>(*mImageMap.at(id)); }
    SoundRes& Sound(const std::string& id) { return static_cast<SoundRes&>(*mSoundMap.at(id)); }
    FontRes& FontEntry(const std::string& id) { return static_cast<FontRes&>(*mFontMap.at(id)); }
    // The ids of the group's entries in manifest order.
    std::vector<std::string> GroupIds(const std::string& group) const;

    // The ids of the entries loaded so far, in load order.
    std::vector<std::string> mLoaded;

protected:
    void AfterResourceLoaded(BaseRes& entry) override { mLoaded.push_back(entry.mId); }
};

// Writes `body` inside a ResourceManifest element to `name` in the folder.
std::string WriteManifest(const testsupport::TempDir& dir, const std::string& body,
                          const std::string& name = "resources.xml");
// Writes a PNG of width × height pixels, all `color` (0xAARRGGBB).
void WritePng(const std::string& path, int width, int height, uint32_t color);
// Writes a PNG of the given pixels.
void WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

} // namespace restest

/*
 * Stands in for the application while the resource manager is tested. Image requests go through
 * mImages, whose loader leads back to LoadAppImage, so shared and direct loads decode files the
 * same way and share one counter. Sounds and fonts touch no real files: a test first lists the
 * accepted names in mSoundFiles and mFontFiles, and the maps then show what was loaded, set and
 * released. The free functions at the end put the manifests and PNG files on disk.
 */
#include "ResourceTestApp.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace restest {

FakeApp::FakeApp()
{
    // The lambda keeps this, so the FakeApp must stay at its address for as long as mImages may
    // load.
    mImages.mLoadImage = [this](const std::string& fileName) { return LoadAppImage(fileName, false); };
}

Vorn::SharedImageHandle FakeApp::AcquireSharedImage(const std::string& fileName, const std::string& variant,
                                                    bool* createdNow)
{
    return mImages.AcquireSharedImage(fileName, variant, createdNow);
}

std::unique_ptr<Vorn::MemoryImage> FakeApp::LoadAppImage(const std::string& fileName, bool commitBits)
{
    const std::unique_ptr<Vorn::ImageLib::Image> decoded = Vorn::ImageLib::DecodeImageFile(fileName, true);
    // A failed decode returns before the counter, so mImageLoads counts only files that decoded.
    if (!decoded)
        return nullptr;
    ++mImageLoads;
    std::unique_ptr<Vorn::MemoryImage> image;
    if (mDisplay)
        image = std::make_unique<Vorn::DDImage>(*mDisplay);
    else
        image = std::make_unique<Vorn::MemoryImage>(mImages);
    image->mFilePath = fileName;
    image->SetBits(decoded->mBits.get(), decoded->mWidth, decoded->mHeight, commitBits);
    return image;
}

int FakeApp::FindFreeSoundId()
{
    // Gives the lowest unused id without reserving it: with 0 and 2 loaded it returns 1, and again
    // 1 until LoadSoundFile fills that slot. With all four taken it returns -1.
    for (int id = 0; id < kSoundIds; ++id) {
        if (mSounds.count(id) == 0)
            return id;
    }
    return -1;
}

bool FakeApp::LoadSoundFile(int soundId, const std::string& fileName)
{
    // An unknown name leaves the slot as it was; a known one replaces whatever the id held.
    if (mSoundFiles.count(fileName) == 0)
        return false;
    mSounds[soundId] = fileName;
    return true;
}

bool FakeApp::SetDefaultVolume(int soundId, double volume)
{
    mVolumes[soundId] = volume;
    return true;
}

bool FakeApp::SetDefaultPan(int soundId, int pan)
{
    mPans[soundId] = pan;
    return true;
}

void FakeApp::ReleaseSound(int soundId)
{
    // Releasing an id twice, or one never loaded, fails the test but doesn't stop it.
    if (mSounds.erase(soundId) == 0)
        ADD_FAILURE() << "sound id " << soundId << " released but not loaded";
    mVolumes.erase(soundId);
    mPans.erase(soundId);
}

std::unique_ptr<Vorn::Font> FakeApp::MakeSysFont(const std::string& face, int pointSize, bool bold, bool, bool)
{
    auto font = std::make_unique<FakeFont>();
    font->mSource = "sys:" + face;
    font->mHeight = pointSize;
    font->mBold = bold;
    return font;
}

std::unique_ptr<Vorn::Font> FakeApp::MakeImageFont(const std::string& descriptorPath)
{
    auto font = std::make_unique<FakeFont>();
    font->mSource = "image:" + descriptorPath;
    // An unknown path still yields a font; the failure shows only through FontDataLoaded.
    font->mLoaded = mFontFiles.count(descriptorPath) != 0;
    return font;
}

std::unique_ptr<Vorn::Font> FakeApp::MakeGlyphStripFont(Vorn::MemoryImage& strip, const std::string& widthsPath)
{
    auto font = std::make_unique<FakeFont>();
    font->mSource = "strip:" + widthsPath;
    font->mHeight = strip.mHeight;
    font->mLoaded = mFontFiles.count(widthsPath) != 0;
    return font;
}

bool FakeApp::FontDataLoaded(Vorn::Font& font)
{
    // The cast is unchecked, so only fonts made by this class may be passed in.
    return static_cast<FakeFont&>(font).mLoaded;
}

void FakeApp::AddFontTags(Vorn::Font& font, const std::vector<std::string>& tags)
{
    auto& fake = static_cast<FakeFont&>(font);
    fake.mTags.insert(fake.mTags.end(), tags.begin(), tags.end());
}

std::vector<std::string> ProbeManager::GroupIds(const std::string& group) const
{
    std::vector<std::string> ids;
    for (const BaseRes* entry : mGroups.at(group))
        ids.push_back(entry->mId);
    return ids;
}

std::string WriteManifest(const testsupport::TempDir& dir, const std::string& body, const std::string& name)
{
    const std::string path = dir.file(name);
    testsupport::write_file(path, "<ResourceManifest>\n" + body + "\n</ResourceManifest>\n");
    return path;
}

void WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Vorn::ImageLib::Image image;
    if (!image.Allocate(width, height))
        throw std::invalid_argument("bad test image size");
    // The vector's length sets how much is copied, so it must match width × height.
    std::copy(pixels.begin(), pixels.end(), image.mBits.get());
    if (!Vorn::ImageLib::SavePNG(path, image))
        throw std::runtime_error("cannot write " + path);
}

void WritePng(const std::string& path, int width, int height, uint32_t color)
{
    WritePng(path, width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, color));
}

} // namespace restest

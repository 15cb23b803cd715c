// Loading, lookup and unloading of the resource manager's groups.

#include "framework/resources/ResourceManager.h"

#include "framework/app/util/StringUtils.h"
#include "framework/app/SystemInfo.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ResourceAppHooks.h"
#include "framework/resources/ResourceManagerException.h"

#include <algorithm>
#include <string_view>

namespace Vorn {

namespace {

// Equals the initial mAlphaColor of ImageRes; MakeImage puts the global back to it after each
// acquisition.
constexpr uint32_t kDefaultAlphaColor = 0xFFFFFF;
constexpr std::string_view kRefFontPrefix = "!ref:";
// The tag text of a font is read up to this many characters.
constexpr size_t kMaxTagText = 1023;

// The lowest byte of each `alpha` pixel (width × height of them) becomes the
// alpha of the image pixel at (left + x, top + y).
void LendAlpha(uint32_t* bits, int imageWidth, const uint32_t* alpha, int width, int height, int left, int top)
{
    // The shift leaves only the low byte of the alpha pixel: image pixel 0xFF102030 with alpha
    // pixel 0x00123480 becomes 0x80102030. Nothing is clipped here, so callers must check the
    // sizes and offsets first.
    for (int y = 0; y < height; ++y) {
        uint32_t* row = bits + static_cast<size_t>(top + y) * static_cast<size_t>(imageWidth) + left;
        const uint32_t* from = alpha + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x)
            row[x] = (row[x] & 0x00FFFFFF) | (from[x] << 24);
    }
}

// Runs of separators count as one and empty tags never appear: "a, b" gives "a" and "b", and blank
// text gives an empty list.
std::vector<std::string> SplitTags(std::string_view text)
{
    static constexpr std::string_view kSeparators = ", \r\n\t";
    std::vector<std::string> tags;
    size_t start = 0;
    while ((start = text.find_first_not_of(kSeparators, start)) != std::string_view::npos) {
        // The last tag has no separator after it, so the npos of the search is cut down to the
        // text's length.
        const size_t end = std::min(text.find_first_of(kSeparators, start), text.size());
        tags.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return tags;
}

} // namespace

void ResourceManager::ImageRes::ReleaseResource()
{
    mImage.Release();
}

void ResourceManager::SoundRes::ReleaseResource()
{
    // Going back to -1 makes a second release do nothing and lets LoadGroupStep load the sound
    // again.
    if (mSoundId >= 0) {
        mApp->ReleaseSound(mSoundId);
        mSoundId = -1;
    }
}

void ResourceManager::FontRes::ReleaseResource()
{
    // The font may draw from the strip, so it goes first.
    mFont.reset();
    mImage.reset();
}

// Callers static_cast the result to the entry class of the table they pass, so each table must
// hold entries of its own kind only.
ResourceManager::BaseRes* ResourceManager::Find(const ResMap& table, const std::string& id)
{
    const auto it = table.find(id);
    return it == table.end() ? nullptr : it->second.get();
}

void ResourceManager::BeginGroupLoad(const std::string& group)
{
    // The old record must go before RecordFailure below, which keeps only the first failure and
    // would otherwise drop the "not found" text.
    mErrorText.clear();
    mHasFailed = false;
    mCurResGroup = group;
    const auto it = mGroups.find(group);
    // Points into the map itself. Adding other groups to a std::map does not move this list, but
    // erasing the group would leave the pointer dangling.
    mCurGroupList = it == mGroups.end() ? nullptr : &it->second;
    mCurGroupPos = 0;
    if (!mCurGroupList)
        RecordFailure(FormatString("Resource group not found: %s", group.c_str()));
}

bool ResourceManager::LoadGroupStep()
{
    if (mHasFailed || !mCurGroupList)
        return false;
    // Program entries and entries already loaded, for example by ImageOnDemand, are passed over
    // within one call, so a step that answers true has made a resource. With three entries and the
    // first one loaded, the first step makes the second and leaves the position at 2.
    while (mCurGroupPos < mCurGroupList->size()) {
        // The position moves on before the entry is made, so a failed entry is not tried again by
        // stepping further; a new BeginGroupLoad starts from the front.
        BaseRes& entry = *(*mCurGroupList)[mCurGroupPos++];
        if (entry.mFromProgram)
            continue;
        switch (entry.mType) {
        case ResType_Image: {
            auto& image = static_cast<ImageRes&>(entry);
            if (!image.mImage.GetMemoryImage())
                return MakeImage(image);
            break;
        }
        case ResType_Sound: {
            auto& sound = static_cast<SoundRes&>(entry);
            if (sound.mSoundId == -1)
                return MakeSound(sound);
            break;
        }
        case ResType_Font: {
            auto& font = static_cast<FontRes&>(entry);
            if (!font.mFont)
                return MakeFont(font);
            break;
        }
        }
    }
    // The end of the group gives the same answer as a failure; callers tell them apart by
    // mHasFailed, as LoadGroup does.
    return false;
}

// Entries made before a failure stay loaded, but the group is then not marked. An empty group that
// exists loads successfully and is marked.
bool ResourceManager::LoadGroup(const std::string& group)
{
    mErrorText.clear();
    mHasFailed = false;
    BeginGroupLoad(group);
    while (LoadGroupStep()) {
    }
    if (mHasFailed)
        return false;
    mLoadedGroups.insert(group);
    return true;
}

bool ResourceManager::GroupLoaded(const std::string& group) const
{
    return mLoadedGroups.count(group) != 0;
}

void ResourceManager::UnloadGroup(const std::string& group)
{
    ReleaseEntries(mImageMap, group);
    ReleaseEntries(mSoundMap, group);
    ReleaseEntries(mFontMap, group);
    mLoadedGroups.erase(group);
}

void ResourceManager::ReleaseEntries(ResMap& table, const std::string& group)
{
    for (auto& [id, entry] : table) {
        // Program entries are not spared here, unlike in loading and in counting by group.
        if (group.empty() || entry->mResGroup == group)
            entry->ReleaseResource();
    }
}

bool ResourceManager::MakeImage(ImageRes& entry)
{
    // The alpha grid and the image's cels divide by these; a derived manager
    // may have changed them since the manifest checked them.
    if (entry.mRows < 1 || entry.mCols < 1 || entry.mRows > kMaxCels || entry.mCols > kMaxCels)
        return RecordFailure("Invalid rows or cols.");

    bool createdNow = false;
    // The decoder setting is a global, so it is set just for this acquisition and put back at
    // once; otherwise the next image decoded would inherit this entry's colour.
    ImageLib::gAlphaOnlyColor = entry.mAlphaColor;
    SharedImageHandle handle = mApp->AcquireSharedImage(entry.mPath, entry.mVariant, &createdNow);
    ImageLib::gAlphaOnlyColor = kDefaultAlphaColor;

    MemoryImage* image = handle.GetMemoryImage();
    if (!image)
        return RecordFailure(FormatString("Failed to load image: %s", entry.mPath.c_str()));
    // Alpha is lent only to an image this call created. One that was already there keeps its
    // pixels as they are, whatever alpha paths this entry names.
    if (createdNow) {
        if (!entry.mAlphaImagePath.empty() && !ApplyAlphaImage(entry, *image))
            return false;
        if (!entry.mAlphaGridPath.empty() && !ApplyAlphaGrid(entry, *image))
            return false;
    }
    // Comes after the alpha steps, so that it works on the final pixels.
    image->CommitBits();
    // From here the entry counts as loaded. The returns that answer false all lie above, so a
    // failed entry keeps its earlier handle.
    entry.mImage = handle;

    // Null when the image is not a DDImage; the uses below test for that.
    auto* displayImage = dynamic_cast<DDImage*>(image);
    image->mPurgeBits = entry.mDropPixels;
    // An image without alpha gives up its pixels here even when mDropPixels is false; one with
    // alpha keeps to mDropPixels.
    if (entry.mDisplaySurface) {
        image->CommitBits();
        if (!image->mHasAlpha) {
            if (displayImage)
                displayImage->mWantDDSurface = true;
            image->mPurgeBits = true;
        }
    }
    // With a surface already in place the palette is only asked for; otherwise the image is
    // converted right away.
    if (entry.mPalettize) {
        if (displayImage && displayImage->mSurface)
            image->mWantsPalette = true;
        else
            image->Palletize();
    }
    if (entry.mTexture4444)
        image->mImageFlags |= MemoryImage::TEXFLAG_A4R4G4B4;
    if (entry.mTexture8888)
        image->mImageFlags |= MemoryImage::TEXFLAG_A8R8G8B8;
    if (entry.mMinSubdivide)
        image->mImageFlags |= MemoryImage::TEXFLAG_MINSUBDIVIDE;
    // The image gets its own copy, so the entry keeps the settings for loading again after an
    // unload.
    if (entry.mAnimation.mKind != ImageAnimation::KIND_NONE)
        image->mAnimation = std::make_unique<ImageAnimation>(entry.mAnimation);
    image->mNumRows = entry.mRows;
    image->mNumCols = entry.mCols;
    // Kept until last, so that palettizing and the other steps above do not meet an image whose
    // pixels have been purged.
    if (image->mPurgeBits)
        image->PurgeBits();

    // Called once the entry holds its object, so an override can already use it.
    AfterResourceLoaded(entry);
    return true;
}

bool ResourceManager::ApplyAlphaImage(ImageRes& entry, MemoryImage& image)
{
    const std::unique_ptr<ImageLib::Image> alpha = ImageLib::DecodeImageFile(entry.mAlphaImagePath, true);
    if (!alpha)
        return RecordFailure(FormatString("Failed to load image: %s", entry.mAlphaImagePath.c_str()));
    uint32_t* bits = image.GetBits();
    // LendAlpha trusts its sizes, so only an exact match may pass; a smaller or larger alpha image
    // is refused rather than scaled.
    if (!bits || alpha->mWidth != image.mWidth || alpha->mHeight != image.mHeight)
        return RecordFailure(FormatString("AlphaImage size mismatch between %s and %s", entry.mPath.c_str(),
                                          entry.mAlphaImagePath.c_str()));
    LendAlpha(bits, image.mWidth, alpha->mBits.get(), alpha->mWidth, alpha->mHeight, 0, 0);
    // The pixels were written directly through the pointer, so the image has to be told.
    image.BitsChanged();
    return true;
}

bool ResourceManager::ApplyAlphaGrid(ImageRes& entry, MemoryImage& image)
{
    const std::unique_ptr<ImageLib::Image> alpha = ImageLib::DecodeImageFile(entry.mAlphaGridPath, true);
    if (!alpha)
        return RecordFailure(FormatString("Failed to load image: %s", entry.mAlphaGridPath.c_str()));
    // MakeImage has checked that both divisors are at least 1. The division rounds down: an image
    // 130 wide with 4 columns has cels 32 wide, and its last 2 pixel columns keep their own alpha.
    const int celWidth = image.mWidth / entry.mCols;
    const int celHeight = image.mHeight / entry.mRows;
    uint32_t* bits = image.GetBits();
    if (!bits || alpha->mWidth != celWidth || alpha->mHeight != celHeight)
        return RecordFailure(FormatString("GridAlphaImage size mismatch between %s and %s", entry.mPath.c_str(),
                                          entry.mAlphaGridPath.c_str()));
    // The one grid picture is repeated over every cel. For a 128 by 64 image with 4 columns and 2
    // rows it must be 32 by 32, and the last cel starts at left 96, top 32.
    for (int row = 0; row < entry.mRows; ++row) {
        for (int col = 0; col < entry.mCols; ++col)
            LendAlpha(bits, image.mWidth, alpha->mBits.get(), celWidth, celHeight, col * celWidth, row * celHeight);
    }
    image.BitsChanged();
    return true;
}

bool ResourceManager::MakeSound(SoundRes& entry)
{
    const int soundId = mApp->FindFreeSoundId();
    if (soundId < 0)
        return RecordFailure("Out of free sound ids");
    if (!mApp->LoadSoundFile(soundId, entry.mPath))
        return RecordFailure(FormatString("Failed to load sound: %s", entry.mPath.c_str()));
    // 0 is a real volume and is set; only a negative value leaves the sound without a base volume.
    if (entry.mVolume >= 0)
        mApp->SetDefaultVolume(soundId, entry.mVolume);
    if (entry.mPan != 0)
        mApp->SetDefaultPan(soundId, entry.mPan);
    // Stored only after the file has loaded, so a failed sound stays at -1 and can be tried again.
    entry.mSoundId = soundId;
    AfterResourceLoaded(entry);
    return true;
}

// The source is chosen in a fixed order: system face, glyph strip, reference to another font, then
// an image font read from mPath. An entry with both mSysFont and an image path is therefore a
// system font.
bool ResourceManager::MakeFont(FontRes& entry)
{
    std::unique_ptr<Font> font;
    if (entry.mSysFont) {
        // Bold is dropped on Windows 9x, whatever the manifest asked for.
        const bool bold = entry.mBold && !IsWindows9x();
        font = mApp->MakeSysFont(entry.mPath, entry.mSize, bold, entry.mItalic, entry.mUnderline);
    } else if (!entry.mImagePath.empty()) {
        // The entry owns the strip, because the font made from it may go on drawing from it.
        entry.mImage = mApp->LoadAppImage(entry.mImagePath, true);
        if (!entry.mImage)
            return RecordFailure(FormatString("Failed to load image: %s", entry.mImagePath.c_str()));
        font = mApp->MakeGlyphStripFont(*entry.mImage, entry.mPath);
    } else if (entry.mPath.starts_with(kRefFontPrefix)) {
        const std::string refId = entry.mPath.substr(kRefFontPrefix.size());
        // A font that refers back to one being made would recurse for ever.
        if (mFontsBeingMade.count(refId) != 0)
            return RecordFailure("Ref font cycle: " + refId);
        // If A refers to B and B to A, making A adds "A", FontOnDemand starts B, and B finds "A"
        // in the set and fails. A's own "not found" failure comes later, so the cycle text is the
        // one kept. A font that refers to itself is caught the same way, one call deeper.
        mFontsBeingMade.insert(entry.mId);
        Font* other = FontOnDemand(refId);
        mFontsBeingMade.erase(entry.mId);
        if (!other)
            return RecordFailure("Ref font not found: " + refId);
        // The entry owns a clone rather than the other entry's font, so the tags below are added
        // to the clone.
        font = other->Clone();
    } else {
        font = mApp->MakeImageFont(entry.mPath);
    }

    // The null test must come first, since the second test dereferences the font.
    if (!font || !mApp->FontDataLoaded(*font))
        return RecordFailure(FormatString("Failed to load font: %s", entry.mPath.c_str()));
    // The text is cut before it is split, so a tag lying across the limit is shortened, not
    // dropped.
    if (!entry.mTags.empty())
        mApp->AddFontTags(*font, SplitTags(std::string_view(entry.mTags).substr(0, kMaxTagText)));

    entry.mFont = std::move(font);
    AfterResourceLoaded(entry);
    return true;
}

// Does nothing here; the makers call it virtually so that a derived manager can act on each loaded
// entry.
void ResourceManager::AfterResourceLoaded(BaseRes&) {}

SharedImageHandle ResourceManager::ImageById(const std::string& id)
{
    const auto* entry = static_cast<const ImageRes*>(Find(mImageMap, id));
    // An entry that exists but is not loaded also ends in the exception; unlike ImageOnDemand,
    // nothing is loaded here.
    if (entry && entry->mImage.GetMemoryImage())
        return entry->mImage;
    RecordFailure(FormatString("Image resource not found: %s", id.c_str()));
    // RecordFailure keeps the first failure, so after an earlier one the exception carries that
    // older text and not this id.
    throw ResourceManagerException(mErrorText);
}

int ResourceManager::SoundById(const std::string& id)
{
    const auto* entry = static_cast<const SoundRes*>(Find(mSoundMap, id));
    if (entry && entry->mSoundId != -1)
        return entry->mSoundId;
    RecordFailure(FormatString("Sound resource not found: %s", id.c_str()));
    throw ResourceManagerException(mErrorText);
}

Font* ResourceManager::FontById(const std::string& id)
{
    const auto* entry = static_cast<const FontRes*>(Find(mFontMap, id));
    if (entry && entry->mFont)
        return entry->mFont.get();
    RecordFailure(FormatString("Font resource not found: %s", id.c_str()));
    throw ResourceManagerException(mErrorText);
}

int ResourceManager::CountInGroup(const ResMap& table, const std::string& group)
{
    // With 5 entries in group "A", 2 of them made by the program, "" gives 5 and "A" gives 3.
    if (group.empty())
        return static_cast<int>(table.size());
    int count = 0;
    for (const auto& [id, entry] : table) {
        if (entry->mResGroup == group && !entry->mFromProgram)
            ++count;
    }
    return count;
}

int ResourceManager::CountImages(const std::string& group) const
{
    return CountInGroup(mImageMap, group);
}

int ResourceManager::CountSounds(const std::string& group) const
{
    return CountInGroup(mSoundMap, group);
}

int ResourceManager::CountFonts(const std::string& group) const
{
    return CountInGroup(mFontMap, group);
}

int ResourceManager::CountResources(const std::string& group) const
{
    return CountImages(group) + CountSounds(group) + CountFonts(group);
}

SharedImageHandle ResourceManager::ImageOnDemand(const std::string& id)
{
    auto* entry = static_cast<ImageRes*>(Find(mImageMap, id));
    if (!entry)
        return {};
    // A program entry without an image gives an empty handle and records no failure, just like an
    // unknown id. A failure in MakeImage is recorded, and LoadGroupStep then answers false until
    // the record is cleared.
    if (!entry->mImage.GetMemoryImage() && (entry->mFromProgram || !MakeImage(*entry)))
        return {};
    return entry->mImage;
}

Font* ResourceManager::FontOnDemand(const std::string& id)
{
    auto* entry = static_cast<FontRes*>(Find(mFontMap, id));
    if (!entry)
        return nullptr;
    // MakeFont calls back into this method for "!ref:" fonts, so one request may load a chain of
    // fonts.
    if (!entry->mFont && (entry->mFromProgram || !MakeFont(*entry)))
        return nullptr;
    // The entry keeps ownership; the pointer is good only until the entry is released.
    return entry->mFont.get();
}

SharedImageHandle ResourceManager::ImageIfLoaded(const std::string& id) const
{
    const auto* entry = static_cast<const ImageRes*>(Find(mImageMap, id));
    return entry ? entry->mImage : SharedImageHandle();
}

Font* ResourceManager::FontIfLoaded(const std::string& id) const
{
    const auto* entry = static_cast<const FontRes*>(Find(mFontMap, id));
    return entry ? entry->mFont.get() : nullptr;
}

} // namespace Vorn

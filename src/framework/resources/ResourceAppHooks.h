#pragma once

#include "framework/graphics/SharedImageHandle.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {

class Font;
class MemoryImage;

// What the resource manager asks of the application object: its shared
// images and image loading, its display mode, its sound manager and the
// fonts it builds. The application object implements it and hands itself
// to its resource manager.
class ResourceAppHooks
{
public:
    // Images.

    // The handle of the shared image of (file, variant); `createdNow` tells
    // whether this request made the entry (and loaded its image).
    virtual SharedImageHandle AcquireSharedImage(const std::string& fileName, const std::string& variant,
                                                 bool* createdNow) = 0;
    // A new display image loaded from the file with its alpha image; none
    // when the file cannot be loaded.
    virtual std::unique_ptr<MemoryImage> LoadAppImage(const std::string& fileName, bool commitBits) = 0;
    virtual bool Is3DAccelerated() = 0;

    // Sounds, through the application's sound manager.

    // The lowest free sound id, -1 when none is free.
    virtual int FindFreeSoundId() = 0;
    // Loads the sound file (name without extension) into the id.
    virtual bool LoadSoundFile(int soundId, const std::string& fileName) = 0;
    virtual bool SetDefaultVolume(int soundId, double volume) = 0;
    virtual bool SetDefaultPan(int soundId, int pan) = 0;
    virtual void ReleaseSound(int soundId) = 0;

    // Fonts.

    // A system font by face name.
    virtual std::unique_ptr<Font> MakeSysFont(const std::string& face, int pointSize, bool bold, bool italic,
                                              bool underline) = 0;
    // An image font from a font descriptor file.
    virtual std::unique_ptr<Font> MakeImageFont(const std::string& descriptorPath) = 0;
    // An image font from a glyph strip and the file of its character widths;
    // the strip stays the caller's.
    virtual std::unique_ptr<Font> MakeGlyphStripFont(MemoryImage& strip, const std::string& widthsPath) = 0;
    // False for an image font whose font data is missing or did not load;
    // true for every other font.
    virtual bool FontDataLoaded(Font& font) = 0;
    // Gives an image font each tag, then brings its active layers up to
    // date; other fonts take no tags.
    virtual void AddFontTags(Font& font, const std::vector<std::string>& tags) = 0;

protected:
    ~ResourceAppHooks() = default;
};

} // namespace Vorn

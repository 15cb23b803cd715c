/*
 * Answers the resource hooks with null, false or an empty handle and keeps no state, so code that
 * needs the hooks can run without an application and takes its paths for missing resources.
 */
#pragma once

#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceAppHooks.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// An application that has nothing to give a resource manager: no images,
// sounds or fonts. Tests override what they need of it.
class NoAppHooks : public Vorn::ResourceAppHooks
{
public:
    // The bool behind the pointer is not written, so a caller sees the value it put there itself.
    Vorn::SharedImageHandle AcquireSharedImage(const std::string&, const std::string&, bool*) override { return {}; }
    std::unique_ptr<Vorn::MemoryImage> LoadAppImage(const std::string&, bool) override { return nullptr; }
    bool Is3DAccelerated() override { return false; }
    // A negative number, so it cannot be taken for a slot index.
    int FindFreeSoundId() override { return -1; }
    bool LoadSoundFile(int, const std::string&) override { return false; }
    bool SetDefaultVolume(int, double) override { return false; }
    bool SetDefaultPan(int, int) override { return false; }
    // Nothing to release, as LoadSoundFile() does not succeed here.
    void ReleaseSound(int) override {}
    std::unique_ptr<Vorn::Font> MakeSysFont(const std::string&, int, bool, bool, bool) override { return nullptr; }
    std::unique_ptr<Vorn::Font> MakeImageFont(const std::string&) override { return nullptr; }
    std::unique_ptr<Vorn::Font> MakeGlyphStripFont(Vorn::MemoryImage&, const std::string&) override { return nullptr; }
    bool FontDataLoaded(Vorn::Font&) override { return false; }
    void AddFontTags(Vorn::Font&, const std::vector<std::string>&) override {}
};

} // namespace testsupport

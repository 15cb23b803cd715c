// Resource manifests: groups, defaults and the image, sound and font
// entries with their attributes, read into the manager's tables.
#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceAppHooks.h"
#include "framework/resources/ResourceManager.h"

#include "support/FuzzInput.h"

namespace {

// An application that has nothing to give: reading a manifest asks it for nothing.
class NoApp : public Vorn::ResourceAppHooks
{
public:
    Vorn::SharedImageHandle AcquireSharedImage(const std::string&, const std::string&, bool*) override { return {}; }
    std::unique_ptr<Vorn::MemoryImage> LoadAppImage(const std::string&, bool) override { return nullptr; }
    bool Is3DAccelerated() override { return false; }
    int FindFreeSoundId() override { return -1; }
    bool LoadSoundFile(int, const std::string&) override { return false; }
    bool SetDefaultVolume(int, double) override { return false; }
    bool SetDefaultPan(int, int) override { return false; }
    void ReleaseSound(int) override {}
    std::unique_ptr<Vorn::Font> MakeSysFont(const std::string&, int, bool, bool, bool) override { return nullptr; }
    std::unique_ptr<Vorn::Font> MakeImageFont(const std::string&) override { return nullptr; }
    std::unique_ptr<Vorn::Font> MakeGlyphStripFont(Vorn::MemoryImage&, const std::string&) override { return nullptr; }
    bool FontDataLoaded(Vorn::Font&) override { return false; }
    void AddFontTags(Vorn::Font&, const std::vector<std::string>&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NoApp app;
    Vorn::ResourceManager manager(app);
    manager.ReadManifest(fuzzsupport::InputFile(data, size, "resources.xml"));
    return 0;
}

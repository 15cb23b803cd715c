// Font descriptors: every command of the image-font language, with the
// glyph images it names served as small plain pictures.
#include "framework/graphics/AppImages.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/FontAppHooks.h"
#include "framework/resources/FontData.h"

#include "support/FuzzInput.h"

#include <vector>

namespace {

class PictureHooks : public Vorn::FontAppHooks
{
public:
    PictureHooks()
    {
        mImages.mLoadImage = [this](const std::string&) {
            auto image = std::make_unique<Vorn::MemoryImage>(mImages);
            image->SetBits(mPixels.data(), 16, 8, true);
            return image;
        };
    }
    Vorn::AppImages& FontImageSet() override { return mImages; }
    void ErrorMessageBox(const std::string&) override {}

private:
    Vorn::AppImages mImages;
    std::vector<uint32_t> mPixels = std::vector<uint32_t>(16 * 8, 0xFFFFFFFF);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureHooks hooks;
    auto* font = new Vorn::FontData;  // deletes itself on its last release
    font->AddRef();
    font->Load(&hooks, fuzzsupport::InputFile(data, size, "font.txt"));
    font->Release();
    return 0;
}

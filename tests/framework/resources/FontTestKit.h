#pragma once

#include "framework/app/util/PathUtils.h"
#include "framework/graphics/AppImages.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/FontAppHooks.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fonttest {

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// The application side of fonts under test: its own image tables whose
// loader serves pictures by file name, and a record of the error boxes.
class FontHooks : public Vorn::FontAppHooks
{
public:
    FontHooks()
    {
        mImages.mLoadImage = [this](const std::string& path) -> std::unique_ptr<Vorn::MemoryImage> {
            mLoadedPaths.push_back(path);
            const auto it = mPictures.find(Vorn::PathFileName(path, false));
            if (it == mPictures.end())
                return nullptr;
            auto image = std::make_unique<Vorn::MemoryImage>(mImages);
            image->SetBits(it->second.pixels.data(), it->second.width, it->second.height, true);
            return image;
        };
    }

    Vorn::AppImages& FontImageSet() override { return mImages; }
    void ErrorMessageBox(const std::string& text) override { mBoxes.push_back(text); }

    // A picture of one colour.
    void AddPlainPicture(const std::string& name, int width, int height, uint32_t color = 0xFFFFFFFF)
    {
        mPictures[name] = Picture{width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), color)};
    }

    Vorn::AppImages mImages;
    std::map<std::string, Picture> mPictures;
    std::vector<std::string> mLoadedPaths;
    std::vector<std::string> mBoxes;
};

// Fonts are made from descriptor files written into a fresh folder; the
// hooks outlive every font a test makes.
class FontFixture : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        testsupport::write_file(mDir.file(name), text);
        return mDir.file(name);
    }

    FontHooks mHooks;
    testsupport::TempDir mDir;
};

// An image that records the blits it receives instead of drawing them.
class RecordingImage : public Vorn::Image
{
public:
    struct Blit
    {
        const Vorn::Image* source;
        int x;
        int y;
        Vorn::Rect sourceRect;
        Vorn::Color color;
        int mode;
    };

    RecordingImage(int width, int height)
    {
        mWidth = width;
        mHeight = height;
    }

    void Blt(Vorn::Image& src, int x, int y, const Vorn::Rect& srcRect, const Vorn::Color& color, int mode) override
    {
        mBlits.push_back({&src, x, y, srcRect, color, mode});
    }

    std::vector<Blit> mBlits;
};

} // namespace fonttest

#pragma once

// A catalogue and pictures made in memory for an object drawer, counting
// how often each picture is asked for.

#include "gui/render/DrawerSource.h"
#include "logic/PresentationData.h"
#include "logic/ShadowData.h"

#include "framework/graphics/MemoryImage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace drawertest {

using Image = std::shared_ptr<Vorn::MemoryImage>;

// A width x height picture of one 0xAARRGGBB colour.
Image filled(int width, int height, std::uint32_t argb);
std::uint32_t pixel(const Vorn::MemoryImage& image, int x, int y);
void set_pixel(Vorn::MemoryImage& image, int x, int y, std::uint32_t argb);

class TestDrawerSource : public vantr::game::gui::DrawerSource
{
public:
    // Enters a presentation named after its file and its picture.
    std::shared_ptr<vantr::game::logic::PresentationData> add(const std::string& name, Image image);

    std::shared_ptr<vantr::game::logic::PresentationData> presentation(const std::string& name) override;
    std::shared_ptr<vantr::game::logic::ShadowData> shadow(const std::string& name) override;
    Image obj_image(const std::string& presentation_name) override;
    Image shadow_image(const std::string& shadow_name) override;
    Image folder_image(const std::string& path) override;

    std::map<std::string, std::shared_ptr<vantr::game::logic::PresentationData>> presentations;
    std::map<std::string, Image> images;
    std::map<std::string, Image> files;
    std::map<std::string, int> loads;
};

} // namespace drawertest

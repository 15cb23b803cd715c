/*
 * Feeds an object drawer from maps in memory. A test enters presentations with their pictures
 * through add and puts folder pictures straight into files; the drawer then looks them up by name
 * and gets null for a name that was not entered. Shadows are always null. Requests for object
 * pictures are counted in loads.
 */
#include "TestDrawerSource.h"

#include <algorithm>
#include <vector>

namespace drawertest {

Image filled(int width, int height, std::uint32_t argb)
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    const std::vector<std::uint32_t> bits(std::size_t(width) * std::size_t(height), argb);
    image->SetBits(bits.data(), width, height, true);
    return image;
}

std::uint32_t pixel(const Vorn::MemoryImage& image, int x, int y)
{
    // The cast is there to reach GetBits from a const image; the pixel is just read. Coordinates
    // are not checked.
    return const_cast<Vorn::MemoryImage&>(image).GetBits()[y * image.GetWidth() + x];
}

void set_pixel(Vorn::MemoryImage& image, int x, int y, std::uint32_t argb)
{
    image.GetBits()[y * image.GetWidth() + x] = argb;
    image.BitsChanged();
}

std::shared_ptr<vantr::game::logic::PresentationData> TestDrawerSource::add(const std::string& name, Image image)
{
    auto data = std::make_shared<vantr::game::logic::PresentationData>();
    data->file_name = name;
    presentations[name] = data;
    images[name] = std::move(image);
    // The map holds this same object, so a caller can go on filling its fields after adding it.
    return data;
}

std::shared_ptr<vantr::game::logic::PresentationData> TestDrawerSource::presentation(const std::string& name)
{
    const auto found = presentations.find(name);
    return found == presentations.end() ? nullptr : found->second;
}

std::shared_ptr<vantr::game::logic::ShadowData> TestDrawerSource::shadow(const std::string&)
{
    return nullptr;
}

Image TestDrawerSource::obj_image(const std::string& presentation_name)
{
    // Counted before the lookup, so a request for a missing picture counts too.
    ++loads[presentation_name];
    const auto found = images.find(presentation_name);
    return found == images.end() ? nullptr : found->second;
}

Image TestDrawerSource::shadow_image(const std::string&)
{
    return nullptr;
}

Image TestDrawerSource::folder_image(const std::string& path)
{
    const auto found = files.find(path);
    return found == files.end() ? nullptr : found->second;
}

} // namespace drawertest

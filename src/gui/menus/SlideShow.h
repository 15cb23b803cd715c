#pragma once

#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game::gui {

class ImageCache;

// An endless slide show: numbered slide images from a folder ("slide0",
// "slide1", ...), each with its caption from the text table, cross-fading
// from one to the next. The common skin's "slide_time" at the path switches
// it on; without it the show is empty and never draws.
class SlideShow
{
public:
    explicit SlideShow(const std::string& path);
    ~SlideShow();
    SlideShow(const SlideShow&) = delete;
    SlideShow& operator=(const SlideShow&) = delete;

    void update(float seconds);
    void draw(Vorn::Graphics& graphics);

    int slide_count() const { return static_cast<int>(m_captions.size()); }
    int current() const { return m_current; }
    // -1 before the first change.
    int previous() const { return m_previous; }
    float alpha() const { return m_alpha; }
    float time_shown() const { return m_time_shown; }

private:
    std::unique_ptr<ImageCache> m_images;
    std::string m_folder;
    float m_fade_in_time = 0.0f;
    float m_slide_time = 0.0f;
    math::Point2<int> m_image_position;
    math::Point2<int> m_caption_position;
    math::Dimensions2<int> m_caption_size;
    std::vector<std::shared_ptr<Vorn::MemoryImage>> m_captions;
    int m_current = 0;
    int m_previous = -1;
    float m_alpha = 0.0f;
    float m_time_shown = 0.0f;

    std::string slide_file(int index) const;
    std::shared_ptr<Vorn::MemoryImage> render_caption(const std::string& path, int index) const;
    void draw_slide(Vorn::Graphics& graphics, int index, int alpha);
};

} // namespace vantr::game::gui

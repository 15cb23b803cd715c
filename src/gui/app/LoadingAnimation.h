#pragma once

#include "lumora/HighResTimer.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Graphics;
}

namespace vantr::lumora {
class AnimationSpot;
class TickSource;
}

namespace vantr::game::gui {

class ImageCache;

// The skinned animation of the loading screens: elements (images or texts
// rendered into images) that appear one after another by alpha or as a bar
// swept from the left, under the loaded percentage. The bar and the
// percentage never run ahead of the minimum display time, so the screen
// cannot seem done before it may close.
class LoadingAnimation
{
public:
    enum AppearType : int
    {
        kAppearNone = 0,
        kAppearByAlpha = 1,
        kAppearLeftToRight = 2,
    };

    struct Element
    {
        AppearType appear_type = kAppearNone;
        std::shared_ptr<vantr::lumora::AnimationSpot> spot;
        int level = 0;
        float start_time = 0;
        float appear_time = 0;
        float play_time = 0;
        float fade_out_time = 0;
        bool hide_at_end = true;
        bool started = false;
    };

    // The elements are read from the main skin at `skin_path`; the clock
    // starts now.
    LoadingAnimation(const std::string& skin_path, const vantr::lumora::TickSource& clock);
    ~LoadingAnimation();
    LoadingAnimation(const LoadingAnimation&) = delete;
    LoadingAnimation& operator=(const LoadingAnimation&) = delete;

    // Seconds.
    void set_min_time(float seconds);
    float min_time() const { return m_min_time; }
    // The minimum time has passed (as of the last progress).
    bool finished() const { return m_finished; }
    // The loaded share 0..1; also takes the time share from the clock.
    void set_progress(float loaded);
    // The percentage shown: the smaller of the loaded and the time share.
    int percent() const;
    void draw(Vorn::Graphics& graphics);

    const std::vector<Element>& elements() const { return m_elements; }

private:
    std::string m_path;
    std::unique_ptr<ImageCache> m_images;
    std::vector<Element> m_elements;
    float m_min_time = 0;
    bool m_finished = false;
    float m_time_fraction = 0;
    float m_loaded_fraction = 0;
    vantr::lumora::HighResTimer m_timer;
    bool m_first_draw = true;
    std::uint64_t m_last_draw_ms = 0;

    void load_element(int index, const std::string& element_path);
    // The x up to which the progress font shows; -1 before any sweep.
    int draw_element(Vorn::Graphics& graphics, const Element& element, float t, int split);
    int draw_sweep(Vorn::Graphics& graphics, const Element& element, float t);
    void draw_texts(Vorn::Graphics& graphics, int split);
};

} // namespace vantr::game::gui

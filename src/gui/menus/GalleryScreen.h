#pragma once

#include "core/CampaignProgressBase.h"
#include "gui/app/BasicScreen.h"
#include "logic/BrakingMotion.h"
#include "vantr/Box2.h"

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {
class AnimationSpot;
class ImageTextPushButton;
class TextSpot;
}

namespace vantr::game::core {
class ObjsDataReader;
}

namespace vantr::game::gui {

class ButtonGlide;
class ImageCache;

// The n-th picture of the gallery: the completed level action that shows
// it, counting only hidden-object scenes whose first window fills the
// screen, in completion order. Empty (no level id) past the last one.
core::CampaignProgressBase::DoneAction gallery_level(const core::CampaignProgressBase& progress, int n);
// The same for the logged-in player.
core::CampaignProgressBase::DoneAction gallery_level(int n);
// The level's picture: the image of its lowest-level place's object; null
// when the level has no place or the object no image.
std::shared_ptr<Vorn::MemoryImage> level_background_image(core::ObjsDataReader& reader,
                                                           const std::string& level_name);
// True when there is no picture at all (the main menu disables its button).
bool gallery_has_no_pictures();

// The pictures of the completed scenes, one per page as a thumbnail in a
// box: a click zooms it out to fill the screen and back into its box,
// "/next" and "/prev" slide the page sideways, "/back" or Escape closes.
class GalleryScreen : public BasicScreen
{
public:
    enum PictureState
    {
        kInBox = 0,
        kOnScreen = 1,
        kZoomingOut = 2,
        kZoomingIn = 3,
    };

    struct ZoomPlacement
    {
        float scale;
        // The spot's fractional position; it scales about its image's centre.
        math::Point2<float> position;
    };
    // A picture of width by height zooming between the box (t = 1) and the
    // whole screen from (0, 0) (t = 0).
    static ZoomPlacement zoom_placement(float width, float height, const math::Box2<int>& box, float t);

    explicit GalleryScreen(ScreenSystem* system);
    ~GalleryScreen() override;

    void on_calculate() override;
    void on_back() override;
    void on_select_press() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    int index() const { return m_index; }
    int picture_state() const { return m_state; }
    bool scrolling() const { return m_scrolling; }
    const math::Box2<int>& picture_box() const { return m_box; }
    lumora::ImageTextPushButton& button(int which) const;
    const std::wstring& caption() const;
    // The zoom spot's scale and top-left corner.
    float zoom_scale() const;
    math::Point2<float> zoom_position() const;

    enum ButtonId
    {
        kBack,
        kNext,
        kPrev,
        kButtonCount
    };

private:
    std::unique_ptr<ImageCache> m_images;
    std::unique_ptr<lumora::ImageTextPushButton> m_buttons[kButtonCount];
    std::unique_ptr<ButtonGlide> m_glide_next;
    std::unique_ptr<ButtonGlide> m_glide_prev;
    std::shared_ptr<Vorn::MemoryImage> m_background;
    std::unique_ptr<Vorn::MemoryImage> m_background_mirrored;
    std::shared_ptr<Vorn::MemoryImage> m_picture;
    std::unique_ptr<Vorn::MemoryImage> m_thumbnail;
    math::Box2<int> m_box;
    logic::BrakingMotion m_zoom;
    std::unique_ptr<lumora::AnimationSpot> m_zoom_spot;
    std::unique_ptr<lumora::TextSpot> m_caption;
    math::Point2<int> m_caption_position;
    int m_index = 0;
    bool m_scrolling = false;
    logic::BrakingMotion m_scroll;
    int m_direction = 1;
    std::unique_ptr<Vorn::MemoryImage> m_snapshot;
    int m_state = kInBox;

    void load_picture();
    void update_arrows();
    void scroll(int direction);
    void set_state(int state);
    void zoom_step(float dt);
    Vorn::MemoryImage* page_background() const;
    void draw_page(Vorn::Graphics& graphics);
};

} // namespace vantr::game::gui

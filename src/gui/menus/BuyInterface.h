#pragma once

#include "core/Trophy.h"
#include "gui/menus/TrophyScreen.h"
#include "logic/BrakingMotion.h"
#include "vantr/Box2.h"
#include "vantr/Point2.h"
#include "framework/graphics/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vantr::game::gui {

// The trophy room's sales panel. Each slot of the common skin holds a row
// of items of which only the next one not bought is offered; offered slots
// fill the slots' home places from the top, so a sold-out slot gives its
// place to the ones after it, which glide up. The panel slides out to the
// left and back in through the room's toggle button.
class TrophyScreen::BuyInterface
{
public:
    enum State
    {
        kAppearing = 0,
        kShown = 1,
        kHiding = 2,
        kHidden = 3,
    };

    struct Slot
    {
        int index = -1;
        // In panel coordinates.
        math::Box2<float> rect;
        std::vector<core::Trophy> trophies;
        math::Point2<float> home;
        math::Point2<float> target;
        logic::BrakingMotion motion;
    };

    // Built shown, with its slots laid out at once. Neither the player nor
    // the toggle button is owned.
    BuyInterface(std::shared_ptr<core::CampaignPlayer> player, lumora::ImageTextPushButton* toggle);
    ~BuyInterface();

    // One more than the highest item bought in the slot; 0 when none was.
    int next_index(int slot_index) const;
    // An empty slot (index -1), logged, for an index that names none.
    const Slot& slot(int slot_index) const;
    const std::vector<Slot>& slots() const { return m_slots; }
    std::vector<core::Trophy> all_trophies() const;
    // The records of the player's bought ids; an id naming no item is logged and skipped.
    std::vector<core::Trophy> bought_trophies() const;
    // Calls `buy` with each free item that heads its slot, in turn. A slot
    // whose head `buy` did not take is left, so a refused purchase cannot loop.
    void give_free(const std::function<void(const core::Trophy&)>& buy);
    // The offered item under a screen point, tested where the panel is drawn now.
    std::optional<core::Trophy> hit_test(const math::Point2<int>& point) const;

    void update(float dt);
    void draw(Vorn::Graphics& graphics);
    void start_show();
    void start_hide();
    int state() const { return m_state; }
    math::Point2<float> position() const { return m_position; }
    float position_hide_x() const { return m_hide_x; }

    void forget_icon(const core::Trophy& trophy);
    void clear_images();

private:
    std::shared_ptr<core::CampaignPlayer> m_player;
    lumora::ImageTextPushButton* m_toggle;
    std::unique_ptr<ImageCache> m_images;
    std::vector<Slot> m_slots;
    int m_state = kShown;
    math::Point2<float> m_position;
    logic::BrakingMotion m_motion_x;
    float m_hide_x = 0.0f;
    math::Point2<int> m_toggle_offset;
    math::Point2<int> m_text_anchor;
    Vorn::Color m_price_color;

    void load_slots();
    // Offered slots take the homes in order; `animate` glides the ones
    // whose place changed instead of moving them at once.
    void lay_out(bool animate);
    bool offers(const Slot& slot) const;
    void set_shown();
    void set_hidden();
    void set_toggle_looks(const char* which);
    std::shared_ptr<Vorn::MemoryImage> panel_image();
    void draw_slot(Vorn::Graphics& graphics, const Slot& slot);
};

} // namespace vantr::game::gui

/*
 * Reveals a captured picture of a dialog along a stored stroke, over the dialog's background and
 * the darkened screens below. start must run first: it takes the capture, cuts out the box to
 * reveal and starts the brush effect. step then advances the stroke by one tick and reports
 * whether more is to come, while on_draw paints the current state without advancing it. The box
 * ties the two together, since the cut picture must be drawn back at the place it came from.
 */
#include "gui/menus/BrushPushScreenEffect.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/GameAppBase.h"
#include "gui/menus/FaderPushScreenEffect.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "vantr/MathHelpers.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/ScreenControl.h"
#include "lumora/gui/ScreenImage.h"
#include "lumora/gui/Skin.h"

#include <exception>

namespace vantr::game::gui {

namespace {

using vantr::lumora::common_skin;
using vantr::lumora::ConfigValueReadOnly;

// The switch is tested in start, step and on_draw alike: with it on, nothing is captured, the
// first step already reports the end, and drawing does not touch an effect that was never set up.
const ConfigValueReadOnly<bool> g_disable("debug/@BrushPushScreenEffect_disable", false);
const ConfigValueReadOnly<bool> g_draw_control_rect("debug/@draw_control_rect", false);

// Every brush dialog shares the brush picture and its offset.
constexpr char kSharedPath[] = "menu/BrushPushScreenEffect";
constexpr char kBrushImage[] = "data/Gui/Effects/BrushPushScreenEffect/brush";
constexpr char kStartSound[] = "data/sound/game/BrushPushScreenEffect/start";

} // namespace

// Window size and tick length are taken once here, so the centring and the pace of the stroke rest
// on their values at construction.
BrushPushScreenEffect::BrushPushScreenEffect(vantr::lumora::BasicScreen* screen, const std::string& skin_path)
    : PushScreenEffect(screen), m_skin_path(skin_path), m_width(game_app().mWidth), m_height(game_app().mHeight),
      m_dt(static_cast<float>(game_app().tick_ms()) / 1000.0f)
{
}

void BrushPushScreenEffect::start()
{
    if (g_disable.value())
        return;
    const std::shared_ptr<Vorn::MemoryImage> capture = vantr::lumora::create_screen_image(screen());
    const auto* root = dynamic_cast<const vantr::lumora::ScreenControl*>(&screen()->control());
    // The background is held by plain pointer and not owned, so it must outlive the drawing of the
    // effect. A root control of another type gives null, and on_draw then centres the revealed
    // picture instead.
    m_screen_background_image = root ? root->background() : nullptr;
    if (!capture)
        expect_failed("screen_image");
    if (!m_screen_background_image)
        expect_failed("m_screen_background_image");

    // Resetting matters when the effect is started again: a box left from an earlier run would
    // shift a picture that is now revealed whole.
    m_box = {};
    std::shared_ptr<Vorn::MemoryImage> revealed = capture;
    const std::string box_path = m_skin_path + "/box_for_brush";
    if (capture && common_skin()->value_exist(box_path, "position")) {
        const math::Point2<int> position = common_skin()->position(box_path);
        const math::Dimensions2<int> dimensions = common_skin()->dimensions(box_path);
        // Position (40, 30) and dimensions 200 x 100 give the edges 40, 30, 240 and 130; right and
        // bottom are exclusive, so they may equal the capture's size.
        m_box = {position.x, position.y, position.x + dimensions.width, position.y + dimensions.height};
        if (m_box.right > capture->GetWidth())
            expect_failed("m_box_for_brush.position().x() + m_box_for_brush.dimensions().lx() <= "
                          "screen_image->GetWidth()");
        if (m_box.bottom > capture->GetHeight())
            expect_failed("m_box_for_brush.position().y() + m_box_for_brush.dimensions().ly() <= "
                          "screen_image->GetHeight()");
        revealed = std::make_shared<Vorn::MemoryImage>();
        revealed->Create(dimensions.width, dimensions.height);
        // The box is copied to the origin of a picture of its own, so the stroke is laid over the
        // box alone and not over the whole capture.
        revealed->Blt(*capture, 0, 0, Vorn::Rect(position.x, position.y, dimensions.width, dimensions.height),
                      Vorn::Color(255, 255, 255, 255), Vorn::DRAWMODE_NORMAL);
    }
    // The picture is set before the stroke is loaded and started, so the effect already has its
    // target when playback begins.
    m_brush_effect.set_image(revealed);
    const std::string stroke = common_skin()->string(m_skin_path, "brush_data_fname");
    try {
        m_brush_effect.load_brush_data(stroke);
    } catch (const std::exception& error) {
        // A dialog must open even without its stroke: it then shows at once.
        LogChannel::start_line(LogChannel::unnamed_error(), error.what()) << std::endl;
    }
    // The play time comes from the skin, not from the recording, so the same stroke can run faster
    // or slower per dialog.
    m_brush_effect.start(BrushEffect::kReveal, common_skin()->float_value(m_skin_path, "time"));
    vantr::lumora::play_sound(kStartSound);
}

bool BrushPushScreenEffect::step()
{
    if (g_disable.value())
        return false;
    if (m_brush_effect.state() == BrushEffect::kPlaying)
        m_brush_effect.update_play(m_dt);
    // Read after the update, so the tick that completes the stroke already returns false.
    return !m_brush_effect.finished();
}

void BrushPushScreenEffect::on_draw(Vorn::Graphics* g)
{
    if (g_disable.value())
        return;
    const ProfileScope scope("BrushPushScreenEffect::on_draw");
    {
        const ProfileScope darkening("darkening of the lower layers");
        const float play_time = m_brush_effect.play_time();
        // Darkening keeps pace with the stroke: 0.5 s played of 2 s gives 0.25. A play time of
        // zero counts as complete, which also avoids a division by zero.
        const float progress = play_time > 0.0f ? m_brush_effect.played_time() / play_time : 1.0f;
        vantr::copper_vale::draw_push_darkening(g, *screen(), m_width, m_height, progress);
    }
    const std::shared_ptr<Vorn::MemoryImage>& image = m_brush_effect.current_image();
    // Without a background the revealed picture itself is centred.
    const Vorn::Image* frame = m_screen_background_image ? m_screen_background_image : image.get();
    // A panel 600 wide in a window 800 wide starts at 100. A panel larger than the window gets a
    // negative start and overhangs on both sides. With neither picture the origin is used.
    const int bx = frame ? (m_width - frame->GetCelWidth()) / 2 : 0;
    const int by = frame ? (m_height - frame->GetCelHeight()) / 2 : 0;
    // Adding the box's corner undoes the cut made in start: with bx 100 and a left edge of 40 the
    // picture lands at 140. An empty box adds nothing.
    const int ix = bx + m_box.left;
    const int iy = by + m_box.top;
    if (m_screen_background_image) {
        const ProfileScope part("m_screen_background_image");
        // The background goes first, so that the revealed content lies on top of it.
        g->DrawImage(*m_screen_background_image, bx, by);
    }
    if (image) {
        const ProfileScope part("m_brush_effect.image");
        g->DrawImage(*image, ix, iy);
        if (g_draw_control_rect.value()) {
            const ProfileScope outline("draw_control_rect");
            g->SetColor(Vorn::Color(255, 0, 0));
            g->DrawRect(ix, iy, image->GetWidth(), image->GetHeight());
        }
    }
    // The brush picture shows only while the stroke plays; panel and content above are drawn in
    // any state.
    if (m_brush_effect.state() != BrushEffect::kPlaying)
        return;
    const ProfileScope part("brush");
    const math::Point2<int> shift = math::point2i_from_str(common_skin()->string(kSharedPath, "brush_shift"));
    if (const ImageCache::Image brush = m_images.load_image(kBrushImage)) {
        const math::Point2<float> at = m_brush_effect.brush_position();
        // The brush position is relative to the revealed picture, so its screen place needs ix and
        // iy as well as the shift from the skin.
        g->DrawImage(*brush, ix + static_cast<int>(at.x) + shift.x, iy + static_cast<int>(at.y) + shift.y);
    }
}

} // namespace vantr::game::gui

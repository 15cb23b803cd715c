/*
 * Fades a button by moving one alpha value between 0 and 255, and uses that value to decide which
 * state changes reach the base class. set_shown() only records the wish; update() has to be called
 * with the elapsed seconds for the alpha to move, and draw() paints with whatever alpha it finds.
 */
#include "gui/menus/LevelButton.h"

#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "vantr/LogEntry.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

const vantr::lumora::ConfigValueReadOnly<bool> g_draw_control_rect("debug/@draw_control_rect", false);

constexpr char kPicturesFolder[] = "data/Gui/Buttons/Levels/";
// Alpha units per second: an update of 0.25 seconds moves m_alpha by 63.75.
constexpr float kFadePerSecond = 255.0f;
constexpr int kOutlineSide = 50;

// A missing picture is logged and comes back null, which draw() answers with the outline.
std::shared_ptr<Vorn::MemoryImage> load_picture(const std::string& path)
{
    auto image = vantr::lumora::skin()->image_by_path(path);
    if (!image)
        vantr::LogChannel::start_line(vantr::LogChannel::unnamed_error(), "Could not find: ") << path << std::endl;
    return image;
}

} // namespace

LevelButton::LevelButton(vantr::lumora::Control& parent, const std::string& skin_path, const std::string& id)
    : BasicButton(parent, skin_path), m_id(id)
{
    set_sound_path(kSoundTemplate);
    vantr::lumora::Skin& skin = *vantr::lumora::skin();
    if (!skin.value_exist(skin_path, "image"))
        expect_failed("skin().value_exist(skin_path, \"image\")");
    const std::string base = kPicturesFolder + skin.string(skin_path, "image");
    m_normal = load_picture(base + "-normal");
    m_active = load_picture(base + "-normal-active");
}

LevelButton::~LevelButton() = default;

// Entering and pressing are heard only once the button has faded in fully;
// leaving and releasing whenever it is wanted on screen.
void LevelButton::on_selected()
{
    if (fully_shown())
        BasicButton::on_selected();
}

void LevelButton::on_deselected()
{
    if (m_shown)
        BasicButton::on_deselected();
}

void LevelButton::on_activated()
{
    if (fully_shown())
        BasicButton::on_activated();
    // Done even when the base handler was skipped, because draw() picks the picture by is_active()
    // at any alpha.
    invalidate();
}

void LevelButton::on_deactivated()
{
    if (m_shown)
        BasicButton::on_deactivated();
    invalidate();
}

void LevelButton::set_shown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    invalidate();
}

void LevelButton::update(float seconds)
{
    const float step = seconds * kFadePerSecond;
    // The clamp makes the fade end on exactly 255.0f, the value fully_shown() compares with: 250
    // plus a step of 25.5 gives 255, not 275.5.
    m_alpha = m_shown ? std::min(m_alpha + step, 255.0f) : std::max(m_alpha - step, 0.0f);
}

void LevelButton::draw(Vorn::Graphics& graphics)
{
    const math::Point2<int> at = position();
    if (g_draw_control_rect.value()) {
        Vorn::Graphics g(graphics);
        g.SetColor(Vorn::Color(255, 255, 255));
        g.DrawRect(at.x, at.y, dimensions().width, dimensions().height);
    }
    const std::shared_ptr<Vorn::MemoryImage>& picture = is_active() ? m_active : m_normal;
    // Tests the alpha and not m_shown, so a hidden button is still painted while it fades out.
    if (m_alpha != 0 && picture) {
        // The control takes the size of the picture just chosen, so its area follows if the two
        // pictures differ in size.
        set_dimensions({picture->GetCelWidth(), picture->GetCelHeight()});
        Vorn::Graphics g(graphics);
        g.SetColorizeImages(true);
        g.SetColor(Vorn::Color(255, 255, 255, static_cast<int>(m_alpha)));
        g.DrawImage(*picture, at.x, at.y, Vorn::Rect(0, 0, picture->GetCelWidth(), picture->GetCelHeight()));
        return;
    }
    if (!m_shown)
        return;
    set_dimensions({kOutlineSide, kOutlineSide});
    Vorn::Graphics g(graphics);
    g.SetColor(is_active() ? Vorn::Color(255, 0, 0) : Vorn::Color(0, 255, 0));
    g.DrawRect(at.x, at.y, kOutlineSide, kOutlineSide);
}

} // namespace vantr::game::gui

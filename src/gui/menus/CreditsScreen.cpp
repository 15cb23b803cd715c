/*
 * Shows a slide show over a background picture. on_calculate() moves the show on by the tick's
 * length and on_screen_control_draw() paints the result, so the show stands still when ticks stop.
 * Both the OK button and on_back() pop the screen.
 */
#include "gui/menus/CreditsScreen.h"

#include "gui/app/ImageCache.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/SlideShow.h"
#include "vantr/ProfileScope.h"
#include "lumora/gui/ImageTextPushButton.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

namespace {

const std::string kPath = "menu/credits";
constexpr char kBackground[] = "data\\Gui\\Backgrounds\\credits-background";

} // namespace

CreditsScreen::CreditsScreen(ScreenSystem* system)
    : BasicScreen(system, kPath),
      m_ok(std::make_unique<lumora::ImageTextPushButton>(control(), kPath + "/ok")),
      m_images(std::make_unique<ImageCache>()), m_slides(std::make_unique<SlideShow>(kPath + "/slides"))
{
    m_ok->set_callback([this] { on_back(); });
}

CreditsScreen::~CreditsScreen() = default;

void CreditsScreen::on_back()
{
    screen_system()->pop_screen();
}

void CreditsScreen::on_calculate()
{
    const vantr::ProfileScope scope("CreditsScreen::on_calculate()");
    BasicScreen::on_calculate();
    // The slide show takes seconds, so a 20 ms tick passes 0.02.
    m_slides->update(static_cast<float>(screen_system()->tick_ms()) / 1000.0f);
}

void CreditsScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    const vantr::ProfileScope scope("CreditsScreen::on_screen_control_draw");
    BasicScreen::on_screen_control_draw(graphics);
    // Requested from the screen's own cache on each draw. If the picture cannot be had, it is
    // skipped and the slides are still drawn.
    if (const ImageCache::Image background = m_images->load_image(kBackground))
        graphics->DrawImage(*background, 0, 0);
    m_slides->draw(*graphics);
}

} // namespace vantr::game::gui

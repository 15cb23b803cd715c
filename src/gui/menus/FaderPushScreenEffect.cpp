/*
 * Fades a picture of the new screen in over a darkening window. start takes the picture and sets
 * the progress to 0, each step adds one tick's share, and on_draw uses that one progress for both
 * the darkness and the picture's opacity. The step that reaches 1 returns false.
 */
#include "gui/menus/FaderPushScreenEffect.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/ProfileScope.h"
#include "lumora/App.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/ScreenImage.h"

namespace vantr::copper_vale {

FaderPushScreenEffect::FaderPushScreenEffect(vantr::lumora::BasicScreen* screen, vantr::lumora::App* app,
                                             float fade_time)
    : PushScreenEffect(screen), m_width(app->mWidth), m_height(app->mHeight),
      m_dt(static_cast<float>(app->tick_ms()) / 1000.0f), m_rate(1.0f / fade_time)
{
}

FaderPushScreenEffect::~FaderPushScreenEffect() = default;

void FaderPushScreenEffect::capture_screen()
{
    m_progress = 0.0f;
    m_capture = vantr::lumora::create_screen_image(screen());
}

void FaderPushScreenEffect::start()
{
    capture_screen();
}

bool FaderPushScreenEffect::advance()
{
    // With a fade time of 0.5 s and a tick of 10 ms each call adds 0.02, so the fade takes about
    // 50 steps. The clamp below keeps the alphas made from the progress from passing 255.
    m_progress += m_rate * m_dt;
    if (m_progress > 1.0f)
        m_progress = 1.0f;
    return m_progress < 1.0f;
}

bool FaderPushScreenEffect::step()
{
    return advance();
}

void draw_push_darkening(Vorn::Graphics* g, const vantr::lumora::BasicScreen& screen, int width, int height,
                         float progress)
{
    const Vorn::Color saved = g->GetColor();
    const float darkness = screen.modal_alpha();
    // A modal alpha of 0.5 at progress 0.5 gives 63.75, rounded to 64.
    g->SetColor(Vorn::Color(0, 0, 0, static_cast<int>(darkness * progress * 255.0f + 0.5f)));
    g->FillRect(0, 0, width, height);
    g->SetColor(saved);
}

void FaderPushScreenEffect::draw_darkening(Vorn::Graphics* g) const
{
    draw_push_darkening(g, *screen(), m_width, m_height, m_progress);
}

int FaderPushScreenEffect::capture_alpha() const
{
    return static_cast<int>(m_progress * 255.0f + 0.5f);
}

void FaderPushScreenEffect::on_draw(Vorn::Graphics* g)
{
    const ProfileScope scope("FaderPushScreenEffect::on_draw");
    // The darkening comes first so that it lies under the picture, and it is drawn even when there
    // is no capture.
    draw_darkening(g);
    if (!m_capture || !g->mDestImage)
        return;
    const int w = m_capture->GetWidth();
    const int h = m_capture->GetHeight();
    // Centred by halves: an 800 wide capture in a 1024 wide window starts at 512 - 400 = 112.
    g->mDestImage->Blt(*m_capture, m_width / 2 - w / 2, m_height / 2 - h / 2, Vorn::Rect(0, 0, w, h),
                       Vorn::Color(255, 255, 255, capture_alpha()), Vorn::DRAWMODE_NORMAL);
}

} // namespace vantr::copper_vale

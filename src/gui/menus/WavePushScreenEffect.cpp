#include "gui/menus/WavePushScreenEffect.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/GameAppBase.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigDocument.h"
#include "lumora/gui/Skin.h"

#include <algorithm>
#include <cmath>

namespace vantr::game::gui {

namespace {

const char kPath[] = "menu/wave_push_screen_effect";

float read_fade_time()
{
    return vantr::lumora::common_skin()->float_value(kPath, "fade_time");
}

// The stored choice, not the device: the effect is built before any device
// question is settled and follows what the player asked for.
bool acceleration_3d()
{
    return vantr::lumora::user_config().get_bool("screen/@acceleration_3d", false);
}

} // namespace

WavePushScreenEffect::WavePushScreenEffect(vantr::lumora::BasicScreen* screen)
    : FaderPushScreenEffect(screen, &game_app(), read_fade_time()),
      // A strip needs a row at least; 0 or less would never advance down the picture.
      m_segment_height(std::max(1, vantr::lumora::common_skin()->int_value(kPath, "segment_height"))),
      m_wave_speed(vantr::lumora::common_skin()->float_value(kPath, "wave_speed")),
      m_amplitude_max(vantr::lumora::common_skin()->float_value(kPath, "wave_amplitude_max")),
      m_stretching(vantr::lumora::common_skin()->float_value(kPath, "wave_stretching"))
{
}

void WavePushScreenEffect::start()
{
    capture_screen();
    m_phase = 0.0f;
    // Without 3D the wave is a single frame at full progress.
    if (!acceleration_3d())
        set_progress(1.0f);
    m_amplitude = (1.0f - progress()) * m_amplitude_max;
}

bool WavePushScreenEffect::step()
{
    m_phase += m_wave_speed * m_dt;
    m_amplitude = (1.0f - progress()) * m_amplitude_max;
    return advance();
}

void WavePushScreenEffect::on_draw(Vorn::Graphics* g)
{
    const ProfileScope scope("WavePushScreenEffect::on_draw");
    draw_darkening(g);
    Vorn::MemoryImage* image = capture();
    if (!image || !g->mDestImage)
        return;
    const int w = image->GetWidth();
    const int h = image->GetHeight();
    const int x0 = m_width / 2 - w / 2;
    const int y0 = m_height / 2 - h / 2;
    const Vorn::Color tint(255, 255, 255, capture_alpha());
    const bool overlapping = !acceleration_3d();
    for (int e = 0; e < h; e += m_segment_height) {
        const int f = std::min(e + m_segment_height, h);
        Vorn::Rect source(0, e, w, f - e);
        // Without 3D the strips overlap by a row so that no seam shows at
        // a fractional row. They are not widened: the software blit draws
        // nothing of a source rectangle that leaves the picture.
        if (overlapping && f < h)
            ++source.mHeight;
        const float offset = m_amplitude * std::sin(m_phase + m_stretching * static_cast<float>(e));
        g->mDestImage->BltF(*image, static_cast<float>(x0) + offset, static_cast<float>(y0 + e), source,
                            g->mClipRect, tint, Vorn::DRAWMODE_NORMAL);
    }
}

} // namespace vantr::game::gui

#include "minigames/painter/MiniGamePainter.h"

#include "minigames/painter/MiniGamePainterSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/ProfileScope.h"

namespace vantr::mini_game_painter {

MiniGamePainter::MiniGamePainter() = default;

MiniGamePainter::~MiniGamePainter() = default;

void MiniGamePainter::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    reset();
    m_settings = std::static_pointer_cast<MiniGamePainterSettings>(std::move(settings));
}

void MiniGamePainter::reset()
{
    m_settings.reset();
}

void MiniGamePainter::draw(Vorn::Graphics* graphics)
{
    if (!m_settings)
        return;
    if (const auto background = m_pictures.get(m_settings->graphics_dir + "/background"))
        graphics->DrawImage(*background, 0, 0);
}

void MiniGamePainter::on_select_press() {}

void MiniGamePainter::on_select_release() {}

void MiniGamePainter::on_context_press() {}

void MiniGamePainter::on_context_release() {}

// The game has nothing to finish: it is done from the start, and the
// host's notice over the picture lets the player go on.
bool MiniGamePainter::is_complete()
{
    return true;
}

void MiniGamePainter::on_update(float)
{
    ProfileScope scope("MiniGamePainter::on_update()");
}

} // namespace vantr::mini_game_painter

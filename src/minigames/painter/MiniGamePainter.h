#pragma once

#include "minigames/common/PictureCache.h"

#include "lumora/gui/MiniGameBase.h"

#include <memory>

namespace vantr::mini_game_painter {

struct MiniGamePainterSettings;

// The painter: a frame that shows its background picture and takes no
// input. With no rule to fulfil it is done from the start: a game that
// never completed would hold up the campaign action that opens it, the
// close button only leaving the level.
class MiniGamePainter : public lumora::MiniGameBase
{
public:
    MiniGamePainter();
    ~MiniGamePainter() override;

    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    void reset() override;
    void draw(Vorn::Graphics* graphics) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    bool is_complete() override;
    void on_update(float seconds) override;

private:
    std::shared_ptr<MiniGamePainterSettings> m_settings;
    minigames::PictureCache m_pictures;
};

} // namespace vantr::mini_game_painter

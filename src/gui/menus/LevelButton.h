#pragma once

#include "lumora/gui/BasicButton.h"

#include <memory>
#include <string>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game::gui {

// A level's button on the campaign map. It fades in over one second after it
// is shown and out when hidden; until it is fully in it keeps quiet when the
// pointer enters or presses it, though its picture follows the pointer and a
// click works at once. The campaign screen draws it over its background.
class LevelButton : public vantr::lumora::BasicButton
{
public:
    // The sound of every state is "data/gui/sound/level_button_%state%.ogg".
    static constexpr char kSoundTemplate[] = "data/gui/sound/level_button_%state%.ogg";

    // The pictures are "data/Gui/Buttons/Levels/" + the skin's "image" +
    // "-normal" and "-normal-active".
    LevelButton(vantr::lumora::Control& parent, const std::string& skin_path, const std::string& id);
    ~LevelButton() override;

    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

    void set_shown(bool shown);
    bool shown() const { return m_shown; }
    // 0..255.
    float alpha() const { return m_alpha; }
    const std::string& id() const { return m_id; }
    // Seconds.
    void update(float seconds);
    using vantr::lumora::Control::draw;
    // The picture of the pointer's state, faded; a 50 by 50 outline when it
    // has none.
    void draw(Vorn::Graphics& graphics);

private:
    std::string m_id;
    std::shared_ptr<Vorn::MemoryImage> m_normal;
    std::shared_ptr<Vorn::MemoryImage> m_active;
    bool m_shown = false;
    float m_alpha = 0;

    bool fully_shown() const { return m_shown && m_alpha == 255.0f; }
};

} // namespace vantr::game::gui

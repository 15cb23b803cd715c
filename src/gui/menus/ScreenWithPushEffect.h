#pragma once

#include "gui/menus/PushScreenEffectFactory.h"
#include "lumora/gui/PushScreenEffect.h"

#include <memory>
#include <string>

namespace vantr::game::gui {

// A game screen that comes up with the transition its skin path asks for
// (see create_push_screen_effect). The effect is made once, with the
// screen, and replayed at every showing.
template <class Base>
class ScreenWithPushEffect : public Base
{
public:
    template <class System>
    ScreenWithPushEffect(System* system, const std::string& skin_path)
        : Base(system, skin_path), m_push_effect(create_push_screen_effect(this, skin_path))
    {
    }

    vantr::lumora::PushScreenEffect* create_push_effect() override { return m_push_effect.get(); }

private:
    std::unique_ptr<vantr::lumora::PushScreenEffect> m_push_effect;
};

} // namespace vantr::game::gui

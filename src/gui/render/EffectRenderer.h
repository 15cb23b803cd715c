#pragma once

#include "gui/render/BasicGameRenderer.h"

namespace vantr::game::gui {

// The family of sparkle effects on the level scene.
class EffectRenderer : public BasicGameRenderer
{
public:
    using BasicGameRenderer::BasicGameRenderer;
};

} // namespace vantr::game::gui

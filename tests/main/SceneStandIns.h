#pragma once

// Renderers for the game's level objects while the game has none of its
// own: each object is a 40 by 40 box at its place that draws nothing, so a
// level runs in the real application. Installed while it lives.

#include "gui/level/LevelScreenParts.h"

namespace maintest {

class SceneStandIns : public vantr::game::gui::LevelScreenParts
{
public:
    SceneStandIns();
    ~SceneStandIns() override;
    SceneStandIns(const SceneStandIns&) = delete;
    SceneStandIns& operator=(const SceneStandIns&) = delete;

    bool has_obj_renderers() const override { return true; }
    std::shared_ptr<vantr::game::gui::BasicGameRenderer> obj_renderer(
        vantr::game::gui::GameDesktop& desktop, const std::shared_ptr<vantr::game::logic::MaterialObj>& obj) override;

private:
    vantr::game::gui::LevelScreenParts* m_before;
};

} // namespace maintest

#pragma once

#include "lumora/gui/MiniGameBase.h"

#include <memory>

namespace hosttest {

// A hosted game that does nothing and never completes: the base of the
// doubles that stand for a game's host-facing side.
class IdleMiniGame : public vantr::lumora::MiniGameBase
{
public:
    void init(std::shared_ptr<vantr::lumora::MiniGameSettingsBase>) override {}
    void reset() override {}
    void draw(Vorn::Graphics*) override {}
    void on_select_press() override {}
    void on_select_release() override {}
    void on_context_press() override {}
    void on_context_release() override {}
    bool is_complete() override { return false; }
    void on_update(float) override {}
};

} // namespace hosttest

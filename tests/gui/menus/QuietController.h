#pragma once

#include "gui/app/SingleSessionController.h"

namespace menutest {

// The single-player controller with its session, without the start flow:
// the tests push the screens they try themselves.
class QuietController : public vantr::game::gui::SingleSessionController
{
public:
    using SingleSessionController::SingleSessionController;
    void on_started() override {}
};

} // namespace menutest

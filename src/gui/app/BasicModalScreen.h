#pragma once

#include "gui/app/BasicScreen.h"

namespace vantr::game::gui {

// The base of the screens pushed modally over another.
class BasicModalScreen : public BasicScreen
{
public:
    BasicModalScreen(ScreenSystem* system, const std::string& skin_path);
    ~BasicModalScreen() override;
};

} // namespace vantr::game::gui

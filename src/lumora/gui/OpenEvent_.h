#pragma once

#include "lumora/gui/CursorEvent.h"

namespace vantr::lumora {

// The second press of a left double click, after its SelectPressEvent.
class OpenEvent_ : public CursorEvent
{
public:
    using CursorEvent::CursorEvent;
};

} // namespace vantr::lumora

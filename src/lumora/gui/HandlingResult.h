#pragma once

#include "lumora/gui/FlagResult.h"

namespace vantr::lumora {

// A control's answer whether it handled an event.
class HandlingResult : public FlagResult
{
public:
    using FlagResult::FlagResult;
};

} // namespace vantr::lumora

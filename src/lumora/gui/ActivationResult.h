#pragma once

#include "lumora/gui/FlagResult.h"

namespace vantr::lumora {

// A control's answer whether it takes part in an event.
class ActivationResult : public FlagResult
{
public:
    using FlagResult::FlagResult;
};

} // namespace vantr::lumora

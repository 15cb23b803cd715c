#pragma once

namespace Vorn {

// The bits that steer the update, draw and hit-test walks of the widget tree.
struct WidgetFlags
{
    enum : int
    {
        Update = 1,      // Update and UpdateFraction run
        AlwaysDirty = 2, // marked dirty in every update pass
        Draw = 4,        // the widget's own Draw runs
        Clip = 8,        // drawing is clipped to the container (with its clip switch on)
        Mouse = 16,      // the subtree takes part in hit testing
        Focus = 32,      // a focus widget below a new modal widget loses the focus
    };
};

} // namespace Vorn

#pragma once

namespace vantr::lumora {

class RectanglePropertyHolderBase;

// Hears the keys pressed in the visual holders overlay while the Control
// key is held, for a holder selected in the property window.
class LumoraVisualHoldersEventListener
{
public:
    virtual ~LumoraVisualHoldersEventListener();
    virtual void key_pressed(RectanglePropertyHolderBase* holder, int key_code);

    // Kept equal to the overlay's Control-key state.
    bool control_mode = false;
};

} // namespace vantr::lumora

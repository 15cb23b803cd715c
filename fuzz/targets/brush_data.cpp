// The brush effects' stroke files ("brush_data.dat" and the like), read as
// a take, a screen push or a task element's disappearance reads one and
// then replayed over a picture both ways they play it: a damaged file is
// refused with the failure that names it, and whatever is read replays
// within the picture.
#include "support/FuzzInput.h"

#include "gui/render/BrushEffect.h"
#include "vantr/Failure.h"

#include "framework/graphics/MemoryImage.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto picture = std::make_shared<Vorn::MemoryImage>();
    picture->Create(40, 30);
    vantr::game::gui::BrushEffect effect;
    effect.set_image(picture);
    try {
        effect.load_brush_data(fuzzsupport::InputFile(data, size, "brush_data.dat"));
    } catch (const vantr::io::Failure&) {
        return 0;
    }
    // A screen push reveals the new screen, a take and a disappearance wipe.
    for (const int mode : {vantr::game::gui::BrushEffect::kReveal, vantr::game::gui::BrushEffect::kWipe}) {
        effect.start(mode, 0.5f);
        for (int i = 0; i < 20 && !effect.finished(); ++i)
            effect.update_play(0.05f);
        effect.stop();
    }
    return 0;
}

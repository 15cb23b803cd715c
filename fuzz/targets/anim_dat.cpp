// An animation strip's frame table ("<image>_anim.dat"), found beside its
// image by the skin as a spot takes the image: a damaged table is logged
// and the image's own cels stand in. The spot then plays the strip through
// and draws each frame as it is, scaled and turned.
#include "lumora/gui/AnimationSpot.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include "support/FuzzInput.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Vorn::MemoryImage strip;
    static Vorn::MemoryImage target;
    if (!vantr::lumora::skin()) {
        vantr::lumora::create_skin(nullptr);
        strip.Create(512, 200);
        target.Create(128, 128);
    }
    const std::string table = fuzzsupport::InputFile(data, size, "strip_anim.dat");
    strip.mFilePath = table.substr(0, table.size() - 9) + ".png";
    // Each input is a table of its own.
    vantr::lumora::skin()->clear_animation_cache();
    vantr::lumora::AnimationSpot spot;
    spot.set_image(&strip);
    spot.set_play_time(1.0f);
    spot.set_loop(true);
    spot.set_fractional_position({20.5f, 30.25f});
    spot.play();
    Vorn::Graphics graphics(&target);
    for (int step = 0; step < 12; ++step) {
        spot.set_scale(step % 3 == 1 ? 0.5f : 1.0f);
        spot.set_angle(step % 3 == 2 ? 0.3f : 0.0f);
        spot.update(0.1f);
        spot.draw(&graphics);
    }
    return 0;
}

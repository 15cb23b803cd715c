// Brush parameters ("size", "alpha_max", "smooth_len") as the game reads
// them: from a skin (the painting board, the blot foul) and from an
// attribute file (the brush-stroke recorder's properties), the input being
// both. Each brush read is made into the recorder's mask and stamped along
// a recorded stroke, then replayed, over a small picture.
#include "gui/render/BrushMask.h"
#include "gui/render/BrushParams.h"
#include "gui/render/BrushEffect.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/MemoryImage.h"

#include "support/FuzzInput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using vantr::game::gui::BrushEffect;
using vantr::game::gui::BrushParams;

constexpr const char kSize[] = "/@size";

// The paths of the file's keys that give a size.
template <class Map>
std::vector<std::string> brush_paths(const Map& keys)
{
    std::vector<std::string> paths;
    for (const auto& entry : keys)
        if (entry.first.size() > sizeof kSize - 1 && entry.first.ends_with(kSize) && paths.size() < 4)
            paths.push_back(entry.first.substr(0, entry.first.size() - (sizeof kSize - 1)));
    return paths;
}

void stamp(const BrushParams& brush)
{
    vantr::game::gui::create_brush_mask(brush);
    auto picture = std::make_shared<Vorn::MemoryImage>();
    picture->Create(40, 30);
    BrushEffect effect;
    effect.set_image(picture);
    effect.start_recording({5.0f, 5.0f}, brush, BrushEffect::kReveal);
    effect.record(0.1f, {20.0f, 15.0f});
    effect.record(0.1f, {35.0f, 25.0f});
    effect.start(BrushEffect::kWipe, 0.2f);
    for (int i = 0; i < 5 && !effect.finished(); ++i)
        effect.update_play(0.05f);
}


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = fuzzsupport::InputFile(data, size, "properties.xml");
    vantr::lumora::XmlAttributesReader attributes;
    if (attributes.load(file))
        for (const std::string& path : brush_paths(attributes.attributes()))
            fuzzsupport::ReadOrRefuse([&] {
                BrushParams brush;
                if (brush.read_from_attribute_file(file, path))
                    stamp(brush);
            });
    vantr::lumora::Skin skin(nullptr, file, "en", "", true);
    for (const std::string& path : brush_paths(skin.values()))
        fuzzsupport::ReadOrRefuse([&] {
            BrushParams brush;
            if (brush.read_from_skin(skin, path))
                stamp(brush);
        });
    return 0;
}

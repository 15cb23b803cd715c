/*
 * Reads a board's picture names, brush size and line positions from the document under one id, and
 * throws when the brush size fails its test.
 */
#include "minigames/board_recovery/BoardRecoverySettings.h"

#include "vantr/Throw.h"
#include "lumora/SettingValues.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::board_recovery {

namespace {

constexpr float kMaxBrushSize = 4096;

} // namespace

BoardRecoverySettings::BoardRecoverySettings(const lumora::XmlAttributesReader& document, const std::string& id,
                                             std::function<math::Point2<int>()> cursor_source)
    : cursor(std::move(cursor_source))
{
    graphics_dir = lumora::setting_str(document, id + "/@graphics_dir");
    end_graphics_source = lumora::setting_str(document, id + "/@end_graphics_source");
    // The negated comparison below also catches NaN, for which <= is false; exactly 4096 passes.
    brush_size = lumora::setting_float(document, id + "/@brush_size");
    // Every stamp visits the brush's square, so its size bounds the work.
    if (!(brush_size <= kMaxBrushSize))
        VANTR_THROW_RUNTIME_ERROR("Board-recovery game \"" + id + "\": brush_size is not a size up to " +
                                  int_to_str(int(kMaxBrushSize)) + " pixels");
    for (int n = 0;; ++n) {
        const std::string stem = id + "/lines/line" + int_to_str(n);
        // Both ends are required, but a missing indicator position does not end the list. With
        // line0, line1 and line3 described, two lines are read.
        if (!document.exists(stem + "/@end0_position") || !document.exists(stem + "/@end1_position"))
            break;
        const auto point = [&](const char* key) { return lumora::setting_point_truncated(document, stem + key); };
        // The values follow the field order of Line: end0, end1, indicator.
        lines.push_back({point("/@end0_position"), point("/@end1_position"), point("/@indicator_pos")});
    }
}

} // namespace vantr::board_recovery

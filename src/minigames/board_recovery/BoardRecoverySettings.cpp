#include "minigames/board_recovery/BoardRecoverySettings.h"

#include "vantr/lumora/SettingValues.h"
#include "vantr/lumora/ValueParsers.h"
#include "vantr/lumora/XmlAttributesReader.h"

namespace vantr::board_recovery {

namespace {

// Decimal text truncated towards zero on each side.
math::Point2<int> int_point(const lumora::XmlAttributesReader& document, const std::string& key)
{
    const math::Point2<float> p = math::point2f_from_str(lumora::setting_str(document, key));
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

} // namespace

BoardRecoverySettings::BoardRecoverySettings(const lumora::XmlAttributesReader& document, const std::string& id,
                                             std::function<math::Point2<int>()> cursor_source)
    : cursor(std::move(cursor_source))
{
    graphics_dir = lumora::setting_str(document, id + "/@graphics_dir");
    end_graphics_source = lumora::setting_str(document, id + "/@end_graphics_source");
    brush_size = lumora::setting_float(document, id + "/@brush_size");
    for (int n = 0;; ++n) {
        const std::string stem = id + "/lines/line" + int_to_str(n);
        if (!document.exists(stem + "/@end0_position") || !document.exists(stem + "/@end1_position"))
            break;
        lines.push_back({int_point(document, stem + "/@end0_position"), int_point(document, stem + "/@end1_position"),
                         int_point(document, stem + "/@indicator_pos")});
    }
}

} // namespace vantr::board_recovery

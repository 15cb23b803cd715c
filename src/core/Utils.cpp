#include "core/Utils.h"

#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::core {

namespace {

// The value's text; an empty one is worth a line, as the screen that asked
// will lay itself out at the origin.
std::string common_skin_text(const char* kind, const std::string& skin_path, const std::string& attr_name)
{
    std::string text = lumora::common_skin()->string(skin_path, attr_name);
    if (text.empty())
        expect_failed(("Empty value for " + std::string(kind) + " in skin_common. skin_path = " + skin_path +
                       " attr_name = " + attr_name)
                          .c_str());
    return text;
}

} // namespace

std::string path_file_name(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

math::Point2<int> read_common_skin_vector2i(const std::string& skin_path, const std::string& attr_name)
{
    return math::point2i_from_str(common_skin_text("Vector2I", skin_path, attr_name));
}

math::Point2<float> read_common_skin_vector2f(const std::string& skin_path, const std::string& attr_name)
{
    return math::point2f_from_str(common_skin_text("Vector2F", skin_path, attr_name));
}

} // namespace vantr::game::core

#include "gui/render/BrushParams.h"

#include "vantr/IStream.h"
#include "vantr/LogChannel.h"
#include "vantr/OStream.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/Skin.h"

#include <cmath>
#include <cstdint>
#include <exception>

namespace vantr::game::gui {

namespace {

constexpr std::uint8_t kStreamVersion = 2;

// The game's brushes are tens of pixels wide. A value beyond this is damaged
// data: the mask of such a brush needs more memory than there is, and its
// sums overflow.
constexpr float kValueLimit = 4096.0f;

// Takes the values `read` gives when each is a number within the limit;
// otherwise logs where they came from and what is wrong, and leaves the
// record as it was.
template <class Read>
bool take_values(BrushParams& params, const std::string& source, Read read)
{
    BrushParams values;
    std::string fault;
    try {
        read(values);
        for (const float value : {values.size, values.alpha_max, values.smooth_len})
            if (!(std::fabs(value) <= kValueLimit) && fault.empty())
                fault = "a value beyond 4096 or no number: " + std::to_string(value);
    } catch (const std::exception& error) {
        fault = error.what();
    }
    if (!fault.empty()) {
        LogChannel::start_line(LogChannel::unnamed_error(), "Wrong brush parameters in ")
            << source << ": " << fault << std::endl;
        return false;
    }
    params = values;
    return true;
}

} // namespace

float BrushParams::alpha_at(float distance) const
{
    const float radius = size * 0.5f;
    if (distance > radius)
        return 0.0f;
    const float core = radius - smooth_len;
    if (distance <= core)
        return alpha_max;
    const float u = (distance - core) / smooth_len;
    return alpha_max * (1.0f - u * u);
}

void BrushParams::scale(float factor)
{
    size *= factor;
    smooth_len *= factor;
}

void BrushParams::write(io::OStream& stream) const
{
    stream.write_pod1(kStreamVersion);
    stream.write_pod4(size);
    stream.write_pod4(alpha_max);
    stream.write_pod4(smooth_len);
}

void BrushParams::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(size);
    alpha_max = 255.0f;
    if (version >= 1)
        stream.read_pod4(alpha_max);
    smooth_len = size * 0.5f;
    if (version >= 2)
        stream.read_pod4(smooth_len);
}

bool BrushParams::read_from_skin(lumora::Skin& skin, const std::string& path)
{
    if (!skin.value_exist(path, "size"))
        return false;
    return take_values(*this, "the skin at " + path, [&](BrushParams& values) {
        values.size = skin.float_value(path, "size");
        values.alpha_max = skin.float_value_or(path, "alpha_max", 255.0f);
        values.smooth_len = skin.float_value_or(path, "smooth_len", values.size * 0.5f);
    });
}

bool BrushParams::read_from_skin(const std::string& path)
{
    return read_from_skin(*lumora::common_skin(), path);
}

bool BrushParams::read_from_attribute_file(const std::string& file_name, const std::string& key_path)
{
    lumora::XmlAttributesReader file;
    if (!file.load(file_name) || !file.exists(key_path + "/@size"))
        return false;
    return take_values(*this, file_name + " at " + key_path, [&](BrushParams& values) {
        values.size = file.get_float(key_path + "/@size", 0.0f);
        values.alpha_max = file.get_float(key_path + "/@alpha_max", 255.0f);
        values.smooth_len = file.get_float(key_path + "/@smooth_len", values.size * 0.5f);
    });
}

} // namespace vantr::game::gui

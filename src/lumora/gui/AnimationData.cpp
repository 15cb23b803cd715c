/*
 * Answers questions about a strip's frame table, which starts empty and is left to derived classes
 * to fill.
 */
#include "lumora/gui/AnimationData.h"

namespace vantr::lumora {

AnimationData::~AnimationData() = default;

int AnimationData::frame_count() const
{
    return static_cast<int>(m_frames.size());
}

const math::Dimensions2<int>& AnimationData::frame_size() const
{
    return m_frame_size;
}

const AnimationFrame& AnimationData::frame(unsigned index) const
{
    // Static because a reference to it is returned. A negative index turns into a large unsigned
    // one and ends here too.
    static const AnimationFrame empty;
    return index < m_frames.size() ? m_frames[index] : empty;
}

std::string AnimationData::data_file_name(const std::string& image_path)
{
    const size_t separator = image_path.find_last_of("\\/");
    const size_t name_start = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = image_path.rfind('.');
    // A dot counts only within the file name: "gui/run.png" gives "gui/run_anim.dat", and
    // "gui.v2/run" gives "gui.v2/run_anim.dat".
    const size_t stem_end = dot != std::string::npos && dot >= name_start ? dot : image_path.size();
    return image_path.substr(0, stem_end) + "_anim.dat";
}

} // namespace vantr::lumora

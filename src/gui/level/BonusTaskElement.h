#pragma once

#include <memory>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// One entry of the bonus task sheet: its text lines, where it sits in the
// entries box and how far its strike-through has run.
struct BonusTaskElement
{
    std::vector<std::shared_ptr<Vorn::MemoryImage>> lines;
    // -1: the title.
    int task_index = -1;
    int offset = 0;
    bool crossed = false;
    float cross_progress = 0.0f;
    std::shared_ptr<Vorn::MemoryImage> cross_image;

    // The sum of the lines' cel heights.
    int height() const;
};

} // namespace vantr::game::gui

#pragma once

#include "vantr/Point2.h"

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

class ElementDisappearance;

// One entry of the task list panel: where it sits in the grid, how far it
// has faded in, and what it shows. For an object shown by its outline the
// image is the outline and the second image the object, drawn at the
// offset inside it.
struct TaskElement
{
    enum State
    {
        appearing = 0,
        shown = 1,
        disappearing = 2,
        gone = 3,
    };

    int column = 0;
    int row = 0;
    int state = appearing;
    std::shared_ptr<Vorn::MemoryImage> image;
    std::shared_ptr<Vorn::MemoryImage> second_image;
    math::Point2<int> second_offset;
    std::wstring text;
    // -1: the element of the task list's necessary action.
    int task_index = 0;
    // Screen pixels of the cell's top-left corner.
    float x = 0.0f;
    float y = 0.0f;
    float alpha = 0.0f;
    // Of the joining motion, pixels per second.
    float speed = 0.0f;
    std::shared_ptr<ElementDisappearance> effect;
};

} // namespace vantr::game::gui

#pragma once

#include <string>

namespace vantr::game::gui {

// How high a text element of the task list is: "const" every one
// `element_text_ly`, "fit" as high as its text or image.
enum ElementSizeType
{
    element_size_const = 0,
    element_size_fit = 1,
};

// Exact names; any other text is the hard failure "Wrong element_size_type: "
// followed by the text.
ElementSizeType element_size_type_from_str(const std::string& text);

} // namespace vantr::game::gui

/*
 * Builds the frame table from an image's cel counts and sizes; a frame's number is column * rows +
 * row, so with 2 columns and 3 rows frame 4 is the cel at column 1, row 1.
 */
#include "lumora/gui/AnimationRegularData.h"

#include "framework/graphics/Image.h"

namespace vantr::lumora {

AnimationRegularData::AnimationRegularData(Vorn::Image& image)
{
    const int columns = image.mNumCols;
    const int rows = image.mNumRows;
    const int cel_width = image.GetCelWidth();
    const int cel_height = image.GetCelHeight();
    m_frame_size = {cel_width, cel_height};
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const int left = column * cel_width;
            const int top = row * cel_height;
            m_frames.push_back({{0, 0}, {left, top, left + cel_width, top + cel_height}});
        }
    }
}

} // namespace vantr::lumora

#pragma once

namespace Vorn {
class Graphics;
class Image;
}

namespace vantr::lumora {

// Image draws clipped to the graphics' clip rectangle. Positions are moved
// by the graphics' translation and rounded; the opacity (0..1, more counts
// as 1) is the alpha of the draw's colour, and nothing is drawn at 0. A
// missing image or graphics draws nothing.

void draw_image(Vorn::Image* image, Vorn::Graphics* graphics, float x, float y);
void draw_image_alpha(Vorn::Image* image, Vorn::Graphics* graphics, float x, float y, float opacity,
                      int draw_mode);
// Nothing when the width or the height is 0.
void draw_image_stretched(Vorn::Image* image, Vorn::Graphics* graphics, int x, int y, int width, int height);
// Nothing when the scale is not above 0.
void draw_image_scaled(Vorn::Image* image, Vorn::Graphics* graphics, float x, float y, float opacity, float scale,
                       int draw_mode);
// Turned by the angle (radians) about the image's centre.
void draw_image_rotated(Vorn::Image* image, Vorn::Graphics* graphics, float x, float y, float opacity,
                        double angle, int draw_mode);

} // namespace vantr::lumora

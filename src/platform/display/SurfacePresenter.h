#pragma once

#include "platform/display/SurfaceRect.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

class SurfacePixels;
class Window;

// Shows a primary surface in its window: the pixels go to a streaming texture
// of the surface's own format and from there to the window. One presenter
// per window, shared by every display object that shows in it; it must be
// used on the thread that made it.
class SurfacePresenter
{
public:
    // The window's presenter, made on first use. Null when the window cannot
    // render.
    static std::shared_ptr<SurfacePresenter> for_window(Window& window);
    ~SurfacePresenter();
    SurfacePresenter(const SurfacePresenter&) = delete;
    SurfacePresenter& operator=(const SurfacePresenter&) = delete;

    // Full screen covers the desktop and scales each frame to it, its shape
    // kept (black bars where the shapes differ).
    void set_full_screen(bool full_screen);
    bool full_screen() const { return full_screen_; }

    // Shows `area` of the pixels: at `target` (window pixels, same size) in a
    // window, scaled to the output and centred in full screen; the window
    // keeps that placement for its pointer. False when the window is gone
    // or the video system refused.
    bool show(const SurfacePixels& pixels, const SurfaceRect& area, const SurfaceRect& target);

    // The frame last shown in a window, as 0xAARRGGBB rows of `width` values.
    struct Frame
    {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
    };
    static bool read_frame(const Window& window, Frame& frame);

private:
    SurfacePresenter(SDL_Window* window, SDL_Renderer* renderer, bool owns_renderer);
    bool window_alive() const;

    SDL_Window* window_;
    uint32_t window_id_;
    SDL_Renderer* renderer_;
    bool owns_renderer_;
    SDL_Texture* texture_ = nullptr;
    uint32_t texture_format_ = 0;
    int texture_width_ = 0;
    int texture_height_ = 0;
    bool full_screen_ = false;
};

} // namespace platform

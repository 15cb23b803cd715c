#include "platform/display/SurfacePresenter.h"

#include "platform/display/FramePlacement.h"
#include "platform/display/SurfacePixels.h"
#include "platform/window/DisplayConnection.h"
#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string_view>

namespace platform {

namespace {

struct Presenters
{
    std::mutex mutex;
    std::map<uint32_t, std::weak_ptr<SurfacePresenter>> by_window;  // by SDL window id
};

Presenters& presenters()
{
    static Presenters p;
    return p;
}

// Mesa's software rasterizers name themselves so.
bool rasterizes_in_software(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) ||
        SDL_GL_GetCurrentContext() == nullptr)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kRendererName = 0x1F01;
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = get_string ? reinterpret_cast<const char*>(get_string(kRendererName)) : nullptr;
    if (name == nullptr)
        return false;
    const std::string_view text(name);
    return text.find("llvmpipe") != text.npos || text.find("softpipe") != text.npos ||
           text.find("Software Rasterizer") != text.npos;
}

// The frame arrives composed; the video system only copies it, stretched in
// full screen. Where its accelerated renderer rasterizes on the processor
// itself, that copy costs several times what its software renderer spends
// writing straight into the window's shared image, so that one is taken,
// unless the user named a renderer. Nor does the software renderer reach the
// window through yet another texture.
SDL_Renderer* make_renderer(SDL_Window* window)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr || SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr || !rasterizes_in_software(renderer))
        return renderer;
    SDL_DestroyRenderer(renderer);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

uint32_t texture_format_of(const PixelFormat& format)
{
    return SDL_MasksToPixelFormatEnum(static_cast<int>(format.bit_count), format.red_mask, format.green_mask,
                                      format.blue_mask, format.alpha_mask);
}

} // namespace

std::shared_ptr<SurfacePresenter> SurfacePresenter::for_window(Window& window)
{
    SDL_Window* sdl_window = window.sdl_window();
    auto& p = presenters();
    std::lock_guard guard(p.mutex);
    auto& slot = p.by_window[SDL_GetWindowID(sdl_window)];
    if (auto existing = slot.lock())
        return existing;
    SDL_Renderer* renderer = SDL_GetRenderer(sdl_window);
    const bool owns_renderer = !renderer;
    if (owns_renderer)
        renderer = make_renderer(sdl_window);
    if (!renderer)
        return nullptr;
    std::shared_ptr<SurfacePresenter> presenter(new SurfacePresenter(sdl_window, renderer, owns_renderer));
    slot = presenter;
    return presenter;
}

SurfacePresenter::SurfacePresenter(SDL_Window* window, SDL_Renderer* renderer, bool owns_renderer)
    : window_(window), window_id_(SDL_GetWindowID(window)), renderer_(renderer), owns_renderer_(owns_renderer)
{
}

SurfacePresenter::~SurfacePresenter()
{
    {
        auto& p = presenters();
        std::lock_guard guard(p.mutex);
        const auto found = p.by_window.find(window_id_);
        if (found != p.by_window.end() && found->second.expired())
            p.by_window.erase(found);
    }
    // A window closed first took its renderer and texture with it.
    if (!window_alive())
        return;
    set_full_screen(false);
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (owns_renderer_)
        SDL_DestroyRenderer(renderer_);
}

bool SurfacePresenter::window_alive() const
{
    return SDL_WasInit(SDL_INIT_VIDEO) && !DisplayConnection::lost() && SDL_GetWindowFromID(window_id_) == window_ &&
           SDL_GetRenderer(window_) == renderer_;
}

void SurfacePresenter::set_full_screen(bool full_screen)
{
    if (full_screen == full_screen_ || !window_alive())
        return;
    full_screen_ = full_screen;
    // Without a window manager nobody makes the window cover the desktop
    // (the video system would draw as if someone had): it takes the
    // desktop's place itself, and its own size again afterwards.
    Window* window = Window::from_id(window_id_);
    if (window == nullptr || window->managed()) {
        SDL_SetWindowFullscreen(window_, full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    int width = window->width();
    int height = window->height();
    SDL_Rect desktop{};
    if (full_screen && SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &desktop) == 0) {
        SDL_SetWindowPosition(window_, desktop.x, desktop.y);
        width = desktop.w;
        height = desktop.h;
    }
    SDL_SetWindowSize(window_, width, height);
}

bool SurfacePresenter::show(const SurfacePixels& pixels, const SurfaceRect& area, const SurfaceRect& target)
{
    // A failed display ends the run: its frames go nowhere, and no attempt
    // to make the display again may talk to it.
    if (DisplayConnection::lost())
        return true;
    if (!window_alive() || area.is_empty())
        return false;
    const uint32_t format = texture_format_of(pixels.format());
    if (format == SDL_PIXELFORMAT_UNKNOWN)
        return false;
    const int width = static_cast<int>(area.width());
    const int height = static_cast<int>(area.height());
    if (!texture_ || format != texture_format_ || width != texture_width_ || height != texture_height_) {
        if (texture_)
            SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture_)
            return false;
        texture_format_ = format;
        texture_width_ = width;
        texture_height_ = height;
    }
    if (SDL_UpdateTexture(texture_, nullptr, pixels.address(area.left, area.top), pixels.pitch()) != 0)
        return false;
    // Filtered only when full screen stretches the mode over the desktop.
    SDL_SetTextureScaleMode(texture_, full_screen_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    int output_width = static_cast<int>(target.width());
    int output_height = static_cast<int>(target.height());
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
    // The frame's pixels are the window's client pixels: in a window they
    // land one to one, in full screen the mode is as large as the output
    // holds it without changing its shape.
    const FramePlacement placement = full_screen_
                                         ? FramePlacement::fitted({0, 0, width, height}, output_width, output_height)
                                         : FramePlacement(target);
    if (Window* window = Window::from_id(window_id_))
        window->set_frame_placement(placement);
    const SurfaceRect& on = placement.on_window();
    const SDL_Rect to{on.left, on.top, static_cast<int>(on.width()), static_cast<int>(on.height())};
    // Black shows only where the frame leaves some of the output uncovered
    // (or through a frame with alpha, which is blended over it).
    const bool covered = to.x <= 0 && to.y <= 0 && to.x + to.w >= output_width && to.y + to.h >= output_height;
    if (!covered || SDL_ISPIXELFORMAT_ALPHA(format)) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (SDL_RenderCopy(renderer_, texture_, nullptr, &to) != 0)
        return false;
    SDL_RenderPresent(renderer_);
    return true;
}

bool SurfacePresenter::read_frame(const Window& window, Frame& frame)
{
    SDL_Renderer* renderer = SDL_GetRenderer(window.sdl_window());
    if (!renderer || SDL_GetRendererOutputSize(renderer, &frame.width, &frame.height) != 0)
        return false;
    frame.pixels.assign(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height), 0);
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.pixels.data(),
                                frame.width * 4) == 0;
}

} // namespace platform

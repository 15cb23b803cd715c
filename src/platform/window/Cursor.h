#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A mouse pointer shape: one of the system's, or an image with a hot spot.
// Shown on the main thread; the video system's own cursor object exists
// only for the shape on show.
class Cursor
{
public:
    enum class Kind { Arrow, IBeam, Wait, SizeNWSE, SizeNESW, SizeWE, SizeNS, SizeAll, No, Hand, Image };

    // The system's shape of that kind (not Image); valid for the process.
    static const Cursor& system(Kind kind);
    // An image of `width` x `height` 0xAARRGGBB pixels, top row first.
    Cursor(std::vector<uint32_t> pixels, int width, int height, int hot_x, int hot_y);
    // A shown cursor that goes away leaves the arrow in its place.
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    Kind kind() const { return kind_; }

    // The shape over the program's windows; null hides the pointer. A shape
    // the video system cannot make shows as its default arrow.
    static void show(const Cursor* cursor);
    // What the last show asked for.
    static const Cursor* shown();

private:
    explicit Cursor(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::vector<uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    int hot_x_ = 0;
    int hot_y_ = 0;
};

} // namespace platform

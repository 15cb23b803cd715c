#pragma once

#include <memory>
#include <string>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game::gui {

class FoulDesktop;

// The blot foul: ink blots over the scene that the player wipes away with
// the pointer before the scene takes clicks again. One per level desktop;
// every start makes a fresh layer, with more and larger blots the more
// fouls the level has seen.
class FoulBlot
{
public:
    // Reads the brush and the visible alpha from the common skin at `skin_path`.
    FoulBlot(FoulDesktop* desktop, std::string skin_path);
    ~FoulBlot();
    FoulBlot(const FoulBlot&) = delete;
    FoulBlot& operator=(const FoulBlot&) = delete;

    void start();
    // A level started afresh counts its blot fouls from 0 again.
    void reset_starts();
    // Every tick of play: wipes along the pointer's way.
    void update(float seconds);
    void draw(Vorn::Graphics& graphics);

    // Blot fouls started in this level.
    unsigned starts() const;
    // Blots and their scale for the n-th start of the level (counted from 0).
    int blots_for(unsigned starts) const;
    float scale_for(unsigned starts) const;
    // Blot pixels still to wipe; the foul ends when none is left.
    int visible_count() const;
    bool shown() const;
    // The blots as drawn over the scene: the layer with what is wiped away.
    const std::shared_ptr<Vorn::MemoryImage>& image() const;

private:
    struct Impl_;
    std::unique_ptr<Impl_> m;
};

} // namespace vantr::game::gui

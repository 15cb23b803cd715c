#pragma once

#include "framework/app/widgets/Widget.h"
#include "framework/graphics/Rect.h"

#include <string>

namespace Vorn {

class FlashEventListener;
class Image;

// The widget that hosts a vector-animation movie player. No player control
// exists on this platform, so the widget lives on its failure path: it
// draws only its background, PlayMovie answers false and no input is
// forwarded. Pausing (nested, and while the application is inactive) keeps
// its bookkeeping so that callers see the same states.
class FlashWidget : public Widget
{
public:
    enum State : int
    {
        STATE_STOPPED = 0, // stopped or paused
        STATE_PLAYING = 1,
        STATE_FINISHED = 2, // final
    };

    int mState = STATE_STOPPED;
    int mId;
    FlashEventListener* mListener; // not owned; nothing is reported without a player
    int mPauseCount = 0;
    bool mPausedForInactivity = false; // holds one pause while the application is inactive
    bool mNeedsRender = true;
    bool mPauseWhenInactive = true;
    Image* mBackgroundImage = nullptr; // not owned
    Rect mBackgroundRect; // part of the background image; all of it without a width or height
    Color mBackgroundColor{0, 0, 0, 0}; // filled under the movie when not fully transparent

    FlashWidget(int id, FlashEventListener* listener);

    // Whether the movie started; never without a player.
    bool PlayMovie(const std::string& fileName);
    void PauseMovie();
    void ResumeMovie();
    virtual void DrawBackground(Graphics& g);

    void Update() override;
    void Draw(Graphics& g) override;
    void SystemColorsChanged() override;
};

} // namespace Vorn

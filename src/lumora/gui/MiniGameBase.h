#pragma once

#include <memory>

namespace Vorn {
class Graphics;
}

namespace vantr::lumora {

class Input;
class MiniGameSettingsBase;

// The contract between the mini-game host screen and every mini-game: the
// host starts the game with its settings, forwards drawing and the four
// mouse-button events, and steps it once per frame. The base counts the play
// time that was not paused and keeps the cursor the game asks for in the
// current frame.
class MiniGameBase
{
public:
    MiniGameBase();
    virtual ~MiniGameBase();
    MiniGameBase(const MiniGameBase&) = delete;
    MiniGameBase& operator=(const MiniGameBase&) = delete;

    // Resets first, then takes the game's own settings from the record.
    virtual void init(std::shared_ptr<MiniGameSettingsBase> settings) = 0;
    virtual void reset() = 0;
    virtual void draw(Vorn::Graphics* g) = 0;
    // The buttons; the cursor position is in `input`.
    virtual void on_select_press() = 0;
    virtual void on_select_release() = 0;
    virtual void on_context_press() = 0;
    virtual void on_context_release() = 0;
    virtual bool is_complete() = 0;
    virtual void on_update(float seconds) = 0;

    // Nothing while paused; else counts the time, forgets the cursor asked
    // for last frame and runs the game's step.
    void update(float seconds);
    // Pauses nest.
    void pause();
    void resume();
    bool is_paused() const;
    float play_time() const;
    // Asked again in every update to keep a cursor other than 0.
    void set_cursor(int cursor);
    int cursor() const;
    // The screen system's keys and cursor position; not owned.
    void set_input(Input* input);
    Input* input() const;

private:
    Input* m_input = nullptr;
    float m_play_time = 0;
    int m_pause_count = 0;
    int m_cursor_request = 0;
};

} // namespace vantr::lumora

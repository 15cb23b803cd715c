/*
 * Steps a mini-game for its host: each update that is not paused adds to the play time, clears the
 * cursor request and then calls the game's own on_update.
 */
#include "lumora/gui/MiniGameBase.h"

namespace vantr::lumora {

MiniGameBase::MiniGameBase() = default;

MiniGameBase::~MiniGameBase() = default;

void MiniGameBase::update(float seconds)
{
    if (is_paused())
        return;
    m_play_time += seconds;
    // Cleared before on_update, so a request lasts until the next unpaused update.
    m_cursor_request = 0;
    on_update(seconds);
}

void MiniGameBase::pause()
{
    ++m_pause_count;
}

void MiniGameBase::resume()
{
    --m_pause_count;
}

bool MiniGameBase::is_paused() const
{
    return m_pause_count > 0;
}

float MiniGameBase::play_time() const
{
    return m_play_time;
}

void MiniGameBase::set_cursor(int cursor)
{
    m_cursor_request = cursor;
}

int MiniGameBase::cursor() const
{
    return m_cursor_request;
}

void MiniGameBase::set_input(Input* input)
{
    m_input = input;
}

Input* MiniGameBase::input() const
{
    return m_input;
}

} // namespace vantr::lumora

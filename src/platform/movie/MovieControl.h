#pragma once

#include "platform/movie/MovieCanvas.h"
#include "platform/movie/MovieRect.h"
#include "platform/movie/MovieUnknown.h"

#include <cstdint>
#include <string>

namespace platform {

class MovieClientSite;
class MovieConnectionPoint;

// A movie control: the object a host embeds, activates in place without a
// window and drives. Every interface of the control's side
// (MovieInterface::OleObject to ConnectionPointContainer) is this object.
class MovieControl : public MovieUnknown
{
public:
    static constexpr int kVerbInPlaceActivate = -5;
    static constexpr int kCloseNoSave = 1;
    static constexpr uint32_t kAspectContent = 1;

    // The embedded object.
    virtual MovieResult SetClientSite(MovieClientSite* site) = 0;
    virtual MovieResult DoVerb(int verb, MovieClientSite* site) = 0;
    virtual MovieResult Close(int save_option) = 0;
    // The movie.
    virtual MovieResult put_WMode(const std::wstring& mode) = 0;
    virtual MovieResult put_Movie(const std::wstring& path) = 0;
    virtual MovieResult Play() = 0;
    virtual MovieResult StopPlay() = 0;
    virtual MovieResult IsPlaying(bool& playing) = 0;
    // In place: where it sits and what shows, in the host's window coordinates.
    virtual MovieResult SetObjectRects(const MovieRect& position, const MovieRect& clip) = 0;
    // The host's input, with the position in the host's window coordinates.
    virtual MovieResult OnWindowMessage(uint32_t message, uintptr_t wparam, intptr_t lparam, intptr_t& result) = 0;
    // Draws into the canvas, the control spread over `bounds` of it.
    virtual MovieResult Draw(uint32_t aspect, int32_t index, const MovieCanvas& canvas, const MovieRect& bounds) = 0;
    // The point where the sink of the interface `events` connects.
    virtual MovieResult FindConnectionPoint(MovieInterface events, MovieConnectionPoint** point) = 0;

protected:
    ~MovieControl() = default;
};

} // namespace platform

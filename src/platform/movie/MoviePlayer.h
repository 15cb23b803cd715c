#pragma once

#include "platform/movie/MovieConnectionPoint.h"
#include "platform/movie/MovieControl.h"
#include "platform/movie/MovieFile.h"
#include "platform/movie/MovieVariant.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class MovieEvents;
class MovieSite;

// The movie control of this platform: plays a movie file's frames in time
// at its frame rate, once, runs the commands of each frame as it is shown
// (the FSCommand event to the connected sink) and asks its site to draw it
// again on every new frame; after the last frame it no longer plays. Time is
// the system clock's (time_get_time), read whenever the host calls. It draws
// no shapes: drawn "Transparent" it leaves the host's picture as it is;
// in any other window mode it fills its place with the movie's background
// colour. It keeps the pointer the host forwards; its cursor is the system's.
class MoviePlayer final : public MovieControl, public MovieConnectionPoint
{
public:
    // A control with no reference yet.
    MoviePlayer();

    MovieResult QueryInterface(MovieInterface id, void** object) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    MovieResult SetClientSite(MovieClientSite* site) override;
    MovieResult DoVerb(int verb, MovieClientSite* site) override;
    MovieResult Close(int save_option) override;
    MovieResult put_WMode(const std::wstring& mode) override;
    MovieResult put_Movie(const std::wstring& path) override;
    MovieResult Play() override;
    MovieResult StopPlay() override;
    MovieResult IsPlaying(bool& playing) override;
    MovieResult SetObjectRects(const MovieRect& position, const MovieRect& clip) override;
    MovieResult OnWindowMessage(uint32_t message, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;
    MovieResult Draw(uint32_t aspect, int32_t index, const MovieCanvas& canvas, const MovieRect& bounds) override;
    MovieResult FindConnectionPoint(MovieInterface events, MovieConnectionPoint** point) override;

    MovieResult Advise(MovieUnknown* sink, uint32_t& cookie) override;
    MovieResult Unadvise(uint32_t cookie) override;

    // The movie loaded last; none before or after a failed load.
    const std::optional<MovieFile>& movie() const { return m_movie; }
    // The frame on show, -1 before the first.
    int frame() const { return m_frame; }
    // The pointer as the host last moved it, relative to the control's
    // place ((-1, -1) outside), and whether its left button is down.
    int pointer_x() const { return m_pointer_x; }
    int pointer_y() const { return m_pointer_y; }
    bool button_down() const { return m_button_down; }

private:
    ~MoviePlayer();

    double frame_ms() const;
    // Shows every frame that is due; the last one's end ends the play.
    void advance();
    void show_frame(int index);
    void fire(int32_t dispatch_id, std::vector<MovieVariant> arguments);
    void leave_site();

    uint32_t m_references = 0;
    MovieClientSite* m_client_site = nullptr;  // referenced
    MovieSite* m_site = nullptr;               // referenced while active in place
    MovieEvents* m_sink = nullptr;             // referenced while connected
    uint32_t m_cookie = 0;
    MovieRect m_position;
    MovieRect m_clip;
    std::wstring m_mode = L"Window";
    std::optional<MovieFile> m_movie;
    bool m_playing = false;
    int m_frame = -1;
    uint32_t m_base_ms = 0;    // clock time the due times count from
    double m_due_ms = 0.0;     // when the next frame is due, after the base
    double m_left_ms = 0.0;    // of the next frame's wait when the play stopped
    int m_pointer_x = -1;
    int m_pointer_y = -1;
    bool m_button_down = false;
};

} // namespace platform

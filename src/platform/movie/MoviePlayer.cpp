/*
 * Plays a movie by the clock without a timer or thread: Play, StopPlay, IsPlaying and Draw each
 * run advance, which shows the frames that have come due. Playing needs a loaded movie, while the
 * site and the sink are optional and are skipped when absent. Loading resets the frame and timing
 * state that advance works on. Showing a frame calls out to the site and the sink, which may call
 * back into the control, so state is updated and references are taken before such calls.
 */
#include "platform/movie/MoviePlayer.h"

#include "platform/files/FileHandle.h"
#include "platform/movie/MovieClientSite.h"
#include "platform/movie/MovieEvents.h"
#include "platform/movie/MovieSite.h"
#include "platform/system/Clock.h"
#include "platform/system/CodePage.h"
#include "platform/system/DebugOutput.h"
#include "platform/window/WindowMessage.h"

#include <algorithm>

namespace platform {

namespace {

constexpr uint32_t kCookie = 1;
constexpr int kReadyStateComplete = 4;
constexpr int kLoadedPercent = 100;
// A rate of 0 in the header is read as one frame a second.
constexpr double kSlowestRate = 1.0;

// An empty file gives an empty string, while one that cannot be opened or is longer than
// MovieFile::kMaxLength gives nothing. The length is tested before each append, so the buffer
// stays within the limit.
std::optional<std::string> read_file(const std::string& path)
{
    FileHandle file;
    if (!file.open(path, open_mode::kIn | open_mode::kBinary))
        return std::nullopt;
    std::string bytes;
    char chunk[64 * 1024];
    std::size_t done = 0;
    while (file.read(chunk, sizeof chunk, done) && done > 0) {
        if (bytes.size() + done > MovieFile::kMaxLength)
            return std::nullopt;
        bytes.append(chunk, done);
    }
    return bytes;
}

// Fills the top byte, so 0x00336699 becomes 0xFF336699.
uint32_t opaque(uint32_t rgb)
{
    return 0xFF000000u | rgb;
}

} // namespace

MoviePlayer::MoviePlayer() = default;

MoviePlayer::~MoviePlayer()
{
    leave_site();
    if (m_client_site != nullptr)
        m_client_site->Release();
    if (m_sink != nullptr)
        m_sink->Release();
}

MovieResult MoviePlayer::QueryInterface(MovieInterface id, void** object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    switch (id) {
    case MovieInterface::Unknown:
    case MovieInterface::OleObject:
    case MovieInterface::ShockwaveFlash:
    case MovieInterface::OleInPlaceObject:
    case MovieInterface::OleInPlaceObjectWindowless:
    case MovieInterface::ViewObject:
    case MovieInterface::ConnectionPointContainer:
        *object = static_cast<MovieControl*>(this);
        break;
    // The pointer leaves as void*, so it must first become the very base the caller will cast it
    // back to; the connection point is a different base from the control.
    case MovieInterface::ConnectionPoint:
        *object = static_cast<MovieConnectionPoint*>(this);
        break;
    default:
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

uint32_t MoviePlayer::AddRef()
{
    return ++m_references;
}

uint32_t MoviePlayer::Release()
{
    const uint32_t left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

MovieResult MoviePlayer::SetClientSite(MovieClientSite* site)
{
    // The new site is referenced before the old one is released, so setting the same site again
    // cannot drop its last reference.
    if (site != nullptr)
        site->AddRef();
    if (m_client_site != nullptr)
        m_client_site->Release();
    m_client_site = site;
    return S_OK;
}

// Activates the control in the given site, or in the client site when none is given. Every check
// comes before leave_site, so a refused activation leaves the present site in use.
MovieResult MoviePlayer::DoVerb(int verb, MovieClientSite* client)
{
    if (verb != kVerbInPlaceActivate)
        return E_NOTIMPL;
    if (client == nullptr)
        client = m_client_site;
    void* found = nullptr;
    if (client == nullptr || client->QueryInterface(MovieInterface::OleInPlaceSiteWindowless, &found) != S_OK)
        return E_FAIL;
    auto* site = static_cast<MovieSite*>(found);
    if (site->CanWindowlessActivate() != S_OK) {
        site->Release();
        return E_FAIL;
    }
    // The reference from QueryInterface passes to m_site. It also keeps the site alive here when
    // the control is activated again in the site it already holds.
    leave_site();
    m_site = site;
    bool no_redraw = false;
    m_site->OnInPlaceActivateEx(no_redraw, 1);
    MovieUnknown* frame = nullptr;
    MovieUnknown* document = nullptr;
    MovieFrameInfo info;
    if (m_site->GetWindowContext(&frame, &document, m_position, m_clip, info) == S_OK) {
        // Only the rectangles are kept; the windows came with references that have to be given
        // back.
        for (MovieUnknown* window : {frame, document})
            if (window != nullptr)
                window->Release();
    }
    return S_OK;
}

// The loaded movie and the connected sink stay; only the play and both sites are given up.
MovieResult MoviePlayer::Close(int)
{
    m_playing = false;
    leave_site();
    SetClientSite(nullptr);
    return S_OK;
}

// m_site is cleared before the site is told, so a call back into the control during the notice
// finds no site and cannot release it twice.
void MoviePlayer::leave_site()
{
    if (m_site == nullptr)
        return;
    MovieSite* site = m_site;
    m_site = nullptr;
    site->OnInPlaceDeactivateEx(true);
    site->Release();
}

MovieResult MoviePlayer::put_WMode(const std::wstring& mode)
{
    m_mode = mode;
    return S_OK;
}

MovieResult MoviePlayer::put_Movie(const std::wstring& path)
{
    // The old movie goes before the new one is read, so after a failed load Play answers E_FAIL.
    // Frame -1 with no wait left makes the first frame due as soon as play starts.
    m_playing = false;
    m_frame = -1;
    m_left_ms = 0.0;
    m_movie.reset();
    const std::string file = wide_to_ansi(path);
    const std::optional<std::string> bytes = read_file(file);
    std::string fault = bytes ? std::string() : "cannot be read";
    if (bytes)
        m_movie = MovieFile::Parse(*bytes, fault);
    if (!m_movie) {
        output_debug_string("Cannot play the movie " + file + ": " + fault + "\n");
        return E_FAIL;
    }
    // Loading is finished within this call, so the sink gets full progress and then the complete
    // state before put_Movie returns.
    fire(MovieEvents::kOnProgress, {MovieVariant{MovieVariant::Type::Number, kLoadedPercent, {}}});
    fire(MovieEvents::kReadyStateChange, {MovieVariant{MovieVariant::Type::Number, kReadyStateComplete, {}}});
    return S_OK;
}

// 25 frames a second give 40 ms; a missing movie or any rate below 1 gives 1000 ms.
double MoviePlayer::frame_ms() const
{
    return 1000.0 / std::max(m_movie ? m_movie->frame_rate : 0.0, kSlowestRate);
}

MovieResult MoviePlayer::Play()
{
    if (!m_movie)
        return E_FAIL;
    // Time restarts from now with the wait left over from the stop. If a frame is due at 40 ms and
    // play stops at 30, 10 ms are left, and the frame shows 10 ms after the next Play. After the
    // last frame, Play ends again at once until a movie is loaded anew.
    if (!m_playing) {
        m_playing = true;
        m_base_ms = time_get_time();
        m_due_ms = m_left_ms;
    }
    advance();
    return S_OK;
}

MovieResult MoviePlayer::StopPlay()
{
    // Frames already due are shown first, so what remains is the wait for a frame still to come.
    advance();
    if (m_playing) {
        m_playing = false;
        m_left_ms = std::max(0.0, m_due_ms - elapsed_ms(m_base_ms, time_get_time()));
    }
    return S_OK;
}

MovieResult MoviePlayer::IsPlaying(bool& playing)
{
    advance();
    playing = m_playing;
    return S_OK;
}

void MoviePlayer::advance()
{
    // The sink may stop the play, or let the control go, while a frame shows.
    AddRef();
    // Late calls catch up frame by frame: at 40 ms a frame, a first call after 100 ms shows frames
    // 0, 1 and 2 and sets the next due time to 120. That time moves on before the frame is shown,
    // so a nested call from the sink does not repeat the frame, and a restart made there keeps its
    // own timing. The conditions are read anew each round for the same reason.
    while (m_playing && m_movie && static_cast<double>(elapsed_ms(m_base_ms, time_get_time())) >= m_due_ms) {
        m_due_ms += frame_ms();
        if (m_frame + 1 >= m_movie->frame_count) {
            m_playing = false;
            m_left_ms = 0.0;
            break;
        }
        show_frame(m_frame + 1);
    }
    Release();
}

void MoviePlayer::show_frame(int index)
{
    m_frame = index;
    if (m_site != nullptr)
        m_site->InvalidateRect(nullptr, false);
    // The list of frames may be shorter than frame_count; a frame beyond it has no commands to
    // run.
    if (static_cast<std::size_t>(index) >= m_movie->frames.size())
        return;
    // A copy: a command may load another movie.
    const std::vector<MovieFile::Command> commands = m_movie->frames[static_cast<std::size_t>(index)];
    for (const MovieFile::Command& command : commands) {
        fire(MovieEvents::kFSCommand, {MovieVariant{MovieVariant::Type::String, 0, ansi_to_wide(command.command)},
                                       MovieVariant{MovieVariant::Type::String, 0, ansi_to_wide(command.arguments)}});
    }
}

void MoviePlayer::fire(int32_t dispatch_id, std::vector<MovieVariant> arguments)
{
    if (m_sink == nullptr)
        return;
    // The sink may disconnect itself during Invoke, which clears m_sink and drops that reference;
    // the local one keeps it alive until the call is over.
    MovieEvents* sink = m_sink;
    sink->AddRef();
    sink->Invoke(dispatch_id, arguments);
    sink->Release();
}

MovieResult MoviePlayer::SetObjectRects(const MovieRect& position, const MovieRect& clip)
{
    m_position = position;
    m_clip = clip;
    return S_OK;
}

MovieResult MoviePlayer::OnWindowMessage(uint32_t message, uintptr_t wparam, intptr_t lparam, intptr_t& result)
{
    result = 0;
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_LBUTTONUP)
        return S_FALSE;
    // Host coordinates become relative to the control: with left 100 and right 150, a pointer at
    // 149 gives 49, and one at 150 is outside and gives -1. The button is taken from wparam on
    // every handled message, inside or not.
    const int x = low_word_signed(lparam) - m_position.left;
    const int y = high_word_signed(lparam) - m_position.top;
    const bool inside = x >= 0 && y >= 0 && x < m_position.right - m_position.left && y < m_position.bottom - m_position.top;
    m_pointer_x = inside ? x : -1;
    m_pointer_y = inside ? y : -1;
    m_button_down = (wparam & MK_LBUTTON) != 0;
    return S_OK;
}

MovieResult MoviePlayer::Draw(uint32_t aspect, int32_t, const MovieCanvas& canvas, const MovieRect& bounds)
{
    if (aspect != kAspectContent || canvas.pixels == nullptr)
        return E_INVALIDARG;
    // Drawing also drives the play. It comes before the tests on m_movie because a command run
    // here may load another movie or fail to.
    advance();
    if (m_mode == L"Transparent" || !m_movie || !m_movie->background)
        return S_OK;
    // The fill covers the overlap of the bounds, the clip and the canvas. When they do not meet
    // across, right falls below left, and the max in the loop turns the row into an empty range.
    const int left = std::max({bounds.left, canvas.clip.left, 0});
    const int top = std::max({bounds.top, canvas.clip.top, 0});
    const int right = std::min({bounds.right, canvas.clip.right, canvas.width});
    const int bottom = std::min({bounds.bottom, canvas.clip.bottom, canvas.height});
    const uint32_t color = opaque(*m_movie->background);
    for (int y = top; y < bottom; ++y)
        std::fill(canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.pitch + left,
                  canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.pitch + std::max(left, right), color);
    return S_OK;
}

MovieResult MoviePlayer::FindConnectionPoint(MovieInterface events, MovieConnectionPoint** point)
{
    if (point == nullptr)
        return E_INVALIDARG;
    *point = nullptr;
    if (events != MovieInterface::ShockwaveFlashEvents)
        return E_NOINTERFACE;
    *point = this;
    // The control is its own connection point, so the caller's reference counts on the control
    // itself.
    AddRef();
    return S_OK;
}

MovieResult MoviePlayer::Advise(MovieUnknown* sink, uint32_t& cookie)
{
    void* events = nullptr;
    // One sink at a time. A present sink is tested before the query, so a refused call takes no
    // reference; on success the query's reference becomes m_sink's.
    if (sink == nullptr || m_sink != nullptr || sink->QueryInterface(MovieInterface::ShockwaveFlashEvents, &events) != S_OK)
        return E_FAIL;
    m_sink = static_cast<MovieEvents*>(events);
    m_cookie = kCookie;
    cookie = m_cookie;
    return S_OK;
}

MovieResult MoviePlayer::Unadvise(uint32_t cookie)
{
    if (m_sink == nullptr || cookie != m_cookie)
        return E_INVALIDARG;
    MovieEvents* sink = m_sink;
    m_sink = nullptr;
    sink->Release();
    return S_OK;
}

} // namespace platform

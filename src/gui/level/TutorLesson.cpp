/*
 * Carries what the lessons share: binding to a tutor, handing over tooltips and recording what was
 * learned. set_tutor must come first, because is_ready, clock, subscribe and the tooltip helpers
 * use the tutor pointer without a null check. After that, teach asks the derived make_tooltips for
 * tooltips and keeps shared pointers to them, which is_showing and hide_tooltips work on later.
 * learn ends the cycle by marking the player's record and making the lesson inactive, after which
 * teach gives nothing.
 */
#include "gui/level/TutorLesson.h"

#include "core/CampaignPlayer.h"
#include "core/SingleSession.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/Skin.h"

#include <algorithm>

namespace vantr::game {

namespace {

const lumora::ConfigValueReadOnly<float> g_teach_time_interval_min("tutor/@teach_time_interval_min", 10.0f);

} // namespace

TutorLesson::TutorLesson(int id) : m_id(id), m_time_to_teach(g_teach_time_interval_min.value())
{
}

TutorLesson::~TutorLesson() = default;

bool TutorLesson::is_ready()
{
    if (!m_tutor->can_teach(m_time_to_teach))
        return false;
    const gui::GameDesktop* desktop = m_tutor->desktop();
    // Without a desktop the tutor's own test is enough.
    return !desktop ||
           (!desktop->ghost_alive() && !desktop->dyn_obj_window_open() && desktop->scene_accepts_clicks());
}

void TutorLesson::set_tutor(gui::Tutor* tutor)
{
    m_tutor = tutor;
    // Without a player nothing could remember the lesson: it stays silent.
    const core::CampaignPlayer* player = tutor->campaign_player();
    m_active = player && !player->lesson_learned(std::size_t(m_id));
    on_attached();
}

void TutorLesson::teach(Tooltips& tooltips)
{
    if (!m_active)
        return;
    // A make_tooltips that calls learn still gets its tooltips shown and counted, since the active
    // test is already past.
    make_tooltips(tooltips);
    if (tooltips.empty())
        return;
    m_shown.insert(m_shown.end(), tooltips.begin(), tooltips.end());
    if (core::CampaignPlayer* player = m_tutor->campaign_player())
        player->count_lesson_shown(std::size_t(m_id));
}

void TutorLesson::learn()
{
    if (core::CampaignPlayer* player = m_tutor->campaign_player())
        player->set_lesson_learned(std::size_t(m_id));
    m_active = false;
}

bool TutorLesson::is_showing() const
{
    return std::any_of(m_shown.begin(), m_shown.end(), [](const auto& tooltip) { return tooltip->is_visible(); });
}

void TutorLesson::hide_tooltips()
{
    // Closing may tell a callback that shows nothing new; the list is taken first.
    const std::vector<std::shared_ptr<gui::TutorTooltip>> shown = std::move(m_shown);
    // From here is_showing is false, even for a callback run by one of the closes below.
    m_shown.clear();
    for (const auto& tooltip : shown)
        tooltip->close();
}

void TutorLesson::hide_and_learn()
{
    hide_tooltips();
    learn();
}

void TutorLesson::subscribe(int action, logic::GamePacketSender::Handler handler)
{
    // The sender is set on the first subscription, so a lesson that never subscribes needs no
    // session.
    if (!m_packets.sender())
        m_packets.set_sender(&m_tutor->session()->packets_sender());
    m_packets.connect(action, std::move(handler));
}

float TutorLesson::clock() const
{
    return m_tutor->clock();
}

std::wstring TutorLesson::skin_text(const std::string& key)
{
    return lumora::skin()->text(key);
}

std::shared_ptr<gui::TutorTooltip> TutorLesson::plain_tooltip(const std::wstring& text) const
{
    const lumora::Control& host = *m_tutor->host_control();
    return gui::make_tutor_tooltip(text, math::Box2<int>::from_position_dimensions(host.position(), host.dimensions()));
}

void TutorLesson::learn_on_close(gui::TutorTooltip& tooltip)
{
    tooltip.set_on_close([this] { learn(); });
}

void TutorLesson::remind_on_close(gui::TutorTooltip& tooltip, float& reminder, float interval)
{
    // The reminder is held by reference and must outlive the callback, so callers pass a field of
    // the lesson. Closed at 40 with an interval of 3, it becomes 43.
    tooltip.set_on_close([this, &reminder, interval] { reminder = clock() + interval; });
}

} // namespace vantr::game

/*
 * Coordinates a set of lines that the player traces, and finishes shortly after the last one is
 * restored. Input, updates and drawing are passed on to the lines, which keep their own progress
 * and come back here for settings, cursor and pictures. init has to run before the settings or the
 * cursor are asked for, since both accessors use the stored settings without a test.
 */
#include "minigames/board_recovery/BoardRecovery.h"

#include "minigames/board_recovery/BoardRecoveryLine.h"
#include "minigames/board_recovery/BoardRecoverySettings.h"
#include "minigames/common/PictureCache.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/SettingValues.h"

#include <algorithm>

namespace vantr::board_recovery {

namespace {

// Registered for the configuration document; the game gives no hints.
const lumora::ConfigValueReadOnly<float> g_time_for_hint("board_recovery/@time_for_hint", 30.0f);

// Restored lines are complete after more than this many seconds.
constexpr float kCompletionDelay = 1.0f;

} // namespace

struct BoardRecovery::Impl
{
    std::shared_ptr<BoardRecoverySettings> settings;
    minigames::PictureCache pictures;
    std::vector<std::shared_ptr<BoardRecoveryLine>> lines;
    // A restored line does not leave its complete state, so once this starts to count it goes on
    // until reset.
    float completion_time = 0;
};

BoardRecovery::BoardRecovery() : m(std::make_unique<Impl>()) {}

BoardRecovery::~BoardRecovery() = default;

void BoardRecovery::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    reset();
    // The cast is unchecked: the caller must hand over a BoardRecoverySettings.
    m->settings = std::static_pointer_cast<BoardRecoverySettings>(std::move(settings));
    for (int i = 0; i < int(m->settings->lines.size()); ++i) {
        // The line gets its description's index, not its place in the list, because it finds its
        // positions and pictures by that number. If the middle one of three pictures is missing,
        // the two lines built keep indices 0 and 2.
        if (VANTR_EXPECT(picture(m->settings->graphics_dir + "/line" + int_to_str(i))))
            m->lines.push_back(std::make_shared<BoardRecoveryLine>(*this, i));
    }
}

void BoardRecovery::reset()
{
    m->lines.clear();
    m->settings.reset();
    m->pictures.clear();
    m->completion_time = 0;
}

const BoardRecoverySettings& BoardRecovery::settings() const
{
    return *m->settings;
}

const std::vector<std::shared_ptr<BoardRecoveryLine>>& BoardRecovery::lines() const
{
    return m->lines;
}

math::Point2<int> BoardRecovery::cursor() const
{
    return m->settings->cursor ? m->settings->cursor() : math::Point2<int>{};
}

float BoardRecovery::completion_time() const
{
    return m->completion_time;
}

std::shared_ptr<Vorn::MemoryImage> BoardRecovery::picture(const std::string& name)
{
    return m->pictures.get(name);
}

bool BoardRecovery::all_lines_complete() const
{
    // True for an empty list, as after reset, so is_complete tests the settings as well.
    return std::all_of(m->lines.begin(), m->lines.end(),
                       [](const auto& line) { return line->state() == BoardRecoveryLine::state_complete; });
}

void BoardRecovery::draw(Vorn::Graphics* graphics)
{
    if (!m->settings)
        return;
    if (const auto background = picture(m->settings->graphics_dir + "/background"))
        graphics->DrawImage(*background, 0, 0);
    for (const auto& line : m->lines)
        line->draw(*graphics);
}

void BoardRecovery::on_select_press()
{
    for (const auto& line : m->lines)
        line->on_lbutton_press();
}

void BoardRecovery::on_select_release()
{
    for (const auto& line : m->lines)
        line->on_lbutton_release();
}

void BoardRecovery::on_context_press() {}

void BoardRecovery::on_context_release() {}

bool BoardRecovery::is_complete()
{
    // The comparison is strict: with steps of 0.25 seconds, four add up to 1.0 and are not enough,
    // and the fifth completes the game.
    return m->settings && all_lines_complete() && m->completion_time > kCompletionDelay;
}

void BoardRecovery::on_update(float seconds)
{
    ProfileScope scope("BoardRecovery::on_update()");
    // Lines are updated before the test below, so the step that restores the last one already
    // counts towards the delay.
    for (const auto& line : m->lines)
        line->update(seconds);
    if (all_lines_complete())
        m->completion_time += seconds;
}

} // namespace vantr::board_recovery

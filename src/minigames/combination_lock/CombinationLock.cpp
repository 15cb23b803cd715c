/*
 * Checks a row of rollers against a target text and plays an animation when they match. init()
 * stores the settings and then builds one roller per position, since each roller reads its
 * settings, pictures and characters back from the lock while it is constructed. After that,
 * presses start turns, on_update() advances them, and check() compares the resting characters with
 * the target. Once solved is set, presses and checks do nothing until the next reset().
 */
#include "minigames/combination_lock/CombinationLock.h"

#include "minigames/combination_lock/CombinationLockRoller.h"
#include "minigames/combination_lock/CombinationLockSettings.h"
#include "minigames/common/PictureCache.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"
#include "lumora/SettingValues.h"
#include "lumora/gui/AnimationSpot.h"
#include "lumora/gui/Skin.h"

namespace vantr::combination_lock {

struct CombinationLock::Impl
{
    // Null before init() and after reset(); draw() and check() test for that, settings() does not.
    std::shared_ptr<CombinationLockSettings> settings;
    minigames::PictureCache pictures;
    // The order matters: roller i is compared with character i of the target.
    std::vector<std::shared_ptr<CombinationLockRoller>> rollers;
    bool solved = false;
    // The opening animation and the picture it plays (the cache may be emptied).
    lumora::AnimationSpot completion;
    std::shared_ptr<Vorn::MemoryImage> completion_picture;
    // Set once the finished animation has been moved to its end time, so on_update() does that a
    // single time per solution.
    bool completion_held = false;

    math::Point2<int> cursor() const
    {
        // Calling an empty std::function would throw, so without a cursor source the position is
        // (0, 0).
        return settings && settings->cursor ? settings->cursor() : math::Point2<int>{};
    }
};

CombinationLock::CombinationLock() : m(std::make_unique<Impl>()) {}

CombinationLock::~CombinationLock() = default;

void CombinationLock::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    // This has to come before the assignment below, because reset() drops the settings.
    reset();
    // The cast is unchecked: the caller must pass a CombinationLockSettings, and not null, as it
    // is dereferenced right after.
    m->settings = std::static_pointer_cast<CombinationLockSettings>(std::move(settings));
    m->rollers.clear();
    for (int i = 0; i < int(m->settings->roller_positions.size()); ++i)
        m->rollers.push_back(std::make_shared<CombinationLockRoller>(*this, i));
    const auto& animation = m->settings->complete_animation;
    m->completion_picture = picture(animation.image_path);
    m->completion.set_image(m->completion_picture.get());
    m->completion.set_play_time(animation.play_time);
    m->completion.set_loop(false);
    m->completion.set_position(animation.position);
    m->completion.set_hide_when_stopped(false);
    m->completion_held = false;
}

void CombinationLock::reset()
{
    m->settings.reset();
    m->pictures.clear();
    m->solved = false;
}

void CombinationLock::draw(Vorn::Graphics* graphics)
{
    if (!m->settings)
        return;
    if (const auto background = picture(m->settings->background))
        graphics->DrawImage(*background, 0, 0);
    for (const auto& roller : m->rollers)
        roller->draw(*graphics);
    m->completion.draw(graphics);
}

void CombinationLock::on_select_press()
{
    if (m->solved)
        return;
    const math::Point2<int> c = m->cursor();
    for (const auto& roller : m->rollers) {
        if (roller->contains(c)) {
            roller->turn();
            // The press is used up even when that roller is already turning and ignores it, so an
            // overlapped roller behind it does not turn.
            return;
        }
    }
}

void CombinationLock::on_select_release() {}

void CombinationLock::on_context_press() {}

void CombinationLock::on_context_release() {}

bool CombinationLock::is_complete()
{
    return m->solved && !m->completion.is_playing();
}

void CombinationLock::on_update(float seconds)
{
    ProfileScope scope("CombinationLock::on_update()");
    for (const auto& roller : m->rollers)
        roller->update(seconds);
    m->completion.update(seconds);
    // A run that ended rewinds the spot; the open door stays on screen.
    if (m->solved && !m->completion_held && !m->completion.is_playing()) {
        m->completion.set_time(m->completion.play_time());
        m->completion_held = true;
    }
}

void CombinationLock::check()
{
    // The settings are tested before combination_correct(), which dereferences them.
    if (m->solved || !m->settings || !combination_correct())
        return;
    m->solved = true;
    m->completion.play();
}

bool CombinationLock::combination_correct() const
{
    const std::wstring str_dst = lumora::skin() ? lumora::skin()->text(m->settings->lang_xml_path) : std::wstring();
    VANTR_EXPECT(!str_dst.empty());
    // Roller i must show character i: a roller with the characters "ABCD" resting at index 2 shows
    // C, so the target needs a C at that place.
    for (std::size_t i = 0; i < m->rollers.size(); ++i) {
        const CombinationLockRoller& roller = *m->rollers[i];
        // During a turn char_index() still names the outgoing character, so a moving roller counts
        // as wrong.
        if (!roller.is_still())
            return false;
        const std::wstring roller_chars_ = roller_chars(int(i));
        const int char_index = roller.char_index();
        // A roller without characters reports −1, which must be caught before the cast to an
        // unsigned type.
        if (char_index < 0 || std::size_t(char_index) >= roller_chars_.size()) {
            expect_failed("(UInt)char_index < roller_chars_.size()");
            return false;
        }
        // A target shorter than the row fails at the first roller past its end.
        if (i >= str_dst.size() || roller_chars_[std::size_t(char_index)] != str_dst[i])
            return false;
    }
    return true;
}

bool CombinationLock::solved() const
{
    return m->solved;
}

const CombinationLockSettings& CombinationLock::settings() const
{
    return *m->settings;
}

const std::vector<std::shared_ptr<CombinationLockRoller>>& CombinationLock::rollers() const
{
    return m->rollers;
}

std::shared_ptr<Vorn::MemoryImage> CombinationLock::picture(const std::string& path)
{
    return m->pictures.get(path);
}

std::wstring CombinationLock::roller_chars(int index) const
{
    if (!m->settings || !lumora::skin())
        return {};
    // With the text key "lock" and index 2 this looks up "lock/rollers/roller2".
    return lumora::skin()->text(m->settings->lang_xml_path + "/rollers/roller" + int_to_str(index));
}

} // namespace vantr::combination_lock

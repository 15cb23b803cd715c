/*
 * Runs a walking game in which a hero must reach a finish point while enemies patrol and watch.
 * init() stores the settings, sets up the obstacles and enemy paths and builds the persons, which
 * then get the update, draw and input calls. In edit mode the editor gets them as well, and going
 * back to play builds the persons anew from its paths. The hero is kept first in the list, which
 * hero() and, through it, the finish and sight tests rely on. Much of the rest hands calls on to
 * the editor.
 */
#include "minigames/walk/Walk.h"

#include "minigames/common/PictureCache.h"
#include "minigames/walk/WalkCollisions.h"
#include "minigames/walk/WalkEditor.h"
#include "minigames/walk/WalkEnemy.h"
#include "minigames/walk/WalkHero.h"
#include "minigames/walk/WalkSettings.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/SafeWrite.h"
#include "lumora/gui/AnimationSpot.h"
#include "lumora/gui/Input.h"
#include "lumora/gui/Skin.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <ostream>

namespace vantr::walk {

namespace {

const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);
const lumora::ConfigValueReadOnly<bool> g_draw_hero_vision("debug/@walk__draw_hero_vision", false);
// Registered for the configuration document; the game gives no hints.
const lumora::ConfigValueReadOnly<float> g_time_for_hint("walk/@time_for_hint", 30.0f);

// Set once any walk game's hero was seen, for the rest of the run.
bool g_was_seen = false;

// "-", the whole part, "." and eight digits of the fraction, all truncated.
std::string hero_number(float value)
{
    // The sign is taken from the value itself, so -0.25 gives -0.25000000 although its whole part
    // is 0.
    double magnitude = std::fabs(double(value));
    const long long whole = static_cast<long long>(magnitude);
    const long long fraction = static_cast<long long>((magnitude - double(whole)) * 100000000.0);
    char text[64];
    std::snprintf(text, sizeof text, "%s%lld.%08lld", value < 0 ? "-" : "", whole, fraction);
    return text;
}

void report_save_failure(const std::exception& error)
{
    LogChannel::unnamed_error().entry() << error.what() << std::endl;
}

Vorn::Font* debug_font()
{
    return lumora::skin() ? lumora::skin()->find_font("DebugFont") : nullptr;
}

} // namespace

struct Walk::Impl
{
    explicit Impl(Walk& walk) : owner(walk), editor(walk) {}

    Walk& owner;
    mutable minigames::PictureCache images;
    std::shared_ptr<WalkSettings> settings;
    WalkCollisions collisions;
    std::vector<std::shared_ptr<WalkPerson>> persons;
    int mode = Walk::play;
    WalkEditor editor;
    lumora::AnimationSpot finish;
};

Walk::Walk() : m(std::make_unique<Impl>(*this)) {}

// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
Walk::~Walk() = default;

void Walk::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    reset();
    // The cast is unchecked, so the settings must really be a WalkSettings. They are stored first
    // because file_path() and cursor_position() read them, and the enemies are loaded before the
    // persons are built from their paths.
    m->settings = std::static_pointer_cast<WalkSettings>(std::move(settings));
    m->collisions.init(*this);
    m->editor.load_enemies();
    rebuild_persons();
    const auto finish = this->image(m->settings->graphics_dir + "/finish");
    const Vorn::MemoryImage* image = finish.get();
    if (!VANTR_EXPECT(image))
        return;
    m->finish.set_image(finish.get());
    const math::Dimensions2<int> frame = m->finish.dimensions();
    const math::Point2<float> at = m->settings->hero_finish_position;
    // Centres the frame on the finish: at x 100 a frame 33 wide starts at 83.5, cut to 83.
    m->finish.set_position({int(at.x - float(frame.width) / 2), int(at.y - float(frame.height) / 2)});
    m->finish.set_play_time(m->settings->finish_animation_play_time);
    m->finish.set_loop(true);
    m->finish.play();
}

void Walk::reset()
{
    // Empty settings make draw() return at once; the mode, editor and collisions keep their state.
    m->settings.reset();
    m->persons.clear();
}

void Walk::rebuild_persons()
{
    m->persons.clear();
    // The hero goes in first because hero() looks only at index 0. Each person learns of the game
    // once the list is full.
    m->persons.push_back(std::make_shared<WalkHero>());
    for (const auto& path : m->editor.paths())
        m->persons.push_back(std::make_shared<WalkEnemy>(*path));
    for (const auto& person : m->persons)
        person->set_game(*this);
}

void Walk::on_update(float seconds)
{
    ProfileScope scope("Walk::on_update()");
    for (const auto& person : m->persons)
        person->update(seconds);
    if (m->mode == edit)
        m->editor.update();
    m->finish.update(seconds);
}

void Walk::draw(Vorn::Graphics* graphics)
{
    if (!m->settings)
        return;
    Vorn::Graphics& g = *graphics;
    if (const auto background = image(m->settings->graphics_dir + "/background"))
        g.DrawImage(*background, 0, 0);
    m->collisions.draw(g);
    // The enemies' vision is drawn whatever the debug switch says, the hero's only when it is on.
    for (const auto& person : m->persons)
        if (!dynamic_cast<const WalkHero*>(person.get()) || g_draw_hero_vision.value())
            person->vision().draw(g);
    m->finish.draw(&g);
    if (g_cheating.value()) {
        ProfileScope scope("draw enemies_marking");
        m->editor.draw_paths(g);
    }
    if (g_cheating.value())
        draw_developer_texts(g);
    if (m->mode == edit)
        m->editor.draw(g);
    // Drawn late so that the persons cover the map, the paths and the editor's marks.
    for (const auto& person : m->persons)
        person->draw(g);
    if (g_cheating.value()) {
        const bool seen = hero_seen();
        // Once true it stays true, and it is kept up to date only while cheating is on, even
        // without a font.
        g_was_seen = g_was_seen || seen;
        if (Vorn::Font* font = debug_font()) {
            g.SetFont(font);
            g.SetColor(Vorn::Color(255, 0, 0));
            g.DrawString(g_was_seen ? L"was_seen = true" : L"was_seen = false", 200, 50);
            if (seen)
                g.DrawString(L"see_now", 200, 100);
        }
    }
}

void Walk::draw_developer_texts(Vorn::Graphics& graphics)
{
    if (!VANTR_EXPECT(0 <= m->mode && m->mode < 2))
        return;
    if (Vorn::Font* font = debug_font()) {
        graphics.SetFont(font);
        graphics.SetColor(Vorn::Color(255, 255, 255));
        graphics.DrawString(m->mode == play ? L"play" : L"edit", 50, 50);
    }
}

void Walk::on_select_press()
{
    // Persons get the press in edit mode too, ahead of the editor. The other three input handlers
    // keep the same order.
    for (const auto& person : m->persons)
        person->on_select_press();
    if (m->mode == edit)
        m->editor.on_select_press();
}

void Walk::on_select_release()
{
    for (const auto& person : m->persons)
        person->on_select_release();
    if (m->mode == edit)
        m->editor.on_select_release();
}

void Walk::on_context_press()
{
    for (const auto& person : m->persons)
        person->on_context_press();
    if (m->mode == edit)
        m->editor.on_context_press();
}

void Walk::on_context_release()
{
    for (const auto& person : m->persons)
        person->on_context_release();
    if (m->mode == edit)
        m->editor.on_context_release();
}

bool Walk::is_complete()
{
    const WalkHero* h = hero();
    if (!h) {
        expect_failed("m->hero()");
        // Without a hero the game counts as complete.
        return true;
    }
    const float radius = m->settings->hero_finish_radius;
    // Comparing squares spares a root, and the rim counts: radius 5 and an offset of (3, 4) give
    // 25 <= 25.
    return math::length_sq(h->position() - m->settings->hero_finish_position) <= radius * radius;
}

int Walk::mode() const
{
    return m->mode;
}

void Walk::set_mode(int mode)
{
    m->mode = mode;
    // Fresh persons start the hero anew and take in edited paths; this also happens when the mode
    // was play already.
    if (mode == play)
        rebuild_persons();
}

void Walk::toggle_editor_mode()
{
    // Subtracting from 1 swaps 0 and 1, so the editor's mode has to stay within these two.
    m->editor.set_mode(1 - m->editor.mode());
}

void Walk::save_obstacles()
{
    try {
        m->collisions.save();
    } catch (const std::exception& error) {
        report_save_failure(error);
    }
}

void Walk::save_enemies_and_hero()
{
    try {
        m->editor.save_enemies();
    } catch (const std::exception& error) {
        // The hero is still written when the enemies could not be.
        report_save_failure(error);
    }
    const WalkHero* h = hero();
    if (!h)
        return;
    const std::string text = "Hero\nposition = \"" + hero_number(h->position().x) + ";" +
                              hero_number(h->position().y) + "\" angle = \"" + hero_number(h->angle()) + "\"\n";
    if (!lumora::write_file_safely("hero.txt", text))
        LogChannel::unnamed_error().entry() << "'hero.txt' cannot be written" << std::endl;
}

int Walk::editor_mode() const
{
    return m->editor.mode();
}

bool Walk::opaque() const
{
    return m->editor.opaque();
}

void Walk::set_opaque(bool opaque)
{
    m->editor.set_opaque(opaque);
}

Walk::PointId Walk::path_point_id() const
{
    // The pointer does not keep the path alive, and is null when none is selected.
    return {m->editor.selected_path().get(), m->editor.path_point_id().point_index};
}

std::vector<Walk::Turn> Walk::point_rotations() const
{
    std::vector<Turn> turns;
    const auto path = m->editor.selected_path();
    const int index = m->editor.path_point_id().point_index;
    // The sign is tested before the cast, since -1 would become a huge size_t. No path or a bad
    // index gives an empty list.
    if (path && index >= 0 && std::size_t(index) < path->points.size())
        for (const auto& rotation : path->points[std::size_t(index)].rotations)
            turns.emplace_back(rotation.dangle, rotation.dtime);
    return turns;
}

bool Walk::path_circular() const
{
    const auto path = m->editor.selected_path();
    return path && path->circular;
}

void Walk::set_point_rotations(const std::vector<Turn>& turns)
{
    std::vector<WalkEnemyPath::Rotation> rotations;
    for (const auto& [dangle, dtime] : turns)
        rotations.push_back({dangle, dtime});
    m->editor.set_point_rotations(rotations);
}

void Walk::set_path_circular(bool circular)
{
    m->editor.set_path_circular(circular);
}

WalkHero* Walk::hero() const
{
    // Before init() and after reset() the list is empty, so callers must be ready for null.
    auto* found = m->persons.empty() ? nullptr : dynamic_cast<WalkHero*>(m->persons[0].get());
    if (!found)
        expect_failed("!persons.empty() && dynamic_cast<WalkHero*>(persons[0].get())");
    return found;
}

const std::vector<std::shared_ptr<WalkPerson>>& Walk::persons() const
{
    return m->persons;
}

const WalkSettings& Walk::settings() const
{
    // Needs init() to have run: the pointer is followed unchecked.
    return *m->settings;
}

WalkCollisions& Walk::collisions() const
{
    // Even a const Walk hands out a changeable object, since const does not reach through
    // unique_ptr.
    return m->collisions;
}

WalkEditor& Walk::editor() const
{
    return m->editor;
}

std::shared_ptr<Vorn::MemoryImage> Walk::image(const std::string& name) const
{
    return m->images.get(name);
}

std::string Walk::file_path(const std::string& name) const
{
    return m->settings ? m->settings->graphics_dir + "/" + name : name;
}

math::Point2<int> Walk::cursor_position() const
{
    return m->settings && m->settings->cursor ? m->settings->cursor() : math::Point2<int>{};
}

bool Walk::key_down(int virtual_key) const
{
    return input() && input()->is_key_down(virtual_key);
}

bool Walk::hero_seen() const
{
    const WalkHero* h = hero();
    if (!h)
        return false;
    // The hero has a vision too, so only enemies are asked; the first that sees the hero is
    // enough.
    for (const auto& person : m->persons)
        if (dynamic_cast<const WalkEnemy*>(person.get()) && person->vision().sees(h->position()))
            return true;
    return false;
}

} // namespace vantr::walk

/*
 * Runs an enemy's patrol as a chain of actions. Each update moves the person first, then starts
 * the next action if the current one has finished, and lets the hero interrupt last. next_action
 * turns the path into turns and walks, while face_hero swaps in short rotations and keeps the
 * interrupted step in m_action_prev. m_action_from_path tells the two kinds apart, so that a
 * rotation toward the hero is not saved as a patrol step.
 */
#include "minigames/walk/WalkEnemy.h"

#include "minigames/walk/PersonActionMove.h"
#include "minigames/walk/PersonActionRotation.h"
#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkHero.h"

#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"

#include <cmath>

namespace vantr::walk {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

} // namespace

WalkEnemy::WalkEnemy(const WalkEnemyPath& path) : m_path(path)
{
    // An empty path leaves m_point_index at -1, and next_action then returns null.
    if (!VANTR_EXPECT(!m_path.points.empty()))
        return;
    const auto& points = m_path.points;
    const float facing = points.size() >= 2 ? angle_of(points[1].pos - points[0].pos) : 0.0f;
    place(points[0].pos, facing);
    m_point_index = 0;
}

WalkEnemy::~WalkEnemy() = default;

// Runs from set_game, after the constructor has placed the enemy; it touches only the speed, so
// the place on the path is kept.
void WalkEnemy::reset()
{
    if (const Walk* walk = game())
        set_speed(walk->settings().enemy_speed);
}

std::shared_ptr<Vorn::MemoryImage> WalkEnemy::image() const
{
    const Walk* walk = game();
    return walk ? walk->image(walk->settings().graphics_dir + "/enemy") : nullptr;
}

void WalkEnemy::update(float seconds)
{
    ProfileScope scope("WalkEnemy::update()");
    WalkPerson::update(seconds);
    if (!m_action || m_action->finished()) {
        if (!m_action_prev) {
            m_action = next_action();
        } else {
            // The step put aside for the hero starts again.
            m_action = m_action_prev;
            m_action_prev.reset();
        }
        if (m_action) {
            m_action->start();
            m_action_from_path = true;
        }
    }
    face_hero();
}

void WalkEnemy::face_hero()
{
    const Walk* walk = game();
    const WalkHero* hero = walk ? walk->hero() : nullptr;
    if (!hero)
        return;
    const float radius = walk->settings().enemy_turn_to_hero_radius;
    if (!(math::length_sq(hero->position() - position()) < radius * radius))
        return;
    if (m_action_from_path) {
        // The saved step is cleared before the flag is set again, so the slot must be empty here.
        VANTR_EXPECT(!m_action_prev);
        m_action_prev = m_action;
    }
    m_action_from_path = false;
    float delta = angle_of(hero->position() - position()) - angle();
    // angle_of gives at most π and angle() lies in [0, 2π), so one correction is enough. Facing
    // 6.0 with the hero at 0.1 gives -5.9, which becomes a turn of about 0.38.
    if (delta > kPi)
        delta -= kTwoPi;
    else if (delta < -kPi)
        delta += kTwoPi;
    const float dtime = std::fabs(delta) / walk->settings().enemy_turn_to_hero_speed;
    if (dtime != 0) {
        m_action = std::make_shared<PersonActionRotation>(*this, WalkEnemyPath::Rotation{delta, dtime});
        m_action->start();
    }
}

// Each call uses up a step. m_point_index moves on when the walk is created, not on arrival, so
// during a walk it already names the point ahead, and a rotation index of -1 makes that point's
// first turn come next.
std::shared_ptr<PersonAction> WalkEnemy::next_action()
{
    const auto& points = m_path.points;
    const int i = m_point_index;
    if (i >= 0 && std::size_t(i) < points.size() &&
        std::size_t(m_rotation_index + 1) < points[std::size_t(i)].rotations.size()) {
        ++m_rotation_index;
        return std::make_shared<PersonActionRotation>(*this,
                                                      points[std::size_t(i)].rotations[std::size_t(m_rotation_index)]);
    }
    if (points.size() > 1) {
        m_point_index = next_point_index(i);
        m_rotation_index = -1;
        return std::make_shared<PersonActionMove>(*this, points[std::size_t(m_point_index)].pos);
    }
    return nullptr;
}

// Can flip m_direction, so calling it is not a mere query. An open path of three points gives 0,
// 1, 2, 1, 0; a circular one gives 0, 1, 2, 0 and keeps direction 1.
int WalkEnemy::next_point_index(int index)
{
    const int count = int(m_path.points.size());
    if (count < 2)
        return index;
    int j = index + m_direction;
    if (!m_path.circular) {
        if (j == count) {
            j = count - 2;
            m_direction = -1;
        } else if (j == -1) {
            j = 1;
            m_direction = 1;
        }
    } else if (j == count) {
        j = 0;
    }
    return j;
}

} // namespace vantr::walk

/*
 * Runs the gears puzzle: it builds axes and gears from the settings, decides where a dropped gear
 * may go, and tells when the start axis is joined to the finish. init resets, stores the settings
 * and calls create; from then on an update moves the gears before turning the start gear, and draw
 * paints the layers. The gears list owns the gears, while an axis holds just a weak link to the
 * one on it. Meshing is not stored: neighbours and chains are worked out on request from axis
 * positions and gear types. Axes are named by index, and edit mode may renumber them.
 */
#include "minigames/gears/Gears.h"

#include "minigames/gears/Gear.h"
#include "minigames/gears/GearsSettings.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "logic/AcceleratedMover.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "vantr/ProfileScope.h"
#include "vantr/Throw.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/SafeWrite.h"
#include "lumora/Sounds.h"
#include "lumora/gui/Skin.h"

#include <algorithm>
#include <sstream>

namespace vantr::gears {

namespace {

using PointF = math::Point2<float>;

const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);

// Links a place on the field to the gear holding it. The link is weak, so dropping a gear from the
// gears list cannot leave a dangling pointer here.
struct Axis
{
    PointF position;
    std::weak_ptr<Gear> gear;  // empty while the axis is free
};

// Gives null when there is no skin; the callers decide whether a missing picture matters.
std::shared_ptr<Vorn::MemoryImage> load(const std::string& name, bool no_cache)
{
    lumora::Skin* skin = lumora::skin();
    return skin ? skin->image_by_path(name, no_cache) : nullptr;
}

} // namespace

struct Gears::Impl
{
    explicit Impl(Gears& o) : owner(o) {}
    ~Impl()
    {
        // A negative handle means no sound was started; zero counts as a real one.
        if (rotation_sound >= 0)
            lumora::stop_sound(rotation_sound);
    }

    // Passed to each new gear, which keeps a reference to its game.
    Gears& owner;
    int mode = kPlay;
    bool show_outlines = false;
    // Shared with whoever called init, and edit mode writes the finish axis back into it.
    std::shared_ptr<GearsSettings> settings;
    std::vector<std::shared_ptr<Gear>> gears;
    std::vector<Axis> axes;
    std::shared_ptr<Vorn::MemoryImage> axis_image;
    std::shared_ptr<Vorn::MemoryImage> axis_busy_image;
    // The live index of the start axis. Edit mode renumbers axes and updates this copy, not the
    // one in the settings, so read it from here.
    int start_point = 0;
    float start_speed = 0;
    int rotation_sound = -1;
    std::shared_ptr<Vorn::MemoryImage> border;
    // The cover slides once from its start to its end, then is gone.
    std::shared_ptr<Vorn::MemoryImage> cover_image;
    game::logic::AcceleratedMover cover_mover;

    // The index is not checked, so it must lie within the axes.
    std::shared_ptr<Gear> gear_on(int axis) const { return axes[static_cast<std::size_t>(axis)].gear.lock(); }
    bool free_axis(int axis) const { return !gear_on(axis); }
    std::vector<int> neighbours_of_axis(int axis, bool attached_only) const;
    bool connected(int a, int b, bool attached_only) const;
    std::shared_ptr<Gear> add_gear(int type);
    void lay_out_spares();
    void start_cover();
};

// Lists the axes whose gears mesh with the gear on this one, in index order; a free axis has none.
// With attached_only, both gears must have finished sliding into place.
std::vector<int> Gears::Impl::neighbours_of_axis(int a, bool attached_only) const
{
    std::vector<int> result;
    const auto here = gear_on(a);
    if (!here)
        return result;
    for (int j = 0; j < static_cast<int>(axes.size()); ++j)
    {
        const auto there = gear_on(j);
        if (j == a || !there)
            continue;
        if (attached_only && !(here->is_attached() && there->is_attached()))
            continue;
        if (settings->mesh(here->type(), axes[static_cast<std::size_t>(a)].position, there->type(),
                           axes[static_cast<std::size_t>(j)].position))
            result.push_back(j);
    }
    return result;
}

// Searches outwards from one axis along meshing gears, with a stack of axes still to look at. An
// axis is marked when it is pushed, so it is pushed once and the search ends even if gears form a
// ring. For a chain 0-2-5, asking for 0 and 5 pops 0, pushes 2, pops 2 and finds 5. An axis counts
// as connected to itself even when it is free.
bool Gears::Impl::connected(int a, int b, bool attached_only) const
{
    if (a == b)
        return true;
    std::vector<bool> visited(axes.size());
    std::vector<int> pending{a};
    visited[static_cast<std::size_t>(a)] = true;
    while (!pending.empty())
    {
        const int axis = pending.back();
        pending.pop_back();
        for (const int next : neighbours_of_axis(axis, attached_only))
        {
            if (next == b)
                return true;
            if (!visited[static_cast<std::size_t>(next)])
            {
                visited[static_cast<std::size_t>(next)] = true;
                pending.push_back(next);
            }
        }
    }
    return false;
}

std::shared_ptr<Gear> Gears::Impl::add_gear(int type)
{
    gears.push_back(std::make_shared<Gear>(owner, type));
    return gears.back();
}

// Stacks the spare gears in one column down the middle of the field, largest first. With a field
// from 0 to 600, five spares, a largest radius of 50 and a smallest of 30, the step is (600 - 50 -
// 30) / 4 = 130, and the centres fall at 50, 180, 310, 440 and 570. Only the centres are evenly
// spaced, so large gears may overlap.
void Gears::Impl::lay_out_spares()
{
    const GearsSettings& s = *settings;
    std::vector<int> types;
    int total = 0;
    // Types with no spares are left out, so they cannot count as the largest or the smallest.
    for (int t = 0; t < static_cast<int>(s.gear_counts.size()); ++t)
        if (s.gear_counts[static_cast<std::size_t>(t)] != 0)
        {
            types.push_back(t);
            total += s.gear_counts[static_cast<std::size_t>(t)];
        }
    if (types.empty())
        return;
    std::stable_sort(types.begin(), types.end(),
                     [&](int a, int b) { return s.outer_radius(a) < s.outer_radius(b); });
    // The largest gear touches the top of the field and the smallest its
    // bottom, the others evenly between.
    const float largest = s.outer_radius(types.back());
    const float smallest = s.outer_radius(types.front());
    // One spare would give zero steps and a division by zero; it simply stays at the top.
    const int steps = total < 2 ? 1 : total - 1;
    const float height = static_cast<float>(s.game_field.bottom - s.game_field.top);
    const float step = (height - largest - smallest) / static_cast<float>(steps);
    PointF at{static_cast<float>(s.game_field.left + s.game_field.right) * 0.5f,
              static_cast<float>(s.game_field.top) + largest};
    // Smaller gears are added later, so they are drawn over the larger ones and are picked first
    // where they overlap.
    for (auto t = types.rbegin(); t != types.rend(); ++t)
        for (int n = 0; n < s.gear_counts[static_cast<std::size_t>(*t)]; ++n)
        {
            add_gear(*t)->set_position(at);
            at.y += step;
        }
}

// The cover's picture and its settings should be either both there or both absent; a mismatch is
// reported here, and draw needs both before it paints anything.
void Gears::Impl::start_cover()
{
    const GearsCoverParams& params = settings->cover_params;
    cover_image = load(settings->gears_images_dir + "/cover", true);
    if ((cover_image != nullptr) != params.inited)
        expect_failed("!((m_image.get() != NULL) ^ settings().cover_params.inited)");
    // The mover runs from 0 to 1 as a fraction of the way, which draw turns into a position.
    if (params.inited)
        cover_mover.start(0, 1, params.move_params);
}

Gears::Gears() : m_impl(std::make_unique<Impl>(*this)) {}

Gears::~Gears() = default;

void Gears::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    reset();
    // Only GearsSettings will do: any other type casts to null, and create needs the object.
    m_impl->settings = std::dynamic_pointer_cast<GearsSettings>(settings);
    create();
}

void Gears::reset()
{
    m_impl->settings.reset();
    // The axes' links are weak, so they do not keep these gears alive.
    m_impl->gears.clear();
}

// Expects an empty gears list, since it adds to the list without clearing it; init calls reset
// first for that reason. The axes must be filled before the end gears, which are placed by index.
void Gears::create()
{
    Impl& s = *m_impl;
    const GearsSettings& settings = *s.settings;
    s.axes.clear();
    for (const PointF& p : settings.points)
        s.axes.push_back({p, {}});
    s.start_point = settings.start_point;
    s.start_speed = settings.start_speed;
    // The settings have already checked that these axis and type indices exist.
    for (const auto& [axis, type] : {std::pair{settings.start_point, settings.start_gear},
                                     std::pair{settings.finish_point, settings.finish_gear}})
    {
        const auto gear = s.add_gear(type);
        s.axes[static_cast<std::size_t>(axis)].gear = gear;
        gear->place_on_axis(s.axes[static_cast<std::size_t>(axis)].position);
    }
    s.lay_out_spares();
    for (const auto& [image, name] : {std::pair{&s.axis_image, "/axis"}, std::pair{&s.axis_busy_image, "/axis_busy"}})
    {
        *image = load(settings.gears_images_dir + name, false);
        // Unlike the border and the cover, both axis pictures are required, because draw uses them
        // without a null test.
        if (!*image)
            VANTR_THROW_RUNTIME_ERROR("Could not load image: " + settings.gears_images_dir + name);
    }
    s.rotation_sound = lumora::play_sound("data//sound//game//gears//gears_rotation", true);
    s.border = load(settings.game_field_border, true);
    s.start_cover();
}

// Paints from the bottom up: axes, gears on or leaving axes, border, free gears, cover. Gears on
// axes have all their shadows drawn before any body, so no shadow falls across a neighbour. Free
// gears are drawn one at a time, so a later one can cast its shadow on an earlier one.
void Gears::draw(Vorn::Graphics* g)
{
    Impl& s = *m_impl;
    if (g_cheating.value())
        if (Vorn::Font* font = lumora::skin() ? lumora::skin()->find_font("DebugFont") : nullptr)
        {
            g->SetFont(font);
            g->SetColor(Vorn::Color::White);
            g->DrawString(s.mode == kPlay ? L"play" : L"edit", 0, font->Height());
        }
    // An axis that some gear could slide onto where it is shows as busy.
    std::vector<bool> flagged(s.axes.size());
    for (const auto& gear : s.gears)
        if (const int axis = find_attach_axis(*gear); axis >= 0)
            flagged[static_cast<std::size_t>(axis)] = true;
    for (std::size_t i = 0; i < s.axes.size(); ++i)
    {
        Vorn::MemoryImage& image = !s.free_axis(static_cast<int>(i)) || flagged[i] ? *s.axis_busy_image : *s.axis_image;
        const PointF& p = s.axes[i].position;
        g->DrawImageF(image, p.x - static_cast<float>(image.GetWidth()) * 0.5f,
                      p.y - static_cast<float>(image.GetHeight()) * 0.5f);
    }
    for (const auto& gear : s.gears)
        if (!gear->is_free())
            gear->draw_shadow(*g);
    for (const auto& gear : s.gears)
        if (!gear->is_free())
            gear->draw_body(*g);
    if (s.border)
        g->DrawImage(*s.border, 0, 0);
    for (const auto& gear : s.gears)
        if (gear->is_free())
        {
            gear->draw_shadow(*g);
            gear->draw_body(*g);
        }
    if (s.cover_image && s.settings->cover_params.inited && !s.cover_mover.done())
    {
        const GearsCoverParams& c = s.settings->cover_params;
        const float k = s.cover_mover.value();
        // With a start of 0, an end of -800 and a fraction of 0.25, x is 0 + -800 * 0.25 = -200.
        const float x = static_cast<float>(c.pos_src.x) + static_cast<float>(c.pos_dst.x - c.pos_src.x) * k;
        const float y = static_cast<float>(c.pos_src.y) + static_cast<float>(c.pos_dst.y - c.pos_src.y) * k;
        g->DrawImageF(*s.cover_image, x, y);
    }
}

void Gears::on_select_press()
{
    Impl& s = *m_impl;
    if (const auto gear = gear_under_cursor())
        gear->catch_gear();
    if (s.mode != kEdit)
        return;
    // The axes follow the gears a designer places: free ones go.
    int finish = s.settings->finish_point;
    // The index moves on only past an axis that is kept. After a removal the former last axis
    // stands at i and has to be tested too.
    for (int i = 0; i < static_cast<int>(s.axes.size());)
    {
        // The two end axes are kept even when free, since their indices must stay valid.
        if (!s.free_axis(i) || i == s.start_point || i == finish)
        {
            ++i;
            continue;
        }
        // Removal copies the last axis into the gap and shortens the list, so an end that stood
        // last must take the new index. With five axes, a free axis 1 and the finish at 4, axis 4
        // moves to 1 and the finish becomes 1.
        const int last = static_cast<int>(s.axes.size()) - 1;
        s.axes[static_cast<std::size_t>(i)] = s.axes.back();
        s.axes.pop_back();
        if (last == s.start_point)
            s.start_point = i;
        if (last == finish)
            finish = i;
    }
    s.settings->finish_point = finish;
}

void Gears::on_select_release()
{
    Impl& s = *m_impl;
    for (const auto& gear : s.gears)
    {
        if (!gear->is_caught())
            continue;
        // In edit mode a gear dropped where no axis will take it gets a new axis under it. The
        // axis is added before the release so that it is already there when the gear looks for
        // one.
        if (s.mode == kEdit && !can_attach(*gear))
            s.axes.push_back({gear->position(), {}});
        gear->release();
        // Only the first caught gear is released.
        return;
    }
}

bool Gears::is_complete()
{
    // Passing false counts gears still sliding into place, so the game is complete as soon as the
    // last gear is given its axis. After a reset there are no settings and the answer is false.
    return m_impl->settings && connected(m_impl->start_point, m_impl->settings->finish_point, false);
}

void Gears::on_update(float seconds)
{
    ProfileScope scope("Gears::on_update()");
    Impl& s = *m_impl;
    for (const auto& gear : s.gears)
        gear->update(seconds);
    // Only the start gear is turned here; the turn reaches the others through their engaged
    // neighbours. A speed of 2 over half a second turns it by 1 radian.
    if (const auto start = s.gear_on(s.start_point); start && s.start_speed != 0)
        start->turn(s.start_speed * seconds);
    s.cover_mover.update(seconds);
}

void Gears::set_mode(int mode)
{
    m_impl->mode = mode;
}

void Gears::toggle_outlines()
{
    m_impl->show_outlines = !m_impl->show_outlines;
}

// Writes the axes as they now stand, numbered from 0 without gaps, because the settings reader
// stops at the first missing number. The start index is the live one, while the gear types and the
// speed come from the settings.
void Gears::save_points(const std::string& file_name)
{
    const Impl& s = *m_impl;
    const GearsSettings& settings = *s.settings;
    std::ostringstream out;
    out << "<points\n";
    for (std::size_t i = 0; i < s.axes.size(); ++i)
        out << "  point" << i << " = \"" << s.axes[i].position.x << "; " << s.axes[i].position.y << "\"\n";
    out << "/>\n\n<ends>\n";
    out << "  <start point=\"" << s.start_point << "\" gear=\"" << settings.start_gear << "\" speed = \""
        << settings.start_speed << "\"/>\n";
    out << "  <finish point=\"" << settings.finish_point << "\" gear=\"" << settings.finish_gear << "\"/>\n";
    out << "</ends>\n";
    if (!lumora::write_file_safely(file_name, out.str()))
        expect_failed(("could not write " + file_name).c_str());
}

math::Point2<int> Gears::cursor() const
{
    return m_impl->settings->cursor();
}

const GearsSettings& Gears::settings() const
{
    return *m_impl->settings;
}

bool Gears::show_outlines() const
{
    return m_impl->show_outlines;
}

// Both passes run backwards because draw paints later gears over earlier ones, so the topmost gear
// under the cursor wins.
std::shared_ptr<Gear> Gears::gear_under_cursor() const
{
    const math::Point2<int> c = cursor();
    const PointF p{static_cast<float>(c.x), static_cast<float>(c.y)};
    const auto& gears = m_impl->gears;
    // Free gears lie above those on axes.
    for (auto it = gears.rbegin(); it != gears.rend(); ++it)
        if ((*it)->is_free() && (*it)->contains(p))
            return *it;
    for (auto it = gears.rbegin(); it != gears.rend(); ++it)
        if (!(*it)->is_free() && (*it)->contains(p))
            return *it;
    return nullptr;
}

// Takes the axes in index order and returns the first that is free, within reach and leaves room,
// even if a later one is nearer. Gears still sliding into place count as present, so a quick
// second drop cannot overlap them or close a loop with them.
int Gears::find_attach_axis(const Gear& gear) const
{
    const Impl& s = *m_impl;
    const GearsSettings& settings = *s.settings;
    const int t = gear.type();
    const int count = static_cast<int>(s.axes.size());
    // Distances are compared squared, which saves the square roots.
    const float reach = math::sqr(settings.attach_distance);
    for (int r = 0; r < count; ++r)
    {
        // Either the gear or its shadow may be within reach, and a distance of exactly the reach
        // still counts.
        const PointF& p = s.axes[static_cast<std::size_t>(r)].position;
        if (!s.free_axis(r) ||
            std::min(math::length_sq(gear.position() - p), math::length_sq(gear.shadow_position() - p)) > reach)
            continue;
        bool fits = true;
        std::vector<int> meshing;
        for (int j = 0; j < count && fits; ++j)
        {
            if (j == r)
                continue;
            const float d = math::length_sq(p - s.axes[static_cast<std::size_t>(j)].position);
            const auto other = s.gear_on(j);
            // The gear may not cover another axis, even a free one, nor come closer to another
            // gear than the meshing distance. With root radii 40 and 30 and tooth height 8,
            // centres under 78 apart are refused, 78 to 86 mesh, and anything wider fits without
            // meshing.
            fits = d >= math::sqr(settings.outer_radius(t)) &&
                   (!other || d >= math::sqr(settings.meshing_distance(t, other->type())));
            if (other && settings.mesh(t, p, other->type(), s.axes[static_cast<std::size_t>(j)].position))
                meshing.push_back(j);
        }
        // Two gears it would mesh with that are linked already would close
        // a loop, which could never turn.
        for (std::size_t k = 0; k < meshing.size() && fits; ++k)
            for (std::size_t l = k + 1; l < meshing.size() && fits; ++l)
                fits = !s.connected(meshing[k], meshing[l], false);
        if (fits)
            return r;
    }
    return -1;
}

bool Gears::can_attach(const Gear& gear) const
{
    return find_attach_axis(gear) >= 0;
}

// Does nothing when no axis will take the gear.
void Gears::attach(Gear& gear)
{
    Impl& s = *m_impl;
    const int r = find_attach_axis(gear);
    if (r < 0)
        return;
    // The axis is taken before the slide begins, so no other gear can claim it meanwhile.
    s.axes[static_cast<std::size_t>(r)].gear = handle_of(gear);
    gear.start_attach(s.axes[static_cast<std::size_t>(r)].position);
    // The callback may be empty, and calling an empty std::function would throw. It runs as the
    // slide starts, not when it ends.
    if (s.settings->attached)
        s.settings->attached();
}

// Frees the axis at once, so another gear may take it while this one is still sliding off.
void Gears::detach(Gear& gear)
{
    for (Axis& axis : m_impl->axes)
        if (axis.gear.lock().get() == &gear)
            axis.gear.reset();
    gear.start_detach();
}

int Gears::axis_of(const Gear& gear) const
{
    if (!gear.is_on_axis())
        return -1;
    for (std::size_t i = 0; i < m_impl->axes.size(); ++i)
        if (m_impl->axes[i].gear.lock().get() == &gear)
            return static_cast<int>(i);
    return -1;
}

// Considers distance alone, not reach or room, so the result may be an axis that find_attach_axis
// would refuse. Ties go to the lower index, and -1 means that all axes are taken.
int Gears::nearest_free_axis(const Gear& gear) const
{
    int best = -1;
    float best_d = 0;
    for (int i = 0; i < axis_count(); ++i)
    {
        if (!m_impl->free_axis(i))
            continue;
        const float d = math::length_sq(axis_position(i) - gear.position());
        if (best < 0 || d < best_d)
        {
            best = i;
            best_d = d;
        }
    }
    return best;
}

math::Point2<float> Gears::axis_position(int axis) const
{
    return m_impl->axes[static_cast<std::size_t>(axis)].position;
}

// Turns a plain reference into the owning handle that an axis link needs; null if the gear is not
// in this game's list.
std::shared_ptr<Gear> Gears::handle_of(const Gear& gear) const
{
    for (const auto& handle : m_impl->gears)
        if (handle.get() == &gear)
            return handle;
    return nullptr;
}

// Hands out weak links so that callers do not keep gears alive. A gear that holds no axis has no
// neighbours.
std::vector<std::weak_ptr<Gear>> Gears::neighbours(const Gear& gear, bool attached_only) const
{
    std::vector<std::weak_ptr<Gear>> result;
    const int axis = axis_of(gear);
    if (axis < 0)
        return result;
    for (const int j : m_impl->neighbours_of_axis(axis, attached_only))
        result.push_back(m_impl->gear_on(j));
    return result;
}

bool Gears::is_driven(const Gear& gear) const
{
    // The attached test comes first because axis_of gives -1 for a free gear, and connected uses
    // its argument as an index. Passing true leaves out chains that run through a gear still
    // sliding.
    return gear.is_attached() && m_impl->start_speed != 0 && connected(axis_of(gear), m_impl->start_point, true);
}

int Gears::start_axis() const
{
    return m_impl->start_point;
}

int Gears::finish_axis() const
{
    return m_impl->settings->finish_point;
}

const std::vector<std::shared_ptr<Gear>>& Gears::gears() const
{
    return m_impl->gears;
}

int Gears::axis_count() const
{
    return static_cast<int>(m_impl->axes.size());
}

std::shared_ptr<Gear> Gears::gear_on_axis(int axis) const
{
    return m_impl->gear_on(axis);
}

// Both indices must be valid axes; they are not checked.
bool Gears::connected(int a, int b, bool attached_only) const
{
    return m_impl->connected(a, b, attached_only);
}

int Gears::mode() const
{
    return m_impl->mode;
}

} // namespace vantr::gears

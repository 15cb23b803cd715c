/*
 * Reads one game's values from an XML catalogue into plain fields, checks them, and derives gear
 * sizes from the tooth measures. The constructor calls reread, which fills the fields first and
 * then throws if the gear types, spare counts or end indices cannot be used. The distance methods
 * all build on root_radius, which looks up the type without a range check, so callers must pass an
 * index into gear_types. The game uses mesh to find which gears touch, and the outer radius to lay
 * out spares and to keep gears off other axes.
 */
#include "minigames/gears/GearsSettings.h"

#include "vantr/MathHelpers.h"
#include "vantr/Throw.h"
#include "lumora/SettingValues.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::gears {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int kMaxGearsOfAType = 1000;

} // namespace

GearsSettings::GearsSettings(std::string file_path, std::string game_id,
                             std::function<math::Point2<int>()> cursor_source,
                             std::function<void()> attached_notification)
    : path(std::move(file_path)), id(std::move(game_id)), cursor(std::move(cursor_source)),
      attached(std::move(attached_notification))
{
    // Runs after path and id are set, since it reads both. A throw here means that the object is
    // never created.
    reread();
}

// Loads the file afresh and may be called again, so the lists and the cover are cleared before
// they are refilled. Keys are the game's id followed by a path within its entry.
void GearsSettings::reread()
{
    lumora::XmlAttributesReader document;
    if (!document.load(path))
        VANTR_THROW_RUNTIME_ERROR("Coldnot load: " + path);
    const auto text = [&](const std::string& key) { return lumora::setting_str(document, id + key); };
    const auto number = [&](const std::string& key) { return lumora::setting_float(document, id + key); };
    const auto whole = [&](const std::string& key) {
        return static_cast<int>(lumora::setting_uint(document, id + key));
    };
    const auto point = [&](const std::string& key) { return math::point2f_from_str(text(key)); };

    gears_images_dir = text("/@gears_images_dir");
    attach_distance = number("/gear_attach/@distance");
    attach_initial_speed = number("/gear_attach/@initial_speed");
    attach_speed_max = number("/gear_attach/@speed_max");
    attach_acceleration = number("/gear_attach/@acceleration");
    attach_back_acceleration = number("/gear_attach/@back_acceleration");
    shadow_shift_free = point("/gear_shadow_shift/@free");
    shadow_shift_attached = point("/gear_shadow_shift/@attached");
    alpha_min = number("/gears/@alpha_min");
    const math::Point2<int> field_min = lumora::setting_point_truncated(document, id + "/game_field/@min");
    const math::Point2<int> field_max = lumora::setting_point_truncated(document, id + "/game_field/@max");
    game_field = {field_min.x, field_min.y, field_max.x, field_max.y};
    game_field_border = text("/@game_field_border");
    tooth_h = number("/gears/tooth/@h");
    tooth_l0 = number("/gears/tooth/@l0");
    tooth_l1 = number("/gears/tooth/@l1");
    tooth_d = number("/gears/tooth/@d");

    // The two lists run in parallel: a gear type's index gives both its picture and teeth and its
    // number of spares.
    gear_types.clear();
    gear_counts.clear();
    gear_types.reserve(16);
    // Gears are numbered from 0, and the first one lacking a picture, teeth or count ends the
    // list. With gear0, gear1 and gear3 present, only the first two are read.
    for (int n = 0;; ++n)
    {
        const std::string gear = id + "/gears/gear" + int_to_str(n);
        if (!document.exists(gear + "/@image") || !document.exists(gear + "/@n") || !document.exists(gear + "/@num"))
            break;
        gear_types.push_back({document.get(gear + "/@image"), static_cast<int>(document.get_uint(gear + "/@n"))});
        gear_counts.push_back(static_cast<int>(document.get_uint(gear + "/@num")));
    }
    points.clear();
    points.reserve(64);
    // The points follow the same rule: a gap in the numbering ends the list. A point's number is
    // its axis index, which the start and finish refer to.
    for (int n = 0;; ++n)
    {
        const std::string key = id + "/points/@point" + int_to_str(n);
        if (!document.exists(key))
            break;
        points.push_back(math::point2f_from_str(document.get(key)));
    }
    start_point = whole("/ends/start/@point");
    start_gear = whole("/ends/start/@gear");
    start_speed = number("/ends/start/@speed");
    finish_point = whole("/ends/finish/@point");
    finish_gear = whole("/ends/finish/@gear");

    // Starts from an empty cover, so one from an earlier read does not survive. The start position
    // alone decides whether there is a cover; the other values are read only then.
    cover_params = {};
    if (document.exists(id + "/cover/@pos_src"))
    {
        cover_params.inited = true;
        cover_params.pos_src = math::point2i_from_str(text("/cover/@pos_src"));
        cover_params.pos_dst = math::point2i_from_str(text("/cover/@pos_dst"));
        cover_params.move_params = game::logic::read_accelerated_mover_settings(document, id + "/cover/move_params");
    }

    // Radii and gear ratios divide by the teeth and their sizes.
    for (const GearType& type : gear_types)
        if (type.teeth <= 0 || tooth_l0 + tooth_d <= 0)
            VANTR_THROW_RUNTIME_ERROR("Gears game \"" + id + "\" in " + path + ": gear \"" + type.image +
                                      "\" has no teeth of any size");
    // The game makes every spare gear at once.
    for (std::size_t type = 0; type < gear_counts.size(); ++type)
        if (gear_counts[type] < 0 || gear_counts[type] > kMaxGearsOfAType)
            VANTR_THROW_RUNTIME_ERROR("Gears game \"" + id + "\" in " + path + ": gear \"" + gear_types[type].image +
                                      "\" asks for more than " + int_to_str(kMaxGearsOfAType) + " gears");
    // The game puts its two end gears on these axes before anything else.
    const int axes = static_cast<int>(points.size());
    const int types = static_cast<int>(gear_types.size());
    // The indices were read as unsigned and cast to int, so the test covers negative values as
    // well as those past the end. With no points or no gear types every index is outside.
    const auto outside = [](int index, int count) { return index < 0 || index >= count; };
    if (outside(start_point, axes) || outside(finish_point, axes))
        VANTR_THROW_RUNTIME_ERROR("Gears game \"" + id + "\" in " + path +
                                  ": the start or finish axis is not among the " + int_to_str(axes) + " points");
    if (outside(start_gear, types) || outside(finish_gear, types))
        VANTR_THROW_RUNTIME_ERROR("Gears game \"" + id + "\" in " + path +
                                  ": the start or finish gear is not among the " + int_to_str(types) + " gear types");
}

// Treats the teeth as laid along a circle: their number times the room each takes is the
// circumference, and dividing by two pi gives the radius. With 20 teeth, tooth_l0 of 6 and tooth_d
// of 4, that is 20 * 10 / 6.283, about 31.8.
float GearsSettings::root_radius(int type) const
{
    return static_cast<float>(gear_types[static_cast<std::size_t>(type)].teeth) * (tooth_l0 + tooth_d) / kTwoPi;
}

float GearsSettings::outer_radius(int type) const
{
    return root_radius(type) + tooth_h;
}

// The closest that two gears may stand: the teeth of one reach exactly to the root circle of the
// other, so the tooth height counts once.
float GearsSettings::meshing_distance(int a, int b) const
{
    return root_radius(a) + root_radius(b) + tooth_h;
}

// The farthest at which they still meet, tip to tip, so the tooth height counts twice. The two
// distances therefore differ by exactly one tooth height.
float GearsSettings::touching_distance(int a, int b) const
{
    return outer_radius(a) + outer_radius(b);
}

// Both limits are included. Swapping the two gears gives the same answer, which the search for
// chains relies on to follow a link from either end.
bool GearsSettings::mesh(int a, const math::Point2<float>& p, int b, const math::Point2<float>& q) const
{
    const float d = math::length_sq(p - q);
    return math::sqr(meshing_distance(a, b)) <= d && d <= math::sqr(touching_distance(a, b));
}

} // namespace vantr::gears

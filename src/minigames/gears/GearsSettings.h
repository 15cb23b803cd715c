#pragma once

#include "minigames/gears/GearType.h"
#include "minigames/gears/GearsCoverParams.h"

#include "vantr/Box2.h"
#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>
#include <vector>

namespace vantr::gears {

// The gears game's settings. The reader loads the mini-game catalogue itself
// (again on every reread) and takes the game's values under its id; absent
// numbers read as 0. The tooth sizes give every gear type its radii, and two
// gears mesh when their centres lie between the meshing and the touching
// distance.
struct GearsSettings : lumora::MiniGameSettingsBase
{
    GearsSettings(std::string path, std::string id, std::function<math::Point2<int>()> cursor,
                  std::function<void()> attached);

    // Fails with "Coldnot load: " and the path when the file cannot be read,
    // and clearly when an end's axis or gear type does not exist, a gear
    // type has no teeth or more than 1000 spare gears are asked of a type.
    void reread();

    float root_radius(int type) const;
    float outer_radius(int type) const;
    float meshing_distance(int a, int b) const;
    float touching_distance(int a, int b) const;
    // Gears of the two types at the two points mesh.
    bool mesh(int a, const math::Point2<float>& p, int b, const math::Point2<float>& q) const;

    std::string path;
    std::string id;
    std::string gears_images_dir;
    float attach_distance = 0;
    float attach_initial_speed = 0;
    float attach_speed_max = 0;
    float attach_acceleration = 0;
    float attach_back_acceleration = 0;
    math::Point2<float> shadow_shift_free;
    math::Point2<float> shadow_shift_attached;
    float alpha_min = 0;
    math::Box2<int> game_field;
    std::string game_field_border;
    float tooth_h = 0;
    float tooth_l0 = 0;
    float tooth_l1 = 0;
    float tooth_d = 0;
    std::vector<GearType> gear_types;
    std::vector<int> gear_counts;
    std::vector<math::Point2<float>> points;
    int start_point = 0;
    int start_gear = 0;
    float start_speed = 0;
    int finish_point = 0;
    int finish_gear = 0;
    GearsCoverParams cover_params;
    // The cursor in the game's coordinates.
    std::function<math::Point2<int>()> cursor;
    // Called each time a gear is dropped onto an axis; may be empty.
    std::function<void()> attached;
};

} // namespace vantr::gears

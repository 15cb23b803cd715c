#pragma once

#include "logic/KeysHolder.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::game::logic {

// How a presentation is drawn besides its plain image.
enum class OutType
{
    usual = 0,
    cyclic = 1,
    rain = 2,
};

// How a catalogue object looks: its image, title, keys, hit rules, light
// source and special output. `file_name` names it everywhere.
struct PresentationData
{
    struct CyclicOutData
    {
        math::Point2<int> output_size;  // width;height
        float cycle_time = 0;
    };

    struct RainData
    {
        std::string drop_image_path;
        std::string drop_landing_image_path;
        math::Point2<float> speed_interval;
        math::Point2<float> angle_interval;
        float num_per_sec = 0;
        float acceleration = 0;
        float drop_landing_animation_time = 0;
        math::Point2<int> drop_landing_animation_center;
    };

    // A presentation that gives light: a lamp lit by a key item or by hand.
    struct LightSource
    {
        std::string fire_presentation;
        math::Point2<float> fire_point;
        std::string lighting_image;
        std::string turn_on_obj_key;  // empty: no item needed to light it
        bool turn_off_available = false;
    };

    // Image pixels changed by mask painting; right and bottom exclusive.
    struct Box
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    // Reads the presentation element `path`; false, changing nothing, when
    // it has no file name.
    bool load_xml(const lumora::XmlAttributesReader& xml, const std::string& path);

    OutType out_type = OutType::usual;
    CyclicOutData cyclic_out_data;
    RainData rain_data;
    std::string file_name;
    std::string title_key;
    bool takeable = true;
    bool take_by_box = false;
    math::Point2<float> junction_point;
    bool additive = false;
    float tip_progress = 0;  // 1 fills the level's tip charge on a take
    int num_rows = 1;
    float play_time = 0;
    bool animation_looped = true;
    KeysHolder keys;
    std::shared_ptr<LightSource> light_source;
    math::Point2<float> lighting_center;
    Box dirty_box;
};

} // namespace vantr::game::logic

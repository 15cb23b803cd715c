/*
 * Fills a presentation from the attributes of one XML element. The file name decides whether there
 * is anything to load; after it come the plain fields, the optional light source, the keys and the
 * special output. Some absent attributes leave the member's current value, others set a fixed
 * default, so loading into a used object differs from loading into a new one.
 */
#include "logic/PresentationData.h"

#include "logic/NameTable.h"
#include "vantr/LogChannel.h"
#include "vantr/LogEntry.h"
#include "vantr/MathHelpers.h"
#include "lumora/ConfigAttribute.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

namespace {

math::Point2<float> point_of(const std::string& text)
{
    // The text is parsed as whole numbers and only then widened to float.
    const math::Point2<int> point = math::point2i_from_str(text);
    return {float(point.x), float(point.y)};
}

// An unknown output is drawn as a plain image: the data stays usable.
OutType out_type_from_str(const std::string& text)
{
    // Listed in the order of OutType, since the index found is cast straight to the enum: "rain"
    // is at 2.
    static constexpr const char* kNames[] = {"usual", "cyclic", "rain"};
    const int index = name_table_index(kNames, text);
    if (index >= 0)
        return static_cast<OutType>(index);
    LogChannel::start_line(LogChannel::unnamed_error(), "Wrong out_type: ") << text << std::endl;
    return OutType::usual;
}

} // namespace

bool PresentationData::load_xml(const lumora::XmlAttributesReader& xml, const std::string& path)
{
    const auto key = [&path](const char* name) { return path + name; };
    if (!xml.exists(key("/@file_name")))
        return false;
    file_name = xml.get(key("/@file_name"));
    // The current title serves as the fallback; animation_looped, additive and play_time work the
    // same way, while takeable and take_by_box return to fixed defaults.
    title_key = xml.get_or(key("/@title_key"), title_key);
    takeable = xml.get_bool(key("/@takeable"), true);
    take_by_box = xml.get_bool(key("/@take_by_box"), false);
    junction_point = point_of(xml.get(key("/@junction_point")));
    if (xml.exists(key("/@num_rows")))
        num_rows = static_cast<int>(lumora::ConfigAttribute(xml.get(key("/@num_rows"))));
    animation_looped = xml.get_bool(key("/@animation_looped"), animation_looped);
    additive = xml.get_bool(key("/@additive"), additive);
    // The attribute is a yes or no, stored as 1 or 0; without it the earlier progress stays.
    if (xml.exists(key("/@tip_progress")))
        tip_progress = xml.get_bool(key("/@tip_progress"), false) ? 1.0f : 0.0f;
    play_time = xml.get_float(key("/@play_time"), play_time);

    static constexpr const char* kLightKeys[] = {"/light_source/@fire_presentation", "/light_source/@fire_point",
                                                 "/light_source/@lighting_image", "/light_source/@turn_on_obj_key",
                                                 "/light_source/@turn_off_available"};
    // Any one of the five attributes is enough to make a light source. The first one found
    // triggers reading all five, and the break keeps the record from being built again for the
    // next.
    for (const char* light_key : kLightKeys) {
        if (!xml.exists(key(light_key)))
            continue;
        // A new record is filled and then swapped in, so another holder of the old pointer keeps
        // the old values.
        auto light = std::make_shared<LightSource>();
        light->fire_presentation = xml.get(key(kLightKeys[0]));
        light->fire_point = point_of(xml.get(key(kLightKeys[1])));
        light->lighting_image = xml.get(key(kLightKeys[2]));
        light->turn_on_obj_key = xml.get(key(kLightKeys[3]));
        light->turn_off_available = xml.get_bool(key(kLightKeys[4]), false);
        light_source = std::move(light);
        break;
    }
    if (xml.exists(key("/@lighting_center")))
        lighting_center = point_of(xml.get(key("/@lighting_center")));

    // Emptied first, so that keys from an earlier load do not mix with the new ones.
    keys = KeysHolder();
    // Numbering starts at 0 and stops at the first gap: with key0, key1 and key3 present, only the
    // first two are loaded.
    for (int n = 0; xml.exists(path + "/@key" + std::to_string(n)); ++n)
        keys.add(xml.get(path + "/@key" + std::to_string(n)));

    // A missing attribute means usual without a log line; only an unknown word is logged.
    out_type = xml.exists(key("/@out_type")) ? out_type_from_str(xml.get(key("/@out_type"))) : OutType::usual;
    // Only the data of the chosen output is read; the other structure keeps what it held.
    if (out_type == OutType::cyclic) {
        cyclic_out_data.cycle_time = xml.get_float(key("/cyclic_out_data/@cycle_time"), 0);
        cyclic_out_data.output_size = math::point2i_from_str(xml.get(key("/cyclic_out_data/@output_size")));
    } else if (out_type == OutType::rain) {
        const std::string rain = path + "/rain_data/@";
        rain_data.drop_image_path = xml.get(rain + "drop_image_path");
        rain_data.drop_landing_image_path = xml.get(rain + "drop_landing_image_path");
        rain_data.speed_interval = math::point2f_from_str(xml.get(rain + "speed_interval"));
        rain_data.angle_interval = math::point2f_from_str(xml.get(rain + "angle_interval"));
        rain_data.num_per_sec = xml.get_float(rain + "num_per_sec", 0);
        rain_data.acceleration = xml.get_float(rain + "acceleration", 0);
        rain_data.drop_landing_animation_time = xml.get_float(rain + "drop_landing_animation_time", 0);
        rain_data.drop_landing_animation_center =
            math::point2i_from_str(xml.get(rain + "drop_landing_animation_center"));
    }
    return true;
}

} // namespace vantr::game::logic

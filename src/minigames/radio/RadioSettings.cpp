/*
 * Fills the radio game's settings in a single pass over the catalogue. A small reader joins the
 * game's prefix to a key suffix and converts what it finds, and the constructor assigns the
 * results member by member. The alphabet, the message and the indicator's label come from the main
 * skin instead, under a path that is itself a catalogue value, so that path has to be read before
 * them.
 */
#include "minigames/radio/RadioSettings.h"

#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "vantr/TextConversion.h"
#include "lumora/SettingValues.h"
#include "lumora/ValueParsers.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/Skin.h"

namespace vantr::radio {

namespace {

// Keeps references to the document and the prefix, so it must not outlive either; the constructor
// below uses it only as a local.
class Reader
{
public:
    Reader(const lumora::XmlAttributesReader& document, const std::string& prefix)
        : m_document(document), m_prefix(prefix)
    {
    }

    // The suffix brings its own leading slash: "/@graphics_dir" is an attribute of the game's
    // element, "/alphabet/@font_id" one of a child element. The other readers build on this same
    // joining.
    std::string str(const std::string& suffix) const { return lumora::setting_str(m_document, m_prefix + suffix); }
    float number(const std::string& suffix) const { return lumora::setting_float(m_document, m_prefix + suffix); }
    unsigned int count(const std::string& suffix) const
    {
        return lumora::setting_uint(m_document, m_prefix + suffix);
    }
    math::Point2<int> point(const std::string& suffix) const { return math::point2i_from_str(str(suffix)); }
    Vorn::Color color(const std::string& suffix) const { return color_from_rgb(rgb_from_str(str(suffix))); }
    // Takes the element's path, not an attribute's: "/message" is read from "/message/@position"
    // and "/message/@dimensions".
    math::Box2<int> box(const std::string& suffix) const
    {
        const math::Point2<int> position = point(suffix + "/@position");
        const math::Point2<int> size = point(suffix + "/@dimensions");
        return math::Box2<int>::from_position_size(position, size.x, size.y);
    }

    // The box is a child element while the other values are attributes, so "/wave_user_params"
    // takes its box position from "/wave_user_params/out_box/@position".
    WaveParams wave(const std::string& suffix) const
    {
        WaveParams wave;
        wave.length = number(suffix + "/@length");
        wave.amplitude = number(suffix + "/@amplitude");
        wave.out_box = box(suffix + "/out_box");
        wave.color = color(suffix + "/@color");
        wave.speed = number(suffix + "/@speed");
        return wave;
    }

    // The values are matched to the fields of ChangingParams by position: minimum, maximum, step,
    // speed. All are floats, so a changed order here or there would still compile and mix them up.
    ChangingParams changing(const std::string& suffix) const
    {
        return {number(suffix + "/@value_min"), number(suffix + "/@value_max"), number(suffix + "/@step_abs"),
                number(suffix + "/@wave_dst_changing_speed")};
    }

private:
    const lumora::XmlAttributesReader& m_document;
    const std::string& m_prefix;
};

// A missing text shows as its key, as the skin does.
std::wstring skin_text(const std::string& key)
{
    const lumora::Skin* skin = lumora::skin();
    return skin ? skin->text(key) : ansi_to_wide(key);
}

// Also false when there is no skin, so the checks in the constructor cover that case too.
bool skin_has_text(const std::string& key)
{
    const lumora::Skin* skin = lumora::skin();
    return skin && skin->text_exist(key);
}

} // namespace

// The document and the prefix are needed only while this runs, since the members hold converted
// values; the cursor function is moved in and kept.
RadioSettings::RadioSettings(const lumora::XmlAttributesReader& document, const std::string& prefix,
                             std::function<math::Point2<int>()> cursor)
    : cursor_position(std::move(cursor))
{
    const Reader read(document, prefix);
    graphics_dir = read.str("/@graphics_dir");
    wave_dst_change_time_interval = math::point2f_from_str(read.str("/@wave_dst_change_time_interval"));
    wave_matched_effect_time = read.number("/@wave_matched_effect_time");
    wave_matched_color = read.color("/@wave_matched_color");
    wave_vibration_speed_initial = read.number("/@wave_vibration_speed_initial");
    wave_vibration_k = read.number("/@wave_vibration_k");
    wave_vibration_friction_k = read.number("/@wave_vibration_friction_k");
    background_1_pos = read.point("/@background_1_pos");
    background_1_appearing_time = read.number("/@background_1_appearing_time");
    wave_dst_params = read.wave("/wave_dst_params");
    wave_user_params = read.wave("/wave_user_params");
    changing_length = read.changing("/changing_length");
    changing_amplitude = read.changing("/changing_amplitude");
    click_short_time = read.number("/@click_short_time");
    const std::string lang_xml_path = read.str("/@lang_xml_path");

    // Checked before parsing because skin_text answers a missing entry with its key, and the
    // characters of that key would then be parsed as the alphabet.
    if (!skin_has_text(lang_xml_path + "/alphabet"))
        expect_failed("skin().text_exist(lang_xml_path + \"/alphabet\")");
    alphabet = parse_alphabet(skin_text(lang_xml_path + "/alphabet"));
    alphabet_font_id = read.str("/alphabet/@font_id");
    alphabet_color = read.color("/alphabet/@color");
    alphabet_pos = read.point("/alphabet/@pos");
    alphabet_elements_interval = read.point("/alphabet/@elements_interval");
    alphabet_elements_num_in_col = read.count("/alphabet/@elements_num_in_col");

    // Without this check a missing entry would make its own key the message that the player has to
    // transmit.
    if (!skin_has_text(lang_xml_path + "/message"))
        expect_failed("skin().text_exist(lang_xml_path + \"/message\")");
    message = skin_text(lang_xml_path + "/message");
    message_font_id = read.str("/message/@font_id");
    message_color = read.color("/message/@color");
    message_box = read.box("/message");
    message_sent_font_id = read.str("/message_sent/@font_id");
    message_sent_color = read.color("/message_sent/@color");
    message_sent_pos = read.point("/message_sent/@pos");
    dots_and_dashes_curr_font_id = read.str("/dots_and_dashes_curr/@font_id");
    dots_and_dashes_curr_color = read.color("/dots_and_dashes_curr/@color");
    dots_and_dashes_curr_pos = read.point("/dots_and_dashes_curr/@pos");

    // Not checked like the two texts above: the label is only displayed, so a missing one shows
    // its key and the game can still be played.
    transmitting_indicator.text = skin_text(lang_xml_path + "/transmitting_indicator");
    transmitting_indicator.font_id = read.str("/transmitting_indicator/@font_id");
    transmitting_indicator.color = read.color("/transmitting_indicator/@color");
    transmitting_indicator.position = read.point("/transmitting_indicator/@position");
}

} // namespace vantr::radio

#pragma once

#include "minigames/radio/ChangingParams.h"
#include "minigames/radio/LetterCode.h"
#include "minigames/radio/TextParams.h"
#include "minigames/radio/WaveParams.h"

#include "framework/graphics/Color.h"
#include "vantr/Box2.h"
#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::radio {

// The radio game's settings, read once from the mini-game catalogue under
// the game's id; the alphabet, the message and the indicator's label are
// texts of the main skin under "lang_xml_path". Absent keys read as 0,
// empty or opaque black; a number that does not convert fails with the
// conversion's message. Boxes are written as a position and dimensions.
struct RadioSettings : lumora::MiniGameSettingsBase
{
    RadioSettings(const lumora::XmlAttributesReader& document, const std::string& prefix,
                  std::function<math::Point2<int>()> cursor);

    std::string background_path() const { return graphics_dir + "/background"; }
    std::string background_1_path() const { return graphics_dir + "/background_1"; }
    std::string display_path() const { return graphics_dir + "/display"; }

    // The host's cursor; the radio does not use it.
    std::function<math::Point2<int>()> cursor_position;
    std::string graphics_dir;
    // The target wave and the player's wave at the start.
    WaveParams wave_dst_params;
    WaveParams wave_user_params;
    ChangingParams changing_length;
    ChangingParams changing_amplitude;
    // Shortest (x) and longest (y) seconds between two target changes.
    math::Point2<float> wave_dst_change_time_interval;
    float wave_matched_effect_time = 0;
    Vorn::Color wave_matched_color;
    // The damped spring that shakes the player's amplitude on a match.
    float wave_vibration_speed_initial = 0;
    float wave_vibration_k = 0;
    float wave_vibration_friction_k = 0;
    math::Point2<int> background_1_pos;
    float background_1_appearing_time = 0;
    // A hold shorter than this (seconds) keys a dot, else a dash.
    float click_short_time = 0;
    Alphabet alphabet;
    std::string alphabet_font_id;
    Vorn::Color alphabet_color;
    math::Point2<int> alphabet_pos;
    // x between columns, y between lines.
    math::Point2<int> alphabet_elements_interval;
    unsigned int alphabet_elements_num_in_col = 0;
    std::wstring message;
    std::string message_font_id;
    Vorn::Color message_color;
    math::Box2<int> message_box;
    std::string message_sent_font_id;
    Vorn::Color message_sent_color;
    math::Point2<int> message_sent_pos;
    std::string dots_and_dashes_curr_font_id;
    Vorn::Color dots_and_dashes_curr_color;
    math::Point2<int> dots_and_dashes_curr_pos;
    TextParams transmitting_indicator;
};

} // namespace vantr::radio

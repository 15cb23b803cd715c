#pragma once

#include "logic/AcceleratedMoverSettings.h"
#include "vantr/Point2.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <functional>
#include <string>
#include <vector>

namespace vantr::lumora {
class BasicScreen;
class XmlAttributesReader;
}

namespace vantr::associations {

// The associations game's settings, read once from the mini-game catalogue
// under the game's id; its texts live in the skin's text table under
// `lang_xml_path`. Absent keys read as 0 or empty; a number that does not
// convert fails with the conversion's message.
struct AssociationsSettings : lumora::MiniGameSettingsBase
{
    AssociationsSettings(lumora::BasicScreen& host_screen, const std::string& host_skin_path,
                         const lumora::XmlAttributesReader& document, const std::string& prefix,
                         std::function<math::Point2<int>()> cursor);

    std::string background_path() const { return graphics_dir + "/background"; }

    // The host screen, whose root control parents every text of the game; not owned.
    lumora::BasicScreen* screen = nullptr;
    // Prefix of the skin paths of the game's texts.
    std::string skin_path;
    std::string lang_xml_path;
    // The host's cursor in game coordinates.
    std::function<math::Point2<int>()> cursor_position;
    std::string graphics_dir;
    // Top-left corners: question 0, the step to the next question, and an
    // answer resting on a question relative to the question.
    math::Point2<int> questions_pos;
    math::Point2<int> questions_interval;
    math::Point2<int> questions_answer_shift;
    math::Point2<int> answers_pos;
    math::Point2<int> answers_interval;
    game::logic::AcceleratedMoverSettings answers_mover;
    // Entry N: the number of the answer that belongs to question N.
    std::vector<int> answers_right;
};

} // namespace vantr::associations

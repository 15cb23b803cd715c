/*
 * Copies the layout, movement and solution of the associations game from a catalogue document into
 * plain fields, all under one key prefix. The constructor does the reading and keeps no reference
 * to the document.
 */
#include "minigames/associations/AssociationsSettings.h"

#include "vantr/MathHelpers.h"
#include "lumora/SettingValues.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::associations {

// The screen is kept as a plain pointer, so it has to outlive the use made of it through these
// settings.
AssociationsSettings::AssociationsSettings(lumora::BasicScreen& host_screen, const std::string& host_skin_path,
                                           const lumora::XmlAttributesReader& document, const std::string& prefix,
                                           std::function<math::Point2<int>()> cursor)
    : screen(&host_screen), skin_path(host_skin_path), cursor_position(std::move(cursor))
{
    using namespace lumora;
    const auto point = [&](const char* suffix) { return math::point2i_from_str(setting_str(document, prefix + suffix)); };
    graphics_dir = setting_str(document, prefix + "/@graphics_dir");
    lang_xml_path = setting_str(document, prefix + "/@lang_xml_path");
    questions_pos = point("/questions/@pos");
    questions_interval = point("/questions/@interval");
    questions_answer_shift = point("/questions/@answer_shift");
    answers_pos = point("/answers/@pos");
    answers_interval = point("/answers/@interval");
    answers_mover = game::logic::read_accelerated_mover_settings(document, prefix + "/answers");
    // Numbered without gaps: the first missing question ends the list.
    for (int n = 0;; ++n) {
        const std::string key = prefix + "/answers_right/@question_" + int_to_str(n);
        // Existence is tested because an absent number would read as 0, which is a valid answer
        // number. The attributes question_0="2" and question_1="0" give {2, 0}, so the index is
        // the question's number, as check_answers expects.
        if (!document.exists(key))
            break;
        answers_right.push_back(setting_int(document, key));
    }
}

} // namespace vantr::associations

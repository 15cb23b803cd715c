/*
 * Builds a question: the base class receives the skin prefix and text key, while the number stays
 * here.
 */
#include "minigames/associations/AssociationQuestion.h"

namespace vantr::associations {

AssociationQuestion::AssociationQuestion(Associations& game, const std::string& skin_prefix,
                                         const std::string& text_key, int number)
    : AssociationElement(game, skin_prefix, text_key), m_number(number)
{
}

} // namespace vantr::associations

/*
 * Builds an answer: the base class receives the texts, and the answer starts out attached to no
 * question.
 */
#include "minigames/associations/AssociationAnswer.h"

namespace vantr::associations {

AssociationAnswer::AssociationAnswer(Associations& game, const std::string& skin_prefix, const std::string& text_key,
                                     int number)
    : AssociationElement(game, skin_prefix, text_key), m_number(number)
{
}

} // namespace vantr::associations

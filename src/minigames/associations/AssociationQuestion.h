#pragma once

#include "minigames/associations/AssociationElement.h"

namespace vantr::associations {

// A numbered question; it stays where it was placed.
class AssociationQuestion : public AssociationElement
{
public:
    AssociationQuestion(Associations& game, const std::string& skin_prefix, const std::string& text_key, int number);

    int number() const { return m_number; }

private:
    int m_number;
};

} // namespace vantr::associations

#pragma once

#include "minigames/associations/AssociationElement.h"

namespace vantr::associations {

// A numbered answer, resting on or travelling to at most one question.
class AssociationAnswer : public AssociationElement
{
public:
    AssociationAnswer(Associations& game, const std::string& skin_prefix, const std::string& text_key, int number);

    int number() const { return m_number; }
    // The question's number, -1 for none.
    int question() const { return m_question; }
    void set_question(int question) { m_question = question; }
    bool is_attached() const { return m_question >= 0; }

private:
    int m_number;
    int m_question = -1;
};

} // namespace vantr::associations

#pragma once

#include "logic/TasksList.h"

namespace vantr::game::logic {

class PresentationData;

// The task list of the pairs mode: two presentations of equal titles make
// a pair, or of equal titles and numbers when the list asks for numbers.
class TasksListPairs : public TasksList
{
public:
    TasksListPairs() : TasksList(pairs) {}
    explicit TasksListPairs(bool match_numbers) : TasksList(pairs), m_match_numbers(match_numbers) {}

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    bool is_pair(const PresentationData& a, const PresentationData& b) const;

private:
    bool m_match_numbers = false;
};

} // namespace vantr::game::logic

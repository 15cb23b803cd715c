#pragma once

#include "logic/GameActionData.h"

#include <memory>
#include <string>

namespace vantr::game::logic {

// One event of the level: an id of 0 to 57 and an optional shared payload.
class GameAction
{
public:
    static constexpr int kIdCount = 58;

    explicit GameAction(int id) : id(id) {}
    GameAction(int id, std::shared_ptr<GameActionData> data) : id(id), m_data(std::move(data)) {}

    // The payload as the class its id carries; empty for no payload, and
    // empty (with a logged soft check) for a payload of another class.
    template <class T>
    std::shared_ptr<T> data() const
    {
        if (!m_data)
            return {};
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(m_data);
        if (!typed)
            report_wrong_payload();
        return typed;
    }
    const std::shared_ptr<GameActionData>& payload() const { return m_data; }

    int id;

private:
    void report_wrong_payload() const;

    std::shared_ptr<GameActionData> m_data;
};

} // namespace vantr::game::logic

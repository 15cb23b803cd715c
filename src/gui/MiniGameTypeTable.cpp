/*
 * Builds a mini-game from its type name by searching a fixed table of keys and build functions. A
 * builder set through set_minigame_double is tried first, but only for the name "test_double". An
 * unknown name and a key whose build function is null end in the same runtime error.
 */
#include "gui/MiniGameTypeTable.h"

#include "vantr/Throw.h"
#include "vantr/lumora/gui/MiniGameBase.h"

namespace vantr::game::gui {

std::function<void()> MiniGameContext::action(int id) const
{
    // Copies send_action and the id, so the returned function does not need this context to stay
    // alive.
    return [send = send_action, id] { send(id); };
}

namespace {

// Each game's entry is filled in when the game joins the program.
const std::array<MiniGameType, 14> kTypes{{
    {"gears", nullptr},
    {"puzzle", nullptr},
    {"pipe", nullptr},
    {"froblin", nullptr},
    {"combination_lock", nullptr},
    {"board_recovery", nullptr},
    {"walk", nullptr},
    {"painter", nullptr},
    {"pipe_move", nullptr},
    {"radio", nullptr},
    {"associations", nullptr},
    {"carving", nullptr},
    {"pick_lock", nullptr},
    {"puzzle_rotation", nullptr},
}};

MiniGameDoubleBuilder& test_double()
{
    // Constructed on first use, so it is ready even for a call made during static initialisation.
    static MiniGameDoubleBuilder builder;
    return builder;
}

} // namespace

const std::array<MiniGameType, 14>& minigame_types()
{
    return kTypes;
}

void set_minigame_double(MiniGameDoubleBuilder builder)
{
    test_double() = std::move(builder);
}

std::unique_ptr<lumora::MiniGameBase> build_minigame(const std::string& type, const MiniGameContext& context)
{
    if (type == "test_double" && test_double())
        return test_double()(context);
    for (const MiniGameType& entry : kTypes)
        if (type == entry.key && entry.build)
            return entry.build(context);
    VANTR_THROW_RUNTIME_ERROR(("Incorrect mini-game type: " + type).c_str());
}

} // namespace vantr::game::gui

/*
 * Runs a board of turnable pipe pieces and decides by a search through the joined pipes which
 * cells water reaches. init() builds one element per cell in row order, and element() relies on
 * that order to find a piece. Presses turn the piece under the cursor, updates move the pieces,
 * and each resting piece asks back here whether it is wet. The cursor and water queries read the
 * settings directly, so init() must come before them.
 */
#include "minigames/pipe/PipeConnection.h"

#include "minigames/pipe/PipeElement.h"
#include "minigames/pipe/PipeSettings.h"

#include "framework/graphics/MemoryImage.h"
#include "platform/system/Rand.h"
#include "vantr/ProfileScope.h"

#include <set>
#include <utility>

namespace vantr::pipe {

namespace {

constexpr int kAttempts = 10;

// The neighbour across side 0 up, 1 right, 2 down, 3 left.
math::Point2<int> neighbour(const math::Point2<int>& cell, int side)
{
    static constexpr math::Point2<int> offsets[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    return cell + offsets[side];
}

int opposite(int side)
{
    // Water leaving a cell by its right side, 1, enters the next one by its left side, 3.
    return (side + 2) % 4;
}

} // namespace

PipeConnection::PipeConnection() = default;

PipeConnection::~PipeConnection() = default;

void PipeConnection::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    reset();
    // The cast is unchecked, so the caller must pass PipeSettings. The member has to be set before
    // the loop, because each element's constructor calls settings() on this game.
    m_settings = std::static_pointer_cast<PipeSettings>(std::move(settings));
    const PipeSettings& s = *m_settings;
    for (int row = 0; row < s.rows; ++row) {
        for (int column = 0; column < s.columns; ++column) {
            const PipeSettings::Cell& cell = s.cells[std::size_t(column + row * s.columns)];
            m_elements.push_back(std::make_shared<PipeElement>(*this, math::Point2<int>{column, row},
                                                               s.element_types[std::size_t(cell.type)],
                                                               cell.situation));
        }
    }
    // A board that starts solved is dealt again, a bounded number of times.
    for (int attempt = 0; attempt < kAttempts && is_complete(); ++attempt) {
        for (const auto& element : m_elements) {
            if (element->turnable())
                element->set_orientation(platform::rand() % 4);
        }
    }
}

void PipeConnection::reset()
{
    m_settings.reset();
    m_elements.clear();
}

PipeElement* PipeConnection::element(const math::Point2<int>& cell) const
{
    if (!m_settings || cell.x < 0 || cell.y < 0 || cell.x >= m_settings->columns || cell.y >= m_settings->rows)
        return nullptr;
    // Row order as filled by init(): with 5 columns, cell (2, 1) is element 7.
    return m_elements[std::size_t(cell.x + cell.y * m_settings->columns)].get();
}

std::optional<math::Point2<int>> PipeConnection::cell_under_cursor() const
{
    const math::Point2<int> size = m_settings->piece_size;
    if (size.x <= 0 || size.y <= 0 || !m_settings->cursor)
        return std::nullopt;
    const math::Point2<int> p = m_settings->cursor() - m_settings->board_pos;
    // Tested before dividing, because integer division rounds towards zero: -5 / 40 is 0 and would
    // count as the first column.
    if (p.x < 0 || p.y < 0)
        return std::nullopt;
    const math::Point2<int> cell{p.x / size.x, p.y / size.y};
    if (!element(cell))
        return std::nullopt;
    return cell;
}

bool PipeConnection::accepts(const PipeElement& element, int side, Accept accept) const
{
    // Ends are stored for the unturned piece; turned() gives the side of the board they face now.
    for (int end : element.type().open_ends) {
        if (element.turned(end) == side)
            return true;
    }
    if (accept == Accept::any_end) {
        for (const auto& [a, b] : element.type().passages) {
            if (element.turned(a) == side || element.turned(b) == side)
                return true;
        }
    }
    return false;
}

// Depth-first search over the sides by which water leaves a cell. The start is not tested on its
// own, so it counts as reached only when it is also the target and water flows back into it.
bool PipeConnection::water_reaches(const math::Point2<int>& start, const math::Point2<int>& target,
                                   Accept accept) const
{
    const PipeElement* source = element(start);
    if (!source)
        return false;
    // Each (cell, side) the water leaves by is followed once.
    std::set<std::pair<int, int>> entered;
    std::vector<std::pair<math::Point2<int>, int>> pending;
    const auto leave = [&](const math::Point2<int>& cell, int side) {
        if (entered.insert({cell.x + cell.y * m_settings->columns, side}).second)
            pending.emplace_back(cell, side);
    };
    for (int end : source->type().open_ends)
        leave(start, source->turned(end));
    while (!pending.empty()) {
        // A copy, not a reference: pop_back() and the later calls to leave() change the vector.
        const auto [cell, side] = pending.back();
        pending.pop_back();
        const math::Point2<int> next = neighbour(cell, side);
        const PipeElement* piece = element(next);
        if (!piece || !piece->resting())
            continue;
        const int from = opposite(side);
        // A target that does not accept this side still passes the water on below, and may be
        // reached again from another side.
        if (next == target && accepts(*piece, from, accept))
            return true;
        // Passages run both ways, and several may share a side, in which case the water branches.
        // An open end that belongs to no passage leads nowhere.
        for (const auto& [a, b] : piece->type().passages) {
            if (piece->turned(a) == from)
                leave(next, piece->turned(b));
            else if (piece->turned(b) == from)
                leave(next, piece->turned(a));
        }
    }
    return false;
}

bool PipeConnection::is_complete()
{
    if (!m_settings)
        return false;
    for (const PipeSettings::Connection& connection : m_settings->need_connect) {
        if (!water_reaches(connection.first, connection.second, Accept::open_ends))
            return false;
    }
    return true;
}

bool PipeConnection::reached_by_water(const math::Point2<int>& cell) const
{
    for (const PipeSettings::Connection& connection : m_settings->need_connect) {
        // Accepts passage ends as well, so that pieces along the way count as wet and not just
        // those with an open end.
        if (water_reaches(connection.first, cell, Accept::any_end))
            return true;
    }
    return false;
}

bool PipeConnection::is_connection_end(const math::Point2<int>& cell) const
{
    for (const PipeSettings::Connection& connection : m_settings->need_connect) {
        if (connection.second == cell)
            return true;
    }
    return false;
}

void PipeConnection::draw(Vorn::Graphics* graphics)
{
    // Moving pieces on top of the resting ones.
    for (const auto& element : m_elements) {
        if (element->resting())
            element->draw(*graphics);
    }
    for (const auto& element : m_elements) {
        if (!element->resting())
            element->draw(*graphics);
    }
}

void PipeConnection::turn_under_cursor(int direction)
{
    if (const auto cell = cell_under_cursor())
        element(*cell)->turn(direction);
}

void PipeConnection::on_select_press()
{
    turn_under_cursor(PipeElement::kClockwise);
}

void PipeConnection::on_select_release() {}

void PipeConnection::on_context_press()
{
    turn_under_cursor(PipeElement::kCounterClockwise);
}

void PipeConnection::on_context_release() {}

void PipeConnection::on_update(float seconds)
{
    ProfileScope scope("PipeConnection::update()");
    // Elements are updated in board order, so one that comes to rest here is seen as resting by
    // those before it only at the next update.
    for (const auto& element : m_elements)
        element->update(seconds);
}

} // namespace vantr::pipe

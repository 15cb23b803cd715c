/*
 * Lays out rows of text with one running position per column. clear() has to come before the first
 * add(), since it is what reads the starting positions from the skin; after that, add() fills the
 * current row and next_row() moves on.
 */
#include "gui/menus/ResultColumns.h"

#include "lumora/gui/Skin.h"
#include "lumora/gui/StringSpot.h"

namespace vantr::game::gui {

ResultColumns::ResultColumns(std::string skin_path, std::vector<std::string> columns)
    : m_path(std::move(skin_path)), m_columns(std::move(columns))
{
}

ResultColumns::~ResultColumns() = default;

void ResultColumns::clear()
{
    m_cells.clear();
    m_positions.clear();
    for (const std::string& column : m_columns)
        m_positions[column] = vantr::lumora::skin()->position(m_path + column);
}

void ResultColumns::add(const std::string& column, const std::wstring& text)
{
    auto& skin = *vantr::lumora::skin();
    const std::string path = m_path + column;
    auto cell = std::make_shared<vantr::lumora::StringSpot>();
    cell->set_font(skin.path_font(path + "/font"));
    cell->set_color(skin.color(path));
    cell->set_text(text);
    // The column must be one given to the constructor, because operator[] would insert an unknown
    // name.
    cell->set_position(m_positions[column]);
    cell->set_dimensions(cell->size());
    m_cells.push_back(std::move(cell));
}

void ResultColumns::next_row()
{
    auto& skin = *vantr::lumora::skin();
    // Columns step whether or not they got a cell, so a skipped cell leaves a gap and the rows
    // stay aligned.
    for (auto& [column, position] : m_positions) {
        const math::Point2<int> step = skin.offset(m_path + column);
        position = {position.x + step.x, position.y + step.y};
    }
}

void ResultColumns::draw(Vorn::Graphics* graphics) const
{
    for (const auto& cell : m_cells)
        cell->draw(graphics);
}

} // namespace vantr::game::gui

#pragma once

#include "vantr/Point2.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Graphics;
}

namespace vantr::lumora {
class StringSpot;
}

namespace vantr::game::gui {

// A table of text cells in columns, laid out from the skin: each column
// path's "position" is its first row's place and its "offset" the step
// from one row to the next; a column's cells take the font named by "id"
// at path + "/font" and the colour of the path.
class ResultColumns
{
public:
    // `columns` are paths below `skin_path` ("/name", "/score", ...).
    ResultColumns(std::string skin_path, std::vector<std::string> columns);
    ~ResultColumns();
    ResultColumns(const ResultColumns&) = delete;
    ResultColumns& operator=(const ResultColumns&) = delete;

    // Empties the table and takes every column back to its first row.
    void clear();
    // A cell in the column's current row, sized to its text.
    void add(const std::string& column, const std::wstring& text);
    // Every column steps to its next row.
    void next_row();
    void draw(Vorn::Graphics* graphics) const;

    const std::list<std::shared_ptr<vantr::lumora::StringSpot>>& cells() const { return m_cells; }

private:
    std::string m_path;
    std::vector<std::string> m_columns;
    std::map<std::string, math::Point2<int>> m_positions;
    std::list<std::shared_ptr<vantr::lumora::StringSpot>> m_cells;
};

} // namespace vantr::game::gui

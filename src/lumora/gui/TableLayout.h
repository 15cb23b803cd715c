#pragma once

#include <memory>
#include <string>

namespace vantr::lumora {

class BasicSpot;
class Control;

// Places controls and spots in the named cells of a table kept in an XML
// file, so that a dialog's arrangement lives in data. Each child of the
// table element is a row and each child of a row a cell; "align" and the
// "padding" attributes of a row are its cells' defaults, "cn" names a cell.
// Neighbouring cells of one name merge into a block spanning columns or
// rows. Column widths and row heights follow the bound contents; a block
// wider than its columns widens them and takes the width from the column
// after it.
class TableLayout
{
public:
    // The element at `node_path` of the file. A file that does not load or
    // a path it lacks gives an empty table whose operations do nothing.
    // Files are read once per run and kept.
    TableLayout(const std::string& file_name, const std::string& node_path);
    // Arranges first when nothing did since the last binding, so a layout
    // can be built, bound and simply let go.
    ~TableLayout();
    TableLayout(const TableLayout&) = delete;
    TableLayout& operator=(const TableLayout&) = delete;

    // The content of the cell of that name (the first block of the name);
    // an unknown name is ignored. Contents are not owned.
    void bind_control(Control& control, const std::string& cell_name);
    void bind_spot(BasicSpot& spot, const std::string& cell_name);
    // Computes the grid from the contents and moves every content to its
    // cell, in the coordinates of the contents' owner.
    void arrange();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace vantr::lumora

/*
 * Reads a table of named cells from XML and positions bound controls and spots inside it. The
 * constructor builds the cells with their styles, joins them through shared boundary values and
 * groups neighbours of one name into blocks. Binding stores a content in the first cell of its
 * block, and arranging computes the boundaries from the content sizes before it moves anything. A
 * boundary is one shared integer, so writing it through one cell moves that edge for every cell on
 * the line. Contents are held as plain pointers and have to outlive the last arranging.
 */
#include "lumora/gui/TableLayout.h"

#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"
#include "vantr/TextConversion.h"
#include "lumora/gui/BasicSpot.h"
#include "lumora/gui/Control.h"
#include "lumora/xml/Document.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <map>
#include <vector>

namespace vantr::lumora {

namespace {

using Line = std::shared_ptr<int>;

enum Align { kStart = 0, kCenter = 1, kEnd = 2 };

// What a row gives its cells and a cell may override.
struct CellStyle
{
    int align_horizontal = kStart;
    int align_vertical = kStart;
    int padding_left = 0;
    int padding_right = 0;
    int padding_top = 0;
    int padding_bottom = 0;
};

// The links start out pointing at the cell itself, so a cell must stay at one address; a copied or
// moved cell would keep links to the old object.
struct Cell : CellStyle
{
    std::string name;
    Line left_line, top_line, right_line, bottom_line;
    Control* control = nullptr;
    BasicSpot* spot = nullptr;
    // The last cell of the block this cell starts (itself for a single cell),
    // the first cell of the block it belongs to, and that block's size.
    Cell* right_cell = this;
    Cell* bottom_cell = this;
    Cell* origin = this;
    int column_span = 1;
    int row_span = 1;

    math::Dimensions2<int> content_size() const
    {
        if (control)
            return control->dimensions();
        if (spot)
            return spot->dimensions();
        return {};
    }
    // Padding counts only along an axis where the cell ends at itself. A cell that starts a block
    // two columns wide and one row high gets its vertical padding added but not its horizontal
    // one. Covered cells of a block have no content, so they report padding alone.
    math::Dimensions2<int> outer_size() const
    {
        math::Dimensions2<int> size = content_size();
        if (right_cell == this)
            size.width += padding_left + padding_right;
        if (bottom_cell == this)
            size.height += padding_top + padding_bottom;
        return size;
    }
};

// Documents stay loaded for the whole run: several dialogs read one file.
std::shared_ptr<xml::Document> cached_document(const std::string& file_name)
{
    static std::map<std::string, std::shared_ptr<xml::Document>> documents;
    // The reference points into the map, so the assignment below stores the document. A failed
    // load leaves an entry too, and the file is not tried again.
    std::shared_ptr<xml::Document>& document = documents[file_name];
    if (!document)
    {
        document = std::make_shared<xml::Document>();
        document->load(file_name); // a file that does not load stays empty
    }
    return document;
}

// Writes only what the node states, so calling it for a row and then for a cell layers the two.
// With padding 5 on the row and padding_left 2 on the cell, the cell ends with 2 on the left and 5
// elsewhere.
void read_style(const xml::Node& node, CellStyle& style)
{
    if (const xml::Attribute* align = node.find_attribute("align"))
    {
        const std::string word = wide_to_ansi(align->value);
        if (word == "left")
            style.align_horizontal = kStart;
        else if (word == "top")
            style.align_vertical = kStart;
        else if (word == "right")
            style.align_horizontal = kEnd;
        else if (word == "bottom")
            style.align_vertical = kEnd;
        else if (word == "hcenter")
            style.align_horizontal = kCenter;
        else if (word == "vcenter")
            style.align_vertical = kCenter;
        else if (word == "center")
            style.align_horizontal = style.align_vertical = kCenter;
    }
    const std::pair<const char*, int CellStyle::*> paddings[] = {
        {"padding_left", &CellStyle::padding_left},
        {"padding_right", &CellStyle::padding_right},
        {"padding_top", &CellStyle::padding_top},
        {"padding_bottom", &CellStyle::padding_bottom},
    };
    for (const auto& [name, member] : paddings)
        if (const xml::Attribute* padding = node.find_attribute(name))
            style.*member = padding->to_int();
    // Read last, so it wins over the single sides.
    if (const xml::Attribute* padding = node.find_attribute("padding"))
        style.padding_left = style.padding_right = style.padding_top = style.padding_bottom = padding->to_int();
}

// Blanks, then a decimal number with an optional sign.
bool read_number(const std::wstring& text, std::size_t& at, int& number)
{
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    const std::size_t start = at;
    if (at < text.size() && (text[at] == L'-' || text[at] == L'+'))
        ++at;
    const std::size_t digits = at;
    while (at < text.size() && text[at] >= L'0' && text[at] <= L'9')
        ++at;
    if (at == digits)
        return false;
    const long value = std::wcstol(text.c_str() + start, nullptr, 10);
    // wcstol saturates at the range of long, which can be wider than int; clamping keeps the
    // narrowing from wrapping.
    number = static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
    return true;
}

// Two numbers parted by one non-blank character; anything else is (0, 0).
math::Point2<int> read_origin(const xml::Node& table)
{
    const xml::Attribute* position = table.find_attribute("position");
    if (!position)
        return {};
    const std::wstring& text = position->value;
    std::size_t at = 0;
    math::Point2<int> origin;
    // A blank cannot be the separator: "12, 34" gives (12, 34) and "12 34" gives (0, 0). A sign
    // can, so "12-34" also gives (12, 34).
    if (!read_number(text, at, origin.x) || at >= text.size() || std::iswspace(text[at]))
        return {};
    ++at;
    if (!read_number(text, at, origin.y))
        return {};
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    return at == text.size() ? origin : math::Point2<int>{};
}

// Works on one axis. With start 10, end 50 and size 15, centring gives 20 + 10 - 7 = 23 and end
// alignment gives 35. End-aligned content larger than the span sticks out before the start.
int aligned(int align, int start, int end, int size)
{
    switch (align)
    {
    case kEnd:
        return end - size;
    case kCenter:
        return (end - start) / 2 + start - size / 2;
    default:
        return start;
    }
}

} // namespace

struct TableLayout::State
{
    // Cells are held by pointer so that their addresses survive growing and resizing of the
    // vectors; blocks and the name map point straight at them.
    std::vector<std::vector<std::unique_ptr<Cell>>> rows;
    std::map<std::string, Cell*> cells_by_name;
    math::Point2<int> origin;
    // Cleared by each binding that finds its cell, set by arranging; the destructor reads it.
    bool arranged = false;

    Cell& at(std::size_t row, std::size_t column) { return *rows[row][column]; }
    std::size_t columns() const { return rows.empty() ? 0 : rows.front().size(); }

    void read(const xml::Node& table);
    void make_lines();
    void make_blocks();
    void bind(const std::string& cell_name, Control* control, BasicSpot* spot);
};

void TableLayout::State::read(const xml::Node& table)
{
    origin = read_origin(table);
    for (const std::shared_ptr<xml::Node>& row_node : table.children)
    {
        CellStyle row_style;
        read_style(*row_node, row_style);
        auto& row = rows.emplace_back();
        for (const std::shared_ptr<xml::Node>& cell_node : row_node->children)
        {
            auto cell = std::make_unique<Cell>();
            // Only the style part is assigned; the cell's links have to keep pointing at itself.
            static_cast<CellStyle&>(*cell) = row_style;
            read_style(*cell_node, *cell);
            if (const xml::Attribute* name = cell_node->find_attribute("cn"))
                cell->name = wide_to_ansi(name->value);
            row.push_back(std::move(cell));
        }
        // The first row sets the number of columns: longer rows are cut,
        // shorter ones filled with unnamed cells of the row's style.
        if (rows.size() > 1)
        {
            // This can only shorten the row; the loop below does the filling, because resize would
            // add null pointers.
            row.resize(std::min(row.size(), columns()));
            while (row.size() < columns())
            {
                auto cell = std::make_unique<Cell>();
                static_cast<CellStyle&>(*cell) = row_style;
                row.push_back(std::move(cell));
            }
        }
    }
}

// Every column and row boundary is one line shared by the cells on it.
void TableLayout::State::make_lines()
{
    const auto line = [](int value) { return std::make_shared<int>(value); };
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < columns(); ++j)
        {
            Cell& cell = at(i, j);
            if (i == 0 && j == 0)
            {
                cell.left_line = line(origin.x);
                cell.right_line = line(origin.x);
                cell.top_line = line(origin.y);
                cell.bottom_line = line(origin.y);
                continue;
            }
            // The row-by-row walk has already made the neighbours to the left and above, so new
            // values are needed only for right edges in the first row and bottom edges in the
            // first column. A table of 2 rows and 3 columns ends up with 3 row lines and 4 column
            // lines.
            cell.left_line = j == 0 ? at(0, 0).left_line : at(i, j - 1).right_line;
            cell.right_line = i == 0 ? line(origin.x) : at(i - 1, j).right_line;
            cell.top_line = i == 0 ? at(0, 0).top_line : at(i - 1, j).bottom_line;
            cell.bottom_line = j == 0 ? line(origin.y) : at(i, j - 1).bottom_line;
        }
}

// A cell starts a block when its name is new: the run of its name to the
// right and the run downwards make the block's rectangle.
void TableLayout::State::make_blocks()
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < columns(); ++j)
        {
            Cell& cell = at(i, j);
            // Taken names are skipped, which passes over the other cells of a block and also over
            // later separate cells of that name, which therefore cannot be bound.
            if (cells_by_name.count(cell.name))
                continue;
            // The runs are measured along the first row and the first column: a name three cells
            // wide and two deep there gives a 3 by 2 block.
            std::size_t last_column = j;
            while (last_column + 1 < columns() && at(i, last_column + 1).name == cell.name)
                ++last_column;
            std::size_t last_row = i;
            while (last_row + 1 < rows.size() && at(last_row + 1, j).name == cell.name)
                ++last_row;
            cell.right_cell = &at(i, last_column);
            cell.bottom_cell = &at(last_row, j);
            for (std::size_t r = i; r <= last_row; ++r)
                for (std::size_t c = j; c <= last_column; ++c)
                {
                    Cell& member = at(r, c);
                    member.column_span = static_cast<int>(last_column - j + 1);
                    member.row_span = static_cast<int>(last_row - i + 1);
                    member.origin = &cell;
                }
            cells_by_name[cell.name] = &cell;
        }
}

void TableLayout::State::bind(const std::string& cell_name, Control* control, BasicSpot* spot)
{
    const auto found = cells_by_name.find(cell_name);
    if (found == cells_by_name.end())
        return;
    found->second->control = control;
    found->second->spot = spot;
    arranged = false;
}

TableLayout::TableLayout(const std::string& file_name, const std::string& node_path)
    : m_state(std::make_unique<State>())
{
    const std::shared_ptr<xml::Node> table = cached_document(file_name)->find_node(node_path);
    if (!table)
        return;
    m_state->read(*table);
    // The first row decides the column count, so rows under an empty first row are dropped too.
    // After that an empty row list is the single sign of a table without cells, and arrange()
    // needs no other test before it reads the first cell.
    if (m_state->rows.empty() || m_state->columns() == 0)
    {
        m_state->rows.clear();
        return;
    }
    m_state->make_lines();
    m_state->make_blocks();
}

TableLayout::~TableLayout()
{
    // This moves the bound contents, so while a binding is still pending, all of them have to be
    // alive here.
    if (!m_state->arranged)
        arrange();
}

void TableLayout::bind_control(Control& control, const std::string& cell_name)
{
    m_state->bind(cell_name, &control, nullptr);
}

void TableLayout::bind_spot(BasicSpot& spot, const std::string& cell_name)
{
    m_state->bind(cell_name, nullptr, &spot);
}

void TableLayout::arrange()
{
    State& state = *m_state;
    if (state.rows.empty())
        return;
    state.arranged = true;
    const std::size_t row_count = state.rows.size();
    const std::size_t column_count = state.columns();

    // Rows go from top to bottom because a bottom line is the next row's top line. With the origin
    // at 5 and heights 20 and 30 the lines become 5, 25 and 55.
    for (std::size_t r = 0; r < row_count; ++r)
    {
        int height = 0;
        for (std::size_t c = 0; c < column_count; ++c)
            if (Cell& cell = state.at(r, c); cell.bottom_cell == &cell)
                height = std::max(height, cell.outer_size().height);
        *state.at(r, 0).bottom_line = *state.at(r, 0).top_line + height;
    }
    // The same from left to right. Together the two passes rewrite every line but the outer left
    // and top ones, so arranging again does not add to the widening of an earlier run.
    for (std::size_t c = 0; c < column_count; ++c)
    {
        int width = 0;
        for (std::size_t r = 0; r < row_count; ++r)
            if (Cell& cell = state.at(r, c); cell.right_cell == &cell)
                width = std::max(width, cell.outer_size().width);
        *state.at(0, c).right_line = *state.at(0, c).left_line + width;
    }

    // A block whose content does not fit widens (or heightens) its columns
    // (rows) evenly; the lines after the block stay where they are.
    for (std::size_t r = 0; r < row_count; ++r)
        for (std::size_t c = 0; c < column_count; ++c)
        {
            Cell& cell = state.at(r, c);
            const Cell& o = *cell.origin;
            const int available_width = *o.right_cell->right_line - *o.left_line;
            const int available_height = *o.bottom_cell->bottom_line - *o.top_line;
            const math::Dimensions2<int> content = o.content_size();
            if (content.width > available_width)
            {
                // Rounded up so that the shares together cover the shortage. Content 100 wide over
                // two columns of 30 and 40 lacks 30, so the share is 15 and the right lines move
                // by 15 and 30, giving columns of 45 and 55.
                const int share =
                    static_cast<int>(std::ceil(double(content.width - available_width) / cell.column_span));
                for (std::size_t k = 0; c + k < column_count; ++k)
                {
                    Cell& widened = state.at(r, c + k);
                    *widened.right_line += share * static_cast<int>(k + 1);
                    if (&widened == cell.right_cell)
                        break;
                }
            }
            if (content.height > available_height)
            {
                const int share =
                    static_cast<int>(std::ceil(double(content.height - available_height) / cell.row_span));
                for (std::size_t k = 0; r + k < row_count; ++k)
                {
                    Cell& heightened = state.at(r + k, c);
                    *heightened.bottom_line += share * static_cast<int>(k + 1);
                    if (&heightened == cell.bottom_cell)
                        break;
                }
            }
        }

    for (std::size_t r = 0; r < row_count; ++r)
        for (std::size_t c = 0; c < column_count; ++c)
        {
            const Cell& cell = state.at(r, c);
            if (!cell.control && !cell.spot)
                continue;
            // The near edges come from this cell and the far edges from the last cells of its
            // block, while all four paddings are this cell's own.
            const int left = *cell.left_line + cell.padding_left;
            const int right = *cell.right_cell->right_line - cell.padding_right;
            const int top = *cell.top_line + cell.padding_top;
            const int bottom = *cell.bottom_cell->bottom_line - cell.padding_bottom;
            const math::Dimensions2<int> size = cell.content_size();
            const math::Point2<int> place(aligned(cell.align_horizontal, left, right, size.width),
                                          aligned(cell.align_vertical, top, bottom, size.height));
            if (cell.control)
                cell.control->set_position(place);
            else
                cell.spot->set_position(place);
        }
}

} // namespace vantr::lumora

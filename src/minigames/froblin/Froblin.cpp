/*
 * Runs a board of elements that are either settled in `cells` or moving in one of `lines`. A press
 * starts a drag, which moves a row or column out of `cells` into a caught line; its release sends
 * the line to a target, where it lands back in `cells`. Once no line is left, runs are marked to
 * disappear, and when they have finished, falling lines close the holes and the check runs again.
 * The flags `busy` and `check_matches` carry this cycle from one on_update() to the next, so the
 * order of the steps there matters. init() must come first, because nearly everything reads the
 * settings.
 */
#include "minigames/froblin/Froblin.h"

#include "minigames/common/PictureCache.h"
#include "minigames/froblin/FroblinElement.h"
#include "minigames/froblin/FroblinLine.h"
#include "minigames/froblin/FroblinSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/system/Rand.h"
#include "vantr/LogChannel.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vantr::froblin {

namespace {

using Cell = math::Point2<int>;

// Counted on play_time() from the last element removed, or from construction while none has been.
lumora::ConfigValueReadOnly<float> g_time_for_hint("froblin/@time_for_hint", 30.0f);

// A board that keeps coming out without a move (too small for its runs)
// would be filled for ever; past this many fills the last one stays.
constexpr int kMaxFills = 100;

// With one of the unit directions as `b` this picks out a single coordinate: dot({3, 5}, {0, 1})
// is 5. That lets the line code serve rows and columns alike.
int dot(const Cell& a, const Cell& b)
{
    return a.x * b.x + a.y * b.y;
}

// The remainder of a negative value is negative in C++, hence the second step: wrap(-1, 6) gives
// -1, then 5, and stays 5. The size must be above zero.
int wrap(int value, int size)
{
    return ((value % size) + size) % size;
}

// The cells a released line would make disappear, the indices of its own
// elements that go with them, and the position it snaps to.
struct LineMatch
{
    // Board cells only; the place under the line's own element is left out, since that cell is
    // empty during the drag.
    std::vector<Cell> cells;
    std::vector<int> indices;
    // A cell number along the line, counted from the board's edge, where element 0 would land.
    int target = -1;

    // The target takes no part, because match_caught_line() sets it before it knows whether there
    // is a run.
    bool empty() const { return cells.empty() && indices.empty(); }
    void clear()
    {
        cells.clear();
        indices.clear();
        target = -1;
    }
};

} // namespace

struct Froblin::Impl
{
    // Reads the owner's play time, so it may be built only once the owner's base class exists, as
    // in the Froblin constructor.
    explicit Impl(Froblin& o) : owner(o), last_progress_time(o.play_time()) {}

    Froblin& owner;
    std::shared_ptr<FroblinSettings> settings;
    unsigned int consumed = 0;
    bool dragging = false;
    Cell press_pos;
    // Zero until the cursor first leaves the press position, then fixed for the rest of the drag.
    Cell drag_dir;
    std::vector<std::shared_ptr<FroblinLine>> lines;
    FroblinLine* caught = nullptr;  // one of `lines`, held by the player
    Cell cell_size{1, 1};
    // Set when lines are on their way whose landing may leave runs; start_disappearing() uses it
    // up once the last has landed.
    bool check_matches = false;
    LineMatch match;
    // True from the marking of runs until finish_disappearing() turns the holes into falling
    // lines; no drag can start meanwhile.
    bool busy = false;
    // Weak, so that a hint does not keep an element alive after it has left the board.
    std::vector<std::weak_ptr<FroblinElement>> hints;
    float last_progress_time;
    minigames::PictureCache images;
    // Row by row: with 8 columns the cell {3, 2} is at 3 + 2 * 8 = 19. A cell is null while its
    // element travels in a line.
    std::vector<std::shared_ptr<FroblinElement>> cells;

    int rows() const { return settings->rows(); }
    int columns() const { return settings->columns(); }
    int types() const { return static_cast<int>(settings->element_types.size()); }
    bool inside(const Cell& c) const { return c.x >= 0 && c.x < columns() && c.y >= 0 && c.y < rows(); }
    std::shared_ptr<FroblinElement>& at(const Cell& c)
    {
        return cells[static_cast<std::size_t>(c.x + c.y * columns())];
    }
    const std::shared_ptr<FroblinElement>& at(const Cell& c) const
    {
        return cells[static_cast<std::size_t>(c.x + c.y * columns())];
    }
    // -1 for an empty cell.
    int type_at(const Cell& c) const { return at(c) ? at(c)->type() : -1; }

    // Only for points on the board. Division cuts towards zero, so a point just left of the board
    // would also come out as column 0.
    Cell pixel_to_cell(const Cell& p) const
    {
        return {(p.x - settings->board_pos.x) / cell_size.x, (p.y - settings->board_pos.y) / cell_size.y};
    }
    // The first pixel past the board on both axes, so ranges up to it are half open.
    Cell board_end() const
    {
        return settings->board_pos + Cell{columns() * cell_size.x, rows() * cell_size.y};
    }
    bool on_board(const Cell& p) const
    {
        const Cell end = board_end();
        return settings->board_pos.x <= p.x && p.x < end.x && settings->board_pos.y <= p.y && p.y < end.y;
    }

    std::vector<Cell> find_run(const Cell& c, int t, int d) const;
    bool has_run(const Cell& c, int t, int d) const;
    bool in_match(const Cell& c) const;
    bool any_match() const;
    void fill_board();
    bool no_move_left() const;
    LineMatch match_caught_line(unsigned int threshold) const;
    void land_line(FroblinLine& line);
    void find_hint();
    void clear_hints();

    void drag();
    void move_lines(float dt);
    void start_disappearing();
    void mark_match();
    void update_elements(float dt);
    void finish_disappearing();
    void make_falling_lines(int column, const std::vector<bool>& finished);
};

namespace {

Cell along(int direction)
{
    return direction == FroblinLine::kHorizontal ? Cell{1, 0} : Cell{0, 1};
}

Cell across(int direction)
{
    return direction == FroblinLine::kHorizontal ? Cell{0, 1} : Cell{1, 0};
}

} // namespace

// The cell `c` itself is not looked at, so this answers what would happen if an element of type
// `t` stood there. The result leaves `c` out, which is why 1 is added before comparing with
// consume_num. Runs stop at the board's edge and do not wrap, though dragged lines do.
std::vector<Cell> Froblin::Impl::find_run(const Cell& c, int t, int d) const
{
    std::vector<Cell> run;
    const Cell v = along(d);
    for (Cell p = c - v; inside(p) && type_at(p) == t; p = p - v)
        run.push_back(p);
    for (Cell p = c + v; inside(p) && type_at(p) == t; p = p + v)
        run.push_back(p);
    if (run.size() + 1 < settings->consume_num)
        run.clear();
    return run;
}

bool Froblin::Impl::has_run(const Cell& c, int t, int d) const
{
    return find_run(c, t, d).size() + 1 >= settings->consume_num;
}

bool Froblin::Impl::in_match(const Cell& c) const
{
    const int t = type_at(c);
    return t >= 0 && (has_run(c, t, FroblinLine::kHorizontal) || has_run(c, t, FroblinLine::kVertical));
}

bool Froblin::Impl::any_match() const
{
    for (int x = 0; x < columns(); ++x)
        for (int y = rows() - 1; y >= 0; --y)
            if (in_match({x, y}))
                return true;
    return false;
}

// Also serves shuffle(), so it leaves the consumed count alone. The settings must be in place, as
// each new element reads them. The board is drawn anew as a whole until it has a move.
void Froblin::Impl::fill_board()
{
    clear_hints();
    for (int fill = 0;; ++fill)
    {
        cells.assign(static_cast<std::size_t>(rows() * columns()), nullptr);
        for (int y = 0; y < rows(); ++y)
            for (int x = 0; x < columns(); ++x)
            {
                // No ready-made run: a type that would complete one above or
                // to the left is left out.
                std::vector<int> excluded;
                // Only up and left are checked, since filling goes row by row and the other
                // neighbours are still empty. With consume_num 3 and two elements of type 4 above,
                // k is 2 and 2 + 1 reaches 3, so type 4 is excluded.
                for (const Cell step : {Cell{0, 1}, Cell{1, 0}})
                {
                    const Cell first{x - step.x, y - step.y};
                    if (!inside(first))
                        continue;
                    const int t = type_at(first);
                    unsigned int k = 0;
                    for (Cell p = first; inside(p) && type_at(p) == t; p = p - step)
                        ++k;
                    if (k + 1 >= settings->consume_num)
                        excluded.push_back(t);
                }
                // `r` counts through the types still allowed. With 5 types, type 2 excluded and r
                // = 2, types 0 and 1 use up the count, 2 is passed over and 3 is chosen.
                int r = platform::rand() % (types() - static_cast<int>(excluded.size()));
                int type = 0;
                for (;; ++type)
                    if (std::find(excluded.begin(), excluded.end(), type) == excluded.end() && r-- == 0)
                        break;
                at({x, y}) = std::make_shared<FroblinElement>(owner, Cell{x, y}, type);
            }
        // The idle picture of the first element sets the cell size for the whole board. At least 1
        // pixel is kept, because pixel positions are divided by it.
        const Cell size = cells.front()->cel_size();
        cell_size = {std::max(1, size.x), std::max(1, size.y)};
        if (!no_move_left())
            return;
        if (fill + 1 == kMaxFills)
        {
            log_text(LogChannel::unnamed_warning(), "Froblin: no board with a move after " +
                                                        std::to_string(kMaxFills) + " fills; the last one stays");
            return;
        }
    }
}

// Shifting a row can bring its element to any column, but leaves the rows above and below in
// place. So it is enough to ask, for each element, whether its type would complete a vertical run
// somewhere in its row, or a horizontal one somewhere in its column.
bool Froblin::Impl::no_move_left() const
{
    // Cells are empty while their elements travel, so a verdict now would be about an incomplete
    // board.
    if (!lines.empty())
        return false;
    for (int y = 0; y < rows(); ++y)
        for (int x = 0; x < columns(); ++x)
        {
            const int t = type_at({x, y});
            if (t < 0)
                continue;
            for (int k = 0; k < columns(); ++k)
                if (has_run({k, y}, t, FroblinLine::kVertical))
                    return false;
            for (int k = 0; k < rows(); ++k)
                if (has_run({x, k}, t, FroblinLine::kHorizontal))
                    return false;
        }
    return true;
}

// Finds the runs that the held line would complete if it snapped to the nearest cells now. The
// result is empty when the line is farther than `threshold` pixels from such a position. It needs
// `caught` to be set.
LineMatch Froblin::Impl::match_caught_line(unsigned int threshold) const
{
    LineMatch result;
    const FroblinLine& line = *caught;
    const Cell v = along(line.direction());
    const Cell w = across(line.direction());
    const int step = dot(cell_size, v);
    const int lo = dot(settings->board_pos, v);
    const int hi = dot(board_end(), v);
    // The offset is taken round the board, so a drag over several board lengths gives the same
    // result as the short one.
    const int rel = wrap(static_cast<int>(line.offset()) - lo, hi - lo);
    // The distance to the nearest cell boundary, on either side. With cells of 64 pixels, rel =
    // 120 gives r = 56 and min(56, 8) = 8, so a threshold of 8 still accepts it.
    const int r = rel % step;
    if (threshold < static_cast<unsigned int>(std::min(r, step - r)))
        return result;
    const Cell origin = settings->board_pos;
    const Cell end = board_end();
    const auto& elements = line.elements();
    for (int i = 0; i < static_cast<int>(elements.size()); ++i)
    {
        const math::Point2<float> p = line.element_position(i);
        // Taking the centre makes the division below round to the nearest cell: an element 40
        // pixels into a 64 pixel cell has its centre at 72 and counts for the next one.
        const Cell centre = Cell{static_cast<int>(p.x), static_cast<int>(p.y)} + cell_size / 2;
        const Cell inside_board{origin.x + wrap(centre.x - origin.x, end.x - origin.x),
                                origin.y + wrap(centre.y - origin.y, end.y - origin.y)};
        const Cell rel_cell = inside_board - origin;
        const Cell h{rel_cell.x / cell_size.x, rel_cell.y / cell_size.y};
        if (i == 0)
            result.target = dot(h, v);
        const int t = elements[static_cast<std::size_t>(i)]->type();
        // The scan goes across the line, so it never meets the cells the line was taken from. `a`
        // and `b` stop one cell outside the run: with a at row 1 and b at row 5, the run is 5 - 1
        // - 1 = 3 cells, including the line's own element.
        Cell a = h - w;
        while (inside(a) && type_at(a) == t)
            a = a - w;
        Cell b = h + w;
        while (inside(b) && type_at(b) == t)
            b = b + w;
        if (static_cast<unsigned int>(dot(b - a, w) - 1) < settings->consume_num)
            continue;
        for (Cell c = a + w; c != b; c = c + w)
            if (c != h)
                result.cells.push_back(c);
        result.indices.push_back(i);
    }
    return result;
}

// Element i goes to the cell target + i along the line, wrapped round the board: on 6 columns with
// target 4, elements 0, 1 and 2 land in columns 4, 5 and 0. set_on_board() drops each element's
// pointer to the line, so this must run before the line goes away.
void Froblin::Impl::land_line(FroblinLine& line)
{
    const Cell v = along(line.direction());
    const Cell w = across(line.direction());
    int i = 0;
    for (const auto& element : line.elements())
    {
        const Cell c = v * (line.target() + i++) + w * line.index();
        const Cell home{wrap(c.x, columns()), wrap(c.y, rows())};
        at(home) = element;
        element->set_on_board(home);
    }
}

// The same search as no_move_left(), but it stops at the first move found and marks both the
// waiting run and the element to be brought to it. When there is none, `hints` stays empty and
// on_update() asks again.
void Froblin::Impl::find_hint()
{
    if (!lines.empty())
        return;
    for (int y = 0; y < rows(); ++y)
        for (int x = 0; x < columns(); ++x)
        {
            const int t = type_at({x, y});
            if (t < 0)
                continue;
            std::vector<Cell> run;
            for (int k = 0; k < columns() && run.empty(); ++k)
                run = find_run({k, y}, t, FroblinLine::kVertical);
            for (int k = 0; k < rows() && run.empty(); ++k)
                run = find_run({x, k}, t, FroblinLine::kHorizontal);
            if (run.empty())
                continue;
            run.push_back({x, y});
            for (const Cell& c : run)
            {
                at(c)->set_hint(true);
                hints.push_back(at(c));
            }
            return;
        }
}

void Froblin::Impl::clear_hints()
{
    for (const auto& hint : hints)
        if (const auto element = hint.lock())
            element->set_hint(false);
    hints.clear();
}

void Froblin::Impl::drag()
{
    const Cell cursor = settings->cursor();
    // The larger part of the first movement decides between row and column; a tie goes to the row.
    if (drag_dir == Cell{} && cursor != press_pos)
    {
        const int dx = std::abs(cursor.x - press_pos.x);
        const int dy = std::abs(cursor.y - press_pos.y);
        drag_dir = dx < dy ? Cell{0, 1} : Cell{1, 0};
    }
    // Happens once per drag: a press is refused while lines exist, and the line made here keeps
    // `lines` filled until it lands.
    if (drag_dir != Cell{} && lines.empty())
    {
        auto line = std::make_shared<FroblinLine>(owner, true);
        line->set_direction(drag_dir == Cell{0, 1} ? FroblinLine::kVertical : FroblinLine::kHorizontal);
        const Cell pressed = pixel_to_cell(press_pos);
        line->set_index(line->direction() == FroblinLine::kHorizontal ? pressed.y : pressed.x);
        const int length = line->direction() == FroblinLine::kHorizontal ? columns() : rows();
        for (int i = 0; i < length; ++i)
        {
            // The element is moved out, leaving the cell null, so from here on only the line owns
            // it.
            std::shared_ptr<FroblinElement>& cell = at(line->along() * i + line->across() * line->index());
            cell->set_in_line(*line, i);
            line->elements().push_back(std::move(cell));
        }
        lines.push_back(line);
        caught = line.get();
    }
    // The offset is a pixel position of the line's start, not a distance: the drag is added to the
    // board's own edge.
    if (caught)
        caught->set_offset(static_cast<float>(dot(cursor - press_pos, drag_dir) +
                                              dot(settings->board_pos, caught->along())));
}

void Froblin::Impl::move_lines(float dt)
{
    for (auto it = lines.begin(); it != lines.end();)
    {
        // A copy of the pointer, because the line is still asked for user() after it has been
        // erased from the list.
        const std::shared_ptr<FroblinLine> line = *it;
        if (!line->update(dt))
        {
            ++it;
            continue;
        }
        land_line(*line);
        it = lines.erase(it);
        // A landing that makes runs is heard as their disappearance instead.
        if (check_matches && lines.empty() && any_match())
            continue;
        lumora::play_sound(line->user() ? "data//sound//game//froblin//line_attaching"
                                        : "data//sound//game//froblin//line_falled");
    }
}

// Waits for the last line, since runs can only be judged on a full board. Marking changes an
// element's state but not its type, so two crossing runs are both found although their shared cell
// is marked first.
void Froblin::Impl::start_disappearing()
{
    if (!check_matches || !lines.empty())
        return;
    for (int x = 0; x < columns(); ++x)
        for (int y = rows() - 1; y >= 0; --y)
            if (in_match({x, y}))
            {
                at({x, y})->set_state(FroblinElement::kDisappear);
                busy = true;
            }
    check_matches = false;
    if (busy)
        lumora::play_sound("data//sound//game//froblin//elements_disappearing");
}

// Flags are cleared and set again before update_elements() acts on them, so an element that stays
// in the match does not drop out of its active state.
void Froblin::Impl::mark_match()
{
    for (const auto& cell : cells)
        if (cell)
            cell->set_active(false);
    for (const auto& line : lines)
        for (const auto& element : line->elements())
            element->set_active(false);
    if (!caught)
    {
        match.clear();
        return;
    }
    // Once shown, the match holds over a wider distance, so it does not
    // flicker at the edge.
    match = match_caught_line(match.empty() ? settings->dist_start : settings->dist_finish);
    for (const Cell& c : match.cells)
        if (at(c))
            at(c)->set_active(true);
    for (const int i : match.indices)
        caught->elements()[static_cast<std::size_t>(i)]->set_active(true);
}

void Froblin::Impl::update_elements(float dt)
{
    for (const auto& cell : cells)
        if (cell)
            cell->update(dt);
    for (const auto& line : lines)
        for (const auto& element : line->elements())
            element->update(dt);
}

void Froblin::Impl::finish_disappearing()
{
    if (!busy)
        return;
    // Noted for the whole board before anything is removed, as make_falling_lines() empties cells
    // while it still has to tell the holes apart.
    std::vector<bool> finished(cells.size());
    bool any = false;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] && cells[i]->disappear_finished())
            finished[i] = any = true;
    if (!any)
        return;
    busy = false;
    // Called once per pass, not per element, and before `consumed` goes up in
    // make_falling_lines().
    if (settings->consumed)
        settings->consumed();
    for (int q = 0; q < columns(); ++q)
        make_falling_lines(q, finished);
    // The fallen elements may form new runs, so their landing is checked like a player's move.
    check_matches = !lines.empty();
}

// Walks the column from the bottom up and makes one line for each stretch above a hole. With 6
// rows and holes at 4 and 1, rows 3 and 2 form a line with target 4 - 2 + 1 = 3; then row 0 and
// two new elements form one with target 2 - 3 + 1 = 0. Together they fill rows 0 to 4.
void Froblin::Impl::make_falling_lines(int q, const std::vector<bool>& finished)
{
    const auto is_finished = [&](int row) {
        return finished[static_cast<std::size_t>(q + row * columns())];
    };
    // The lowest row not yet promised to a falling element; each line made takes its own length
    // off it.
    int lowest = -1;
    int removed = 0;
    for (int o = rows() - 1; o >= 0;)
    {
        if (is_finished(o))
        {
            at({q, o}).reset();
            ++consumed;
            ++removed;
            last_progress_time = owner.play_time();
            clear_hints();
        }
        if (lowest < 0 && !at({q, o}))
            lowest = o;
        // Of holes that touch, only the topmost starts a line, so they are fallen through in one
        // go.
        if (at({q, o}) || (o - 1 >= 0 && is_finished(o - 1)))
        {
            --o;
            continue;
        }
        // Everything above the hole down to the next hole falls as one
        // column; from the top, new elements come in above it.
        auto line = std::make_shared<FroblinLine>(owner, false);
        line->set_direction(FroblinLine::kVertical);
        line->set_index(q);
        auto& elements = line->elements();
        const int start = o;
        for (--o; o >= 0 && !is_finished(o); --o)
            elements.push_back(std::move(at({q, o})));
        // As many new elements as were removed from the column, which keeps it full after the
        // landing. Their index 0 is provisional.
        if (o < 0)
            for (int i = 0; i < removed; ++i)
                elements.push_back(
                    std::make_shared<FroblinElement>(owner, *line, 0, platform::rand() % types()));
        // Collected from the bottom up, but index 0 has to be the top element.
        std::reverse(elements.begin(), elements.end());
        const int n = static_cast<int>(elements.size());
        for (int i = 0; i < n; ++i)
            elements[static_cast<std::size_t>(i)]->set_in_line(*line, i);
        // Places the bottom element directly above the hole, where it stood before, so nothing
        // jumps. New elements thus begin above the board.
        line->set_offset(static_cast<float>(owner.cell_to_pixel({q, start}).y - n * cell_size.y));
        line->start_move(lowest - n + 1);
        lowest -= n;
        lines.push_back(std::move(line));
    }
}

Froblin::Froblin() : m_impl(std::make_unique<Impl>(*this)) {}

Froblin::~Froblin() = default;

void Froblin::init(std::shared_ptr<lumora::MiniGameSettingsBase> settings)
{
    reset();
    m_impl->settings = std::dynamic_pointer_cast<FroblinSettings>(settings);
    // Comes after the settings are stored, as the new elements read them through settings().
    m_impl->fill_board();
}

void Froblin::reset()
{
    m_impl->settings.reset();
    m_impl->cells.clear();
}

void Froblin::draw(Vorn::Graphics* g)
{
    const math::Box2<int> board = board_rect();
    g->PushState();
    // The clip hides new elements still above the board and the parts of a dragged line that stick
    // out past its edges.
    g->IntersectClipRect(board.left, board.top, board.right - board.left, board.bottom - board.top);
    for (const auto& cell : m_impl->cells)
        if (cell)
            cell->draw(*g);
    for (const auto& line : m_impl->lines)
        line->draw(*g);
    g->PopState();
}

void Froblin::on_select_press()
{
    Impl& s = *m_impl;
    const math::Point2<int> cursor = s.settings->cursor();
    if (!s.on_board(cursor) || !s.lines.empty() || s.busy)
        return;
    // No line is made yet. A click without movement leaves `caught` null, and the release then
    // does nothing more.
    s.dragging = true;
    s.press_pos = cursor;
    s.drag_dir = {};
    lumora::play_sound("data//sound//game//froblin//user_catch_line");
}

void Froblin::on_select_release()
{
    Impl& s = *m_impl;
    s.dragging = false;
    if (!s.caught)
        return;
    FroblinLine& line = *s.caught;
    // Target 0 puts element i back in cell i, where drag() took it from.
    int target = 0;  // home, when nothing matches
    if (!s.match.empty())
    {
        s.check_matches = true;
        const float lo = static_cast<float>(dot(s.settings->board_pos, line.along()));
        const float hi = static_cast<float>(dot(s.board_end(), line.along()));
        // The target counts cells from the board's edge, so the offset is brought into the board's
        // span as well: with a board from 100 to 500, an offset of -60 becomes 340.
        float offset = line.offset();
        while (offset < lo)
            offset += hi - lo;
        while (offset >= hi)
            offset -= hi - lo;
        line.set_offset(offset);
        target = s.match.target;
    }
    line.start_move(target);
    s.match.clear();
    // Cleared here because the line is destroyed after landing, and `caught` is a plain pointer
    // into the list.
    s.caught = nullptr;
    lumora::play_sound("data//sound//game//froblin//user_release_line");
}

bool Froblin::is_complete()
{
    return m_impl->settings && m_impl->consumed >= m_impl->settings->num_consume_for_complete;
}

// Lines land before runs are marked, so a landing and its disappearance start in the same update
// and no press can come in between. The match is marked before the elements update, so they react
// to it at once. Removal comes last, when the animations have advanced.
void Froblin::on_update(float seconds)
{
    ProfileScope scope("Froblin::on_update()");
    Impl& s = *m_impl;
    if (s.dragging)
        s.drag();
    s.move_lines(seconds);
    s.start_disappearing();
    s.mark_match();
    s.update_elements(seconds);
    s.finish_disappearing();
    if (s.dragging)
        set_cursor(2);
    else if (s.on_board(s.settings->cursor()) && s.lines.empty() && !s.busy)
        set_cursor(1);
    if (play_time() - s.last_progress_time >= g_time_for_hint.value() && s.hints.empty())
        s.find_hint();
}

unsigned int Froblin::consumed_count() const
{
    return m_impl->consumed;
}

unsigned int Froblin::num_consume_for_complete() const
{
    return m_impl->settings->num_consume_for_complete;
}

const FroblinSettings& Froblin::settings() const
{
    return *m_impl->settings;
}

bool Froblin::no_move_left() const
{
    return m_impl->no_move_left();
}

void Froblin::shuffle()
{
    // Filling already starts over while the board has no move.
    m_impl->fill_board();
}

math::Point2<int> Froblin::cell_to_pixel(const math::Point2<int>& cell) const
{
    return m_impl->settings->board_pos + math::Point2<int>{cell.x * m_impl->cell_size.x, cell.y * m_impl->cell_size.y};
}

math::Box2<int> Froblin::board_rect() const
{
    const math::Point2<int> origin = m_impl->settings->board_pos;
    const math::Point2<int> end = m_impl->board_end();
    return {origin.x, origin.y, end.x, end.y};
}

math::Point2<int> Froblin::cell_size() const
{
    return m_impl->cell_size;
}

std::shared_ptr<Vorn::MemoryImage> Froblin::image(const std::string& name)
{
    return m_impl->images.get(name);
}

// Outside the board the result is empty as well, so callers may ask for neighbours without
// checking the range.
std::shared_ptr<FroblinElement> Froblin::element_at(const math::Point2<int>& cell) const
{
    return m_impl->inside(cell) ? m_impl->at(cell) : nullptr;
}

bool Froblin::idle() const
{
    return m_impl->lines.empty() && !m_impl->busy && !m_impl->check_matches;
}

} // namespace vantr::froblin

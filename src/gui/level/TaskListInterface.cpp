/*
 * Runs the panel of things still to be found: each draw() moves its elements through appearing,
 * shown, disappearing and gone, and paints them. draw() first makes the title, which shrinks the
 * box, then lets fill() put new entries into free cells, then updates each element and draws or
 * erases it, and last comes the hint image. Positions are worked out from m_position and the
 * heights of the elements above, so the title must come before the cells. Elements belong to the
 * list in m_elements_task_list; once the game holds another list they count as finished, and the
 * new one waits until m_elements is empty.
 */
#include "gui/level/TaskListInterface.h"

#include "core/SingleSession.h"
#include "gui/render/ObjectImage.h"
#include "gui/render/DisappearanceByAlpha.h"
#include "gui/render/DisappearanceByBrush.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/TextImages.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_Value.h"
#include "logic/NecessaryObjectsImages.h"
#include "logic/TaskElementQueries.h"
#include "logic/TasksList.h"
#include "logic/TasksListDifferences.h"
#include "logic/TasksListGroups.h"
#include "logic/TasksListImages.h"
#include "logic/TasksListPairs.h"
#include "logic/TasksListTitles.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/ValueParsers.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/TextSpot.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantr::game::gui {

namespace {

// Frames the box in white; once a title exists the frame holds only the part below it, as
// draw_title() takes the title's height off the box.
const lumora::ConfigValueReadOnly<bool> g_draw_control_rect("debug/@draw_control_rect", false);
// When set, on_click() also takes the clicked element's object at once, besides sending the
// action.
const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);

constexpr int kImages = int(logic::TaskListType::images);

std::wstring text_of(const std::string& key)
{
    return lumora::skin()->text(key);
}

// The entry's title key, or empty when the list has no such entry.
template <class List>
std::string title_of(const List& list, int index)
{
    return index >= 0 && std::size_t(index) < list.titles().size() ? list.titles()[std::size_t(index)] : "";
}

// The skin is a parameter because load_layout() reads the text colours from lumora::skin() but the
// outline's colour from lumora::common_skin().
Vorn::Color rgb(const std::string& path, const char* name, lumora::Skin& skin)
{
    return color_from_rgb(rgb_from_str(skin.string(path, name)));
}

} // namespace

// m_hint is the last member, so the others are initialised when it gets *this, but load_layout()
// has not run yet: at that point the list still has 0 rows and 0 columns.
TaskListInterface::TaskListInterface(GameDesktop& desktop, core::SingleSession& session, const std::string& path)
    : m_desktop(desktop),
      m_session(session),
      m_packet_client(&session.packets_sender()),
      m_path(path),
      m_hint(desktop, session, *this, path + "/element_hint_image")
{
    load_layout();
}

TaskListInterface::~TaskListInterface() = default;

// Runs once, from the constructor. The checks state what the rest counts on: at least one row and
// column, a positive picture height, and rows of text that fit the box.
void TaskListInterface::load_layout()
{
    lumora::Skin& skin = *lumora::skin();
    const std::string& p = m_path;
    // The initial copies stay as read, while draw_title() changes m_position and m_size;
    // restore_box() goes back to them.
    m_position = m_initial_position = skin.position(p);
    m_size = m_initial_size = skin.dimensions(p);
    m_rows_num = skin.int_value(p, "rows_num");
    m_cols_num = skin.int_value(p, "cols_num");
    if (m_cols_num <= 0 || m_rows_num <= 0)
        expect_failed("cols_num > 0 && rows_num > 0");
    m_element_ly_type = element_size_type_from_str(skin.string(p, "element_ly_type"));
    m_element_text_ly = skin.int_value(p, "element_text_ly");
    m_element_image_ly = skin.int_value(p, "element_image_ly");
    m_elements_interval_y = skin.int_value(p, "elements_interval_y");
    // Only the constant size type needs a text height from the skin; otherwise element_height()
    // measures the element itself.
    if (m_element_ly_type == element_size_const && m_element_text_ly <= 0)
        expect_failed("element_ly_type != element_size_const || element_text_ly > 0");
    // Gaps lie only between rows: 5 rows of 20 with gaps of 4 need 5 * 20 + 4 * 4 = 116. The title
    // is not in this sum, so add_element() still tests each element against the box.
    if (m_element_text_ly * m_rows_num + m_elements_interval_y * (m_rows_num - 1) > m_size.height)
        expect_failed("(int)(element_text_ly * rows_num + elements_interval_y * (rows_num - 1)) <= size.y()");
    if (m_element_image_ly <= 0)
        expect_failed("element_image_ly > 0");
    m_appear_alpha_speed = skin.float_value(p, "appear_alpha_speed");
    m_elements_font = skin.path_font(p + "/elements_font");
    m_title_font = skin.path_font(p + "/title_font");
    m_title_color = rgb(p, "title_color", skin);
    m_text_color = rgb(p, "text_elements_color", skin);
    m_acceleration = skin.float_value(p + "/joining", "acceleration");
    m_speed_max = skin.float_value(p + "/joining", "speed_max");
    m_back_acceleration = skin.float_value(p + "/joining", "back_acceleration");

    // The list's own outline set, under other names than the hint's.
    lumora::Skin& common = *lumora::common_skin();
    const std::string contour = p + "/contour_params";
    m_contour.color = rgb(contour, "color", common);
    m_contour.width = common.int_value(contour, "width");
    m_contour.alpha_0 = common.int_value(contour, "alpha0");
    m_contour.alpha_1 = common.int_value(contour, "alpha1");
    m_contour.smooth = true;
}

math::Box2<int> TaskListInterface::box() const
{
    return math::Box2<int>::from_position_dimensions(m_position, m_size);
}

// Whole pixels, the remainder staying unused at the right: a width of 100 in 3 columns gives cells
// of 33.
int TaskListInterface::cell_width() const
{
    return m_cols_num > 0 ? std::max(m_size.width, 0) / m_cols_num : 0;
}

// The height comes from the first rule that applies: the fixed picture height for a list of
// images, the fixed text height for the constant size type, then the rendered image, then a
// measurement of the text. cell_position() adds these up, so a change here moves all the elements
// below.
int TaskListInterface::element_height(const Element& element) const
{
    const std::shared_ptr<logic::TasksList> list = m_elements_task_list.lock();
    if (list && list->type() == kImages)
        return m_element_image_ly;
    if (m_element_ly_type == element_size_const)
        return m_element_text_ly;
    if (element.image)
        return element.image->GetHeight();
    if (element.text.empty())
        expect_failed("!element.text.empty()");
    // Reached before render() has made an image, as when add_element() tests the fit. Font and
    // width are those render() uses, so the measured height matches the later image.
    return lib::make_text_spot(element.text, m_elements_font, m_text_color, cell_width(), false)->dimensions().height;
}

// Adds up the elements above in the same column, as heights may differ. With the box at y 100,
// heights of 20 and 30 in rows 0 and 1 and a gap of 5, row 2 starts at 100 + 25 + 35 = 160.
math::Point2<float> TaskListInterface::cell_position(int column, int row) const
{
    float y = float(m_position.y);
    for (const Element& element : m_elements) {
        if (element.column == column && element.row < row)
            y += float(element_height(element) + m_elements_interval_y);
    }
    return {float(cell_width() * column + m_position.x), y};
}

// Fills a column from top to bottom before going on to the next. The count of elements serves as
// the next row because join() keeps the rows of a column without gaps: with 3 rows, a full column
// 0 and one element in column 1, the answer is {1, 1}.
std::optional<math::Point2<int>> TaskListInterface::first_free_cell() const
{
    for (int column = 0; column < m_cols_num; ++column) {
        const auto taken = std::count_if(m_elements.begin(), m_elements.end(), [&](const Element& element) {
            return element.column == column && element.row < m_rows_num;
        });
        if (taken < m_rows_num)
            return math::Point2<int>{column, int(taken)};
    }
    return std::nullopt;
}

// Asked again on each frame by draw_element(), since the counters change during play. A list of
// images falls to the default and gets an empty text, which is what makes render() take its
// picture branch.
std::wstring TaskListInterface::element_text(int task_index) const
{
    const std::shared_ptr<logic::TasksList> list = m_elements_task_list.lock();
    if (!list)
        return {};
    // A negative index stands for the necessary action, which is no entry of the list and has its
    // own title.
    if (task_index < 0)
        return text_of("menu/actions/" + list->necessary_action().title_key);
    switch (logic::checked_tasks_list_type(list->type())) {
    case int(logic::TaskListType::titles):
        if (const auto* titles = dynamic_cast<const logic::TasksListTitles*>(list.get()))
            return text_of("menu/objs/" + title_of(*titles, task_index));
        return {};
    case int(logic::TaskListType::pairs):
        if (const auto* pairs = dynamic_cast<const logic::TasksListPairs*>(list.get())) {
            // Mode 0 names the entry itself; in the other modes the text is one counter for the
            // whole list, whatever the index.
            if (pairs->task_mode() == 0)
                return text_of("menu/objs/" + title_of(*pairs, task_index) + "/pair");
            return text_of("menu/game/interface/tasks_list/pairs/left") + std::to_wstring(pairs->num_left());
        }
        return {};
    case int(logic::TaskListType::differences):
        if (const auto* differences = dynamic_cast<const logic::TasksListDifferences*>(list.get()))
            return text_of("menu/game/interface/tasks_list/differences/left") +
                   std::to_wstring(differences->num_left());
        return {};
    case int(logic::TaskListType::groups):
        if (const auto* groups = dynamic_cast<const logic::TasksListGroups*>(list.get())) {
            if (const logic::TaskGroup* group = groups->group_at(task_index))
                return text_of("menu/groups/" + group->title_key) + L" " + std::to_wstring(group->num);
        }
        return {};
    default:
        return {};
    }
}

// Gives only the main picture, made with the same cell size and outline as in render(); the second
// image and its offset are dropped.
std::shared_ptr<Vorn::MemoryImage> TaskListInterface::element_image(const logic::ImageTaskItem& item) const
{
    return make_object_image(m_session.objs_data_reader(), item, image_kind(), {cell_width(), m_element_image_ly},
                             m_contour)
        .image;
}

// Anything outside 0 to 2, or a set of objects of another class, comes out as 0, so
// make_object_image() gets one of three kinds.
int TaskListInterface::image_kind() const
{
    const auto* needed = dynamic_cast<const logic::NecessaryObjectsImages*>(
        m_desktop.game().play_params().necessary_objects.get());
    // A set not read from a level yet has no kind: outlines then.
    return needed && needed->image_type() >= 0 && needed->image_type() <= 2 ? needed->image_type() : 0;
}

// Makes the element's picture from its text or, when the text is empty, from its entry in the list
// of images. On failure image stays null, and draw_element() then draws nothing and tries again on
// the next frame.
void TaskListInterface::render(Element& element) const
{
    // Cleared first, so that an element now rendered as text keeps no second picture from before.
    element.second_image.reset();
    element.second_offset = {0, 0};
    if (!element.text.empty()) {
        element.image = lib::render_text(element.text, m_elements_font, m_text_color, cell_width(), false);
        return;
    }
    element.image.reset();
    const std::shared_ptr<logic::TasksList> list = m_elements_task_list.lock();
    const auto* images = dynamic_cast<const logic::TasksListImages*>(list.get());
    if (!images || element.task_index < 0 || std::size_t(element.task_index) >= images->items().size())
        return;
    const ObjectImage made = make_object_image(m_session.objs_data_reader(),
                                               images->items()[std::size_t(element.task_index)], image_kind(),
                                               {cell_width(), m_element_image_ly}, m_contour);
    element.image = made.image;
    element.second_image = made.second_image;
    element.second_offset = made.offset;
}

// Puts the entry into the cell if its height still fits in the box. The position and text must be
// set before the test, as it reads both.
void TaskListInterface::add_element(int task_index, const math::Point2<int>& cell)
{
    // As unsigned, a negative coordinate becomes a huge number, so one comparison rejects both
    // ends of the range.
    if (unsigned(cell.x) >= unsigned(m_cols_num) || unsigned(cell.y) >= unsigned(m_rows_num))
        return;
    Element element;
    element.column = cell.x;
    element.row = cell.y;
    element.task_index = task_index;
    const math::Point2<float> at = cell_position(cell.x, cell.y);
    element.x = at.x;
    element.y = at.y;
    element.text = element_text(task_index);
    // With the box ending at 300, an element at y 280 may be 20 high but not 21.
    if (float(m_position.y + m_size.height) >= element.y + float(element_height(element))) {
        render(element);
        m_elements.push_back(std::move(element));
        return;
    }
    // It does not fit: its task leaves the groups on show rather than overflow the box.
    const std::shared_ptr<logic::TasksList> list = m_desktop.game().tasks_list();
    if (list && list->type() == kImages)
        expect_failed(platform::utf8_to_ansi("В список задания не влезла картинка объекта").c_str());
    if (task_index < 0) {
        expect_failed("task_index >= 0");
        return;
    }
    if (!list)
        return;
    // The index has a meaning only in the list it came from, so the two must be the same before it
    // is taken out of the groups.
    if (list != m_elements_task_list.lock())
        expect_failed("tasks_list == m_elements_task_list.lock().get()");
    list->erase_from_output_groups(task_index);
}

// The action element is known by its index of -1; while it is there, no title is made or drawn.
bool TaskListInterface::has_action_element() const
{
    return std::any_of(m_elements.begin(), m_elements.end(),
                       [](const Element& element) { return element.task_index == -1; });
}

// Undoes the shift made by draw_title(). It must go together with dropping m_title_image, or the
// next title would take its height off a box already shortened.
void TaskListInterface::restore_box()
{
    m_position = m_initial_position;
    m_size = m_initial_size;
}

// Makes the title once and keeps it until m_title_image is reset. The caller has already made sure
// that the game has a list.
void TaskListInterface::draw_title(Vorn::Graphics& graphics)
{
    const std::shared_ptr<logic::TasksList> list = m_desktop.game().tasks_list();
    const std::string& key = m_desktop.game().play_params().tasks_list_title_key();
    if (!m_title_image && !key.empty() && !has_action_element()) {
        const auto spot = lib::make_text_spot(text_of(key), m_title_font, m_title_color, m_size.width, false);
        m_title_image = std::make_shared<Vorn::MemoryImage>();
        m_title_image->Create(spot->dimensions().width, spot->dimensions().height);
        Vorn::Graphics into(m_title_image.get());
        spot->draw(&into);
        // The box gives up its top to the title: at y 100 and height 300, a title 40 high leaves y
        // 140 and height 260, and is itself drawn at 140 - 40 = 100.
        m_position.y += m_title_image->GetHeight();
        m_size.height -= m_title_image->GetHeight();
    }
    // An empty panel with nothing left to find shows no title, though its image and the shortened
    // box remain.
    if (m_title_image && (!m_elements.empty() || list->remaining() != 0) && !has_action_element())
        graphics.DrawImage(*m_title_image, m_position.x + (m_size.width - m_title_image->GetWidth()) / 2,
                           m_position.y - m_title_image->GetHeight());
}

// Runs on each frame and adds only what is not yet there, so entries already on show keep their
// elements and positions.
void TaskListInterface::fill()
{
    const std::shared_ptr<logic::TasksList> list = m_desktop.game().tasks_list();
    if (!m_elements.empty() && m_elements_task_list.lock() != list)
        return;  // the old list's elements are still fading
    m_elements_task_list = list;
    // A copy: an element that does not fit takes its index out of the group.
    const logic::TasksList::IndexSet shown = list->output_group_0();
    for (int index : shown) {
        const bool present = std::any_of(m_elements.begin(), m_elements.end(),
                                         [index](const Element& element) { return element.task_index == index; });
        if (present)
            continue;
        const std::optional<math::Point2<int>> cell = first_free_cell();
        // The entries left over get their chance at a later call, when a cell has come free.
        if (!cell)
            break;
        add_element(index, *cell);
    }
    const logic::NecessaryAction& action = list->necessary_action();
    // The action takes over once no task remains, and only if it has both a title and an object;
    // is_finished() drops the element by the same two strings.
    if (list->remaining() == 0 && !action.title_key.empty() && !action.dyn_obj_id.empty() && !has_action_element()) {
        m_title_image.reset();
        // Before add_element(), which reads the box: the action element starts at the top, where
        // the title was.
        restore_box();
        add_element(-1, {0, 0});
    }
}

// One frame of the panel. Time moves here too, as dt drives the fades, the motion and the hint, so
// a second call in a frame would run them faster.
void TaskListInterface::draw(Vorn::Graphics& graphics, float dt)
{
    if (g_draw_control_rect.value()) {
        Vorn::Graphics g(graphics);
        g.SetColor(Vorn::Color(255, 255, 255));
        g.DrawRect(m_position.x, m_position.y, m_size.width, m_size.height);
    }
    const std::shared_ptr<logic::TasksList> list = m_desktop.game().tasks_list();
    if (!list)
        return;
    // The grid must be able to hold as many entries as the list needs to have on show at once.
    if (m_cols_num * m_rows_num < list->output_group_0_required_size())
        expect_failed("cols_num * rows_num >= tasks_list->output_group_0_required_size()");
    draw_title(graphics);
    // New entries are chosen only once the panel has settled.
    const bool settled = std::all_of(m_elements.begin(), m_elements.end(), [this](const Element& element) {
        return element.speed == 0.0f && !is_finished(element);
    });
    // An empty panel counts as settled too, so the first entries of a list are chosen in this way
    // as well. Until then fill() works with the group as it stands.
    if (settled)
        list->invalidate_output_group_0();
    fill();
    for (auto it = m_elements.begin(); it != m_elements.end();) {
        update_element(*it, dt);
        // erase() returns the next element, so the iterator must not be advanced again.
        if (it->state == Element::gone) {
            it = m_elements.erase(it);
            continue;
        }
        draw_element(graphics, *it);
        ++it;
    }
    // The hint is drawn over the elements, and the top parts of the effects go over the hint,
    // hence the second loop.
    m_hint.update(dt);
    m_hint.draw(graphics);
    for (const Element& element : m_elements) {
        if (element.effect)
            element.effect->draw_top(graphics, {element.x, element.y}, element.speed == 0.0f);
    }
}

// Takes the element one step through its states. A task may be done while its element still fades
// in; it then starts to vanish without reaching full alpha first.
void TaskListInterface::update_element(Element& element, float dt)
{
    switch (element.state) {
    case Element::appearing:
        // The cap at exactly 255 is what lets the next line compare for equality. At a speed of
        // 510 the fade takes half a second.
        element.alpha = std::min(255.0f, element.alpha + m_appear_alpha_speed * dt);
        if (element.alpha == 255.0f)
            element.state = Element::shown;
        if (is_finished(element))
            start_disappearance(element);
        break;
    case Element::shown:
        if (is_finished(element))
            start_disappearance(element);
        break;
    case Element::disappearing:
        if (element.effect)
            element.effect->update(dt);
        // Gone is only a mark; draw() does the erasing, as it holds the iterator.
        if (!element.effect || element.effect->finished())
            element.state = Element::gone;
        break;
    default:
        break;
    }
    // Done in each state: a vanishing element still counts as a row, so those below it move up
    // only after it has been erased.
    join(element, dt);
}

// The element closes a gap above it: it accelerates up to the cap, brakes
// so as to stop on its new cell, and snaps onto it. Without braking it runs
// at the cap and snaps.
void TaskListInterface::join(Element& element, float dt)
{
    // The new row is the number of elements above. When row 1 goes out of rows 0 to 3, row 2 finds
    // one element above it and becomes 1, then row 3 finds two and becomes 2.
    element.row = int(std::count_if(m_elements.begin(), m_elements.end(), [&](const Element& other) {
        return other.column == element.column && other.row < element.row;
    }));
    const float target = cell_position(element.column, element.row).y;
    // Positive while the element is below its cell and has to move up.
    const float d = element.y - target;
    if (d == 0.0f)
        return;
    float& v = element.speed;
    const float b = m_back_acceleration;
    bool braked = false;
    if (b > 0.0f && v > 0.0f) {
        const float t = v / b;
        // The way needed to stop from speed v: at 100 with a braking of 200, t is 0.5 and the way
        // is 50 - 25 = 25. Braking starts when no more than that is left.
        const float stopping = v * t - b * t * t / 2.0f;
        if (std::fabs(d) <= stopping) {
            braked = true;
            v -= b * dt;
            // A long frame may take more speed than there is. Half the earlier speed is kept then,
            // as stopping / t equals v / 2, or 50 for a speed of 100; at zero the element would
            // halt short of its cell.
            if (v <= 0.0f)
                v = stopping / t;
        }
    }
    if (!braked)
        v = std::min(v + m_acceleration * dt, m_speed_max);
    const float step = v * dt;
    // When the target lies below the element, d is negative and the test holds at once: the
    // element jumps down rather than glides.
    if (step >= d) {
        element.y = target;
        v = 0.0f;
    } else {
        element.y -= step;
    }
}

// Draws the element or, once it is vanishing, its effect in its place.
void TaskListInterface::draw_element(Vorn::Graphics& graphics, Element& element)
{
    if (!is_finished(element)) {
        // Counters of pairs, differences and groups change the text.
        const std::wstring text = element_text(element.task_index);
        // A list of images has an empty text both times, so its picture is made once and not on
        // each frame.
        if (!element.image || text != element.text) {
            element.text = text;
            render(element);
        }
    }
    // At rest the element is drawn on whole pixels; in motion fractions are kept, so that slow
    // movement does not go in steps.
    const bool integer = element.speed == 0.0f;
    if (element.state == Element::disappearing) {
        if (!element.effect)
            return;
        if (integer)
            element.effect->draw(graphics, math::Point2<int>{int(element.x), int(element.y)});
        else
            element.effect->draw(graphics, math::Point2<float>{element.x, element.y});
        return;
    }
    if (!element.image)
        return;
    // Centred in the cell: an image 60 wide in a cell of 100 starts 20 from the left.
    const float x = element.x + float(cell_width() - element.image->GetWidth()) / 2.0f;
    const float y = element.y + float(element_height(element) - element.image->GetHeight()) / 2.0f;
    Vorn::Graphics g(graphics);
    // Only an appearing element needs its alpha applied; a shown one has reached 255.
    if (element.state == Element::appearing) {
        g.SetColor(Vorn::Color(255, 255, 255, int(element.alpha)));
        g.SetColorizeImages(true);
    }
    if (integer)
        g.DrawImage(*element.image, int(x), int(y));
    else
        g.DrawImageF(*element.image, x, y);
}

// Gives the effects a picture of the whole cell, with the image centred as draw_element() centres
// it. The effect is drawn at the cell's corner, so the image does not jump when the element starts
// to vanish.
std::shared_ptr<Vorn::MemoryImage> TaskListInterface::cell_image(const Element& element,
                                                                 const std::shared_ptr<Vorn::MemoryImage>& image,
                                                                 const math::Point2<int>& shift) const
{
    if (!image)
        return nullptr;
    auto cell = std::make_shared<Vorn::MemoryImage>();
    cell->Create(cell_width(), element_height(element));
    Vorn::Graphics into(cell.get());
    // A larger image sits left of and above the corner by half the excess.
    into.DrawImage(*image, (cell_width() - image->GetWidth()) / 2 + shift.x,
                   (element_height(element) - image->GetHeight()) / 2 + shift.y);
    return cell;
}

// The fade is tried first, and the brush only if the fade's parameters do not load. Only the fade
// takes over the alpha reached so far. An element that has no image gets no effect.
void TaskListInterface::start_disappearance(Element& element)
{
    std::shared_ptr<ElementDisappearance> effect;
    if (element.image) {
        DisappearanceByAlphaParams fade;
        DisappearanceByBrushParams brush;
        if (fade.load(*lumora::common_skin(), m_path + "/DisappearanceByAlphaParams")) {
            effect = std::make_shared<DisappearanceByAlpha>(cell_image(element, element.image, {0, 0}),
                                                            element.alpha, fade);
        } else if (brush.load(m_path + "/DisappearanceByBrushParams")) {
            // The object goes where it sits inside its outline.
            const math::Point2<int> outline_corner{(cell_width() - element.image->GetWidth()) / 2,
                                                   (element_height(element) - element.image->GetHeight()) / 2};
            std::shared_ptr<Vorn::MemoryImage> object;
            if (element.second_image) {
                // cell_image() will centre the object, so its centred place is taken off again.
                // With a cell of 100, an outline of 60, an object of 40 and an offset of 5, the
                // shift is 20 + 5 - 30 = -5 and the object lands at 30 - 5 = 25, which is 5 inside
                // the outline.
                const math::Point2<int> centred{(cell_width() - element.second_image->GetWidth()) / 2,
                                                (element_height(element) - element.second_image->GetHeight()) / 2};
                object = cell_image(element, element.second_image,
                                    outline_corner + element.second_offset - centred);
            }
            effect = std::make_shared<DisappearanceByBrush>(cell_image(element, element.image, {0, 0}), object,
                                                            brush);
        }
    }
    // Without an effect the element is gone at its next update.
    set_effect(element, std::move(effect));
}

// The one way into the disappearing state. Both callers leave out elements already in it, so
// action 54 goes out once for an element; the action element sends -1.
void TaskListInterface::set_effect(Element& element, std::shared_ptr<ElementDisappearance> effect)
{
    element.state = Element::disappearing;
    element.effect = std::move(effect);
    logic::GameAction action(54, std::make_shared<logic::GameActionData_Value<int>>(element.task_index));
    m_packet_client.send(action);
}

void TaskListInterface::on_click(const math::Point2<int>& point)
{
    // The indices are gathered before anything is sent, so no iterator into m_elements is held
    // while the actions go out.
    std::vector<int> clicked;
    for (const Element& element : m_elements) {
        const int x = int(element.x);
        const int y = int(element.y);
        // The action element is left out, so the indices sent are not negative. The right and
        // bottom edges are open, so a point on the border of two cells belongs to one of them.
        if (element.task_index >= 0 && point.x >= x && point.x < x + cell_width() && point.y >= y &&
            point.y < y + element_height(element))
            clicked.push_back(element.task_index);
    }
    for (int index : clicked) {
        logic::GameAction action(53, std::make_shared<logic::GameActionData_Value<int>>(index));
        m_packet_client.send(action);
        // Read again for each index, as the game's list may be another one after the action
        // before.
        const std::shared_ptr<logic::TasksList> list = m_desktop.game().tasks_list();
        if (g_cheating.value() && list && list == m_elements_task_list.lock())
            logic::take_element_obj(m_desktop.game(), *list, unsigned(index));
    }
}

// Sends the old elements off with a fade of their own, whatever effect the skin sets for tasks
// done. The new list gets its elements from fill() once these are gone.
void TaskListInterface::on_task_list_changed()
{
    if (!m_elements.empty()) {
        DisappearanceByAlphaParams fade;
        if (!fade.load(*lumora::common_skin(), m_path + "/on_change_task_list/DisappearanceByAlphaParams"))
            expect_failed("loaded");
        for (Element& element : m_elements) {
            // Elements already vanishing keep the effect they have; a new one would start them
            // over.
            if (element.state != Element::disappearing)
                set_effect(element, std::make_shared<DisappearanceByAlpha>(
                                        cell_image(element, element.image, {0, 0}), element.alpha, fade));
        }
    }
    // The next draw_title() makes a title from the new key and shortens the box afresh.
    m_title_image.reset();
    restore_box();
}

// Drops the elements at once, with no effect and no action 54. The title and the box stay as they
// are.
void TaskListInterface::clear()
{
    m_elements.clear();
}

void TaskListInterface::reset()
{
    clear();
    m_hint.reset();
}

// Unlike on_click(), this also finds the action element and those still vanishing. The pointer is
// good only until the element is erased, so it should not be kept from one frame to the next.
const TaskListInterface::Element* TaskListInterface::element_at(const math::Point2<float>& point) const
{
    for (const Element& element : m_elements) {
        if (element.x <= point.x && point.x < element.x + float(cell_width()) && element.y <= point.y &&
            point.y < element.y + float(element_height(element)))
            return &element;
    }
    return nullptr;
}

// Tells whether the element has to go. One from another list than the game's counts as finished,
// and this must be tested first, since its index means nothing in the new list.
bool TaskListInterface::is_finished(const Element& element) const
{
    const std::shared_ptr<logic::TasksList> list = m_desktop.game().tasks_list();
    if (!list || m_elements_task_list.lock() != list)
        return true;
    if (element.task_index >= 0)
        return list->is_done(element.task_index);
    const logic::NecessaryAction& action = list->necessary_action();
    return action.title_key.empty() || action.dyn_obj_id.empty();
}

} // namespace vantr::game::gui

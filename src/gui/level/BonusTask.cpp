/*
 * Runs the bonus sheet as a small state machine driven by the level's task list. Each update()
 * either advances a slide or compares the state with output_group_1_cur: entries there bring a
 * hidden sheet in, and an empty group sends a shown one out. show() builds the text lines once
 * through fill(), so later changes reach the entries through the packet handler, which marks them
 * crossed. update() then advances each stroke, draw() paints it, and the end of the slide out
 * clears the entries.
 */
#include "gui/level/BonusTask.h"

#include "core/SingleSession.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/TextImages.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_EraseFromTask.h"
#include "logic/ObjsDataManager.h"
#include "logic/PlayMode.h"
#include "logic/TaskElementQueries.h"
#include "logic/TasksList.h"
#include "logic/TasksListImages.h"
#include "logic/TasksListPairs.h"
#include "logic/TasksListTitles.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"
#include "lumora/ValueParsers.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<bool> g_draw_control_rect("debug/@draw_control_rect", false);
const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);

const std::string g_path = "menu/game/interface/BonusTask";
const std::string g_sounds = "data/sound/game/BonusTask/";

// The slide: 100 pixels per second², at most 100 per second.
constexpr float kSlide = 100.0f;

// Object names live in the level skin under their title key: the key "lamp" is looked up as
// "menu/objs/lamp".
std::wstring object_name(const std::string& title_key)
{
    return lumora::skin()->text("menu/objs/" + title_key);
}

template <class List>
std::string title_at(const logic::TasksList& list, int index)
{
    // Gives an empty string when the list is of another type or the index is out of range. The
    // negative test has to come before the cast to an unsigned size.
    const auto* typed = dynamic_cast<const List*>(&list);
    return typed && index >= 0 && std::size_t(index) < typed->titles().size() ? typed->titles()[std::size_t(index)]
                                                                               : "";
}

} // namespace

BonusTask::BonusTask(GameDesktop& desktop, core::SingleSession& session)
    : m_desktop(desktop), m_packet_client(&session.packets_sender())
{
    m_image = m_images.load_image("data/Gui/images/bonus_task");
    if (!m_image)
        expect_failed("m_image");
    lumora::Skin& common = *lumora::common_skin();
    m_position = common.position(g_path);
    // Starts one background width left of the resting place: with a resting x of 10 and a width of
    // 200, x is -190.
    m_x = float(m_position.x - background_width());
    m_y = float(m_position.y);
    m_box = math::Box2<int>::from_position_dimensions(common.position(g_path + "/elements_box"),
                                                      common.dimensions(g_path + "/elements_box"));
    m_cross_time = common.float_value(g_path, "cross_time");
    // Packets that carry other data are ignored. The handler just sets the mark and plays the
    // sound; the stroke itself grows in update().
    m_packet_client.connect(33, [this](logic::GameAction& action) {
        const auto erased = action.data<logic::GameActionData_EraseFromTask>();
        if (!erased)
            return;
        for (BonusTaskElement& element : m_elements) {
            if (element.task_index == erased->element) {
                element.crossed = true;
                lumora::play_sound(g_sounds + "element_cross");
            }
        }
    });
}

BonusTask::~BonusTask() = default;

int BonusTask::background_width() const
{
    // Without an image the width is 0, so both slides start on their target.
    return m_image ? m_image->GetCelWidth() : 0;
}

math::Box2<int> BonusTask::rect() const
{
    return math::Box2<int>::from_position_size(m_position, background_width(),
                                               m_image ? m_image->GetCelHeight() : 0);
}

void BonusTask::clear()
{
    // The horizontal position is left as it is; show() restarts the motion from the left, and
    // nothing is drawn while hidden.
    m_state = hidden;
    m_elements.clear();
}

void BonusTask::show()
{
    m_state = sliding_in;
    m_motion.start(float(m_position.x - background_width()), float(m_position.x), kSlide, kSlide, kSlide);
    // The lines are rendered before the first sliding frame, since draw() paints entries during
    // the slide as well.
    fill();
    lumora::play_sound(g_sounds + "appear");
}

void BonusTask::hide()
{
    // The entries stay in place so that they leave together with the sheet; update() clears them
    // when the motion is done.
    m_state = sliding_out;
    // No braking: it runs at the cap and stops on the target.
    m_motion.start(float(m_position.x), float(m_position.x - background_width()), kSlide, kSlide, 0.0f);
    lumora::play_sound(g_sounds + "disappear");
}

void BonusTask::update(float dt)
{
    // Without a task list everything stands still, a slide or stroke already begun included.
    const std::shared_ptr<logic::TasksList> list = m_desktop.game().tasks_list();
    if (!list)
        return;
    // One call makes at most one change of state. A group that empties during the slide in is
    // noticed after the sheet has arrived, and a new group during the slide out waits until the
    // sheet is hidden.
    switch (m_state) {
    case sliding_in:
        m_motion.update(dt);
        m_x = m_motion.value();
        if (m_motion.done())
            m_state = shown;
        break;
    case shown:
        // The current group decides when to leave, while fill() lists output_group_1.
        if (list->output_group_1_cur().empty())
            hide();
        break;
    case sliding_out:
        m_motion.update(dt);
        m_x = m_motion.value();
        if (m_motion.done())
            clear();
        break;
    // The hidden state lands here and waits for a group with entries.
    default:
        if (!list->output_group_1_cur().empty())
            show();
        break;
    }
    // Strokes advance in every state, so one begun just before the sheet leaves goes on during the
    // slide. With a cross time of 2 seconds and a dt of 0.1, a step adds 0.05.
    for (BonusTaskElement& element : m_elements) {
        if (!element.crossed)
            continue;
        // A cross time of 0 strikes at once.
        element.cross_progress =
            m_cross_time > 0.0f ? std::min(1.0f, element.cross_progress + dt / m_cross_time) : 1.0f;
    }
}

// Builds the numbered text of one entry, finding the name in the way the play mode defines its
// tasks. The task list must exist, as it is dereferenced without a test; fill() checks it first. A
// mode that has no name for an entry reports a failed expectation and leaves the name empty.
std::wstring BonusTask::entry_text(int number, int task_index) const
{
    logic::Game& game = m_desktop.game();
    const std::shared_ptr<logic::TasksList> list = game.tasks_list();
    std::wstring name;
    switch (game.play_mode()) {
    case logic::by_title:
        name = object_name(title_at<logic::TasksListTitles>(*list, task_index));
        break;
    case logic::search_pairs: {
        const auto* pairs = dynamic_cast<const logic::TasksListPairs*>(list.get());
        // The second object of a pair has its own text, stored under the first one's key with
        // "/pair" added.
        if (pairs && pairs->task_mode() == 0)
            name = object_name(title_at<logic::TasksListPairs>(*list, task_index) + "/pair");
        else
            expect_failed("play_mode == search_pairs && type == t_num");
        break;
    }
    case logic::search_differences:
        expect_failed("play_mode == search_differences");
        break;
    case logic::by_image: {
        // Image tasks carry no title of their own, so the name goes from the element to its
        // presentation and from there to the catalogue's title key.
        const std::string presentation = logic::element_presentation_name(game, *list, unsigned(task_index));
        const auto& catalogue = game.objs_data_manager();
        if (catalogue && catalogue->presentation_exists(presentation))
            name = object_name(catalogue->presentation_title_key(presentation));
        else
            expect_failed("m_game_desktop.game().objs_data_manager().presentation_exists(pres_name)");
        break;
    }
    case logic::by_keys:
        expect_failed("play_mode == by_keys");
        break;
    case 5:  // one past the last mode
        expect_failed("play_mode == play_mode_size");
        break;
    default:
        expect_failed("play_mode == none");
        break;
    }
    // Number 3 and the name "Lamp" give "3. Lamp"; an empty name leaves "3. ".
    return std::to_wstring(number) + L". " + name;
}

// Rebuilds the entries from scratch: the title first, then one entry for each index of the group.
// The order matters, as each offset is worked out from the entry before it.
void BonusTask::fill()
{
    m_elements.clear();
    lumora::Skin& common = *lumora::common_skin();
    Vorn::Font* title_font = common.font(g_path + "/title");
    Vorn::Font* items_font = common.font(g_path + "/items");
    const Vorn::Color title_color = color_from_rgb(rgb_from_str(common.string(g_path, "title_color")));
    const Vorn::Color items_color = color_from_rgb(rgb_from_str(common.string(g_path, "items_color")));
    const int width = m_box.right - m_box.left;
    auto cross = m_images.load_image("data/gui/images/bonus_task_item_cross");

    // The title keeps the default task index of -1, which marks it for the offset rule below and
    // keeps it out of the click test. Its offset stays 0, the top of the box.
    BonusTaskElement title;
    title.lines = lib::render_text_lines(lumora::skin()->text(g_path + "/title"), title_font, title_color, width, false);
    title.cross_image = cross;
    m_elements.push_back(title);

    // With no list the sheet holds the title alone.
    const std::shared_ptr<logic::TasksList> list = m_desktop.game().tasks_list();
    if (!list)
        return;
    const std::string box_path = g_path + "/elements_box";
    const int title_interval_y = common.int_value(box_path, "title_interval_y");
    const int items_interval_y = common.int_value(box_path, "items_interval_y");
    // Numbers follow the position in the group and start at 1; they are unrelated to the task
    // indices.
    int number = 1;
    for (int index : list->output_group_1()) {
        BonusTaskElement entry;
        entry.task_index = index;
        entry.cross_image = cross;
        if (!entry.cross_image)
            expect_failed("cross_image");
        entry.lines = lib::render_text_lines(entry_text(number++, index), items_font, items_color, width, true);
        // This reference points into the vector and must not be used after the push_back below,
        // which may move the elements.
        const BonusTaskElement& previous = m_elements.back();
        // With a title 30 high and a title interval of 10, the first entry starts at 40. If that
        // entry is 20 high and the items interval is 5, the next starts at 65.
        entry.offset = previous.task_index < 0 ? previous.height() + title_interval_y
                                               : previous.offset + previous.height() + items_interval_y;
        // The stroke is cut from the cross image and never drawn wider than it, so a wider line
        // would keep an unstruck end.
        for (const auto& line : entry.lines) {
            if (cross && line && line->GetWidth() > cross->GetCelWidth())
                expect_failed(
                    platform::utf8_to_ansi("Ширина картинки перечеркивания дожна быть не меньше ширины строк").c_str());
        }
        m_elements.push_back(std::move(entry));
    }
}

// Paints all entries relative to the sheet's corner at ox, oy. The integer flag picks whole-pixel
// drawing for the resting sheet; the sliding one uses fractional positions.
void BonusTask::draw_entries(Vorn::Graphics& graphics, float ox, float oy, bool integer)
{
    for (const BonusTaskElement& element : m_elements) {
        const int n = int(element.lines.size());
        int above = 0;
        for (int k = 0; k < n; ++k) {
            const auto& line = element.lines[std::size_t(k)];
            // A missing line takes no height here, which agrees with BonusTaskElement::height().
            if (!line)
                continue;
            const int w = line->GetWidth();
            const float x = ox + float(m_box.left + (m_box.right - m_box.left - w) / 2);
            const float y = oy + float(m_box.top + element.offset + above);
            // Advanced as soon as x and y are known, because the checks below may skip the rest of
            // the pass.
            above += line->GetCelHeight();
            integer ? graphics.DrawImage(*line, int(x), int(y)) : graphics.DrawImageF(*line, x, y);
            if (!element.crossed || !element.cross_image)
                continue;
            // The stroke runs through the lines one after another.
            const float share = std::clamp((element.cross_progress - float(k) / float(n)) * float(n), 0.0f, 1.0f);
            // Each of n lines gets an equal part of the progress. With two lines at 0.75, the
            // first has a share of 1 and the second (0.75 - 0.5) * 2 = 0.5, so half of its width
            // is struck.
            const int cross_width = std::min(element.cross_image->GetCelWidth(), int(float(w) * share));
            if (cross_width <= 0)
                continue;
            const Vorn::Rect part(0, 0, cross_width, element.cross_image->GetCelHeight());
            integer ? graphics.DrawImage(*element.cross_image, int(x), int(y), part)
                    : graphics.DrawImageF(*element.cross_image, x, y, part);
        }
    }
}

void BonusTask::draw(Vorn::Graphics& graphics)
{
    switch (m_state) {
    case sliding_in:
    case sliding_out:
        if (m_image)
            graphics.DrawImageF(*m_image, m_x, m_y);
        draw_entries(graphics, m_x, m_y, false);
        break;
    case shown:
        if (m_image)
            graphics.DrawImage(*m_image, m_position.x, m_position.y);
        draw_entries(graphics, float(m_position.x), float(m_position.y), true);
        if (g_draw_control_rect.value()) {
            // The colour is set on a copy, which leaves the caller's graphics state unchanged.
            Vorn::Graphics g(graphics);
            g.SetColor(Vorn::Color(255, 255, 255));
            g.DrawRect(m_position.x + m_box.left, m_position.y + m_box.top, m_box.right - m_box.left,
                       m_box.bottom - m_box.top);
        }
        break;
    default:
        break;
    }
}

// Takes the objects of the entries under the point, and works just with the cheating setting on. A
// hidden sheet has no entries after clear(), so a click finds nothing there.
void BonusTask::on_developer_click(const math::Point2<int>& point)
{
    if (!g_cheating.value())
        return;
    // The indices are collected first and the objects taken afterwards, so the hit test is
    // complete before any game state changes.
    std::vector<int> taken;
    for (const BonusTaskElement& element : m_elements) {
        // Uses the moving position, so entries can also be hit during a slide. The whole box width
        // counts, not just the text.
        const int x = m_box.left + int(m_x);
        const int y = m_box.top + int(m_y) + element.offset;
        // The right and bottom borders are excluded, so a point on the line between two touching
        // entries belongs to the lower one.
        if (element.task_index >= 0 && point.x >= x && point.x < x + (m_box.right - m_box.left) && point.y >= y &&
            point.y < y + element.height())
            taken.push_back(element.task_index);
    }
    const std::shared_ptr<logic::TasksList> list = m_desktop.game().tasks_list();
    for (int index : taken) {
        if (list)
            logic::take_element_obj(m_desktop.game(), *list, unsigned(index));
    }
}

} // namespace vantr::game::gui

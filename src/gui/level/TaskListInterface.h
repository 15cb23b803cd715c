#pragma once

#include "gui/render/ContourParams.h"
#include "gui/level/ElementSizeType.h"
#include "gui/level/TaskElement.h"
#include "gui/level/TaskElementHintImage.h"
#include "logic/GamePacketClient.h"
#include "vantr/Box2.h"
#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"

#include "framework/graphics/Color.h"

#include <list>
#include <memory>
#include <optional>
#include <string>

namespace Vorn {
class Font;
class Graphics;
class MemoryImage;
}

namespace vantr::game::core {
class SingleSession;
}

namespace vantr::game::logic {
struct ImageTaskItem;
class TasksList;
}

namespace vantr::game::gui {

class ElementDisappearance;
class GameDesktop;

// What the player must find, in the panel: a grid of elements, one per
// entry of the level's task list on show, each a line of text or a small
// picture of the object, under a title. Elements fade in, stay while their
// task is open, vanish by the skin's effect when it is done, and those below
// close the gap with a braked motion. A new task list fades the old
// elements out before its own appear. Clicks on elements go out as action
// 53, elements starting to vanish as action 54.
class TaskListInterface
{
public:
    using Element = TaskElement;

    TaskListInterface(GameDesktop& desktop, core::SingleSession& session, const std::string& path);
    ~TaskListInterface();

    void draw(Vorn::Graphics& graphics, float dt);
    void on_click(const math::Point2<int>& point);
    void on_task_list_changed();
    void clear();
    // The same, and the hint image starts afresh.
    void reset();

    // The first element whose cell holds the point; null when none.
    const Element* element_at(const math::Point2<float>& point) const;
    bool is_finished(const Element& element) const;
    // The element image of an object presentation: its outline, icon or
    // part as the play parameters ask.
    std::shared_ptr<Vorn::MemoryImage> element_image(const logic::ImageTaskItem& item) const;
    const std::weak_ptr<logic::TasksList>& elements_task_list() const { return m_elements_task_list; }

    math::Box2<int> box() const;
    const std::list<Element>& elements() const { return m_elements; }
    const TaskElementHintImage& hint_image() const { return m_hint; }

private:
    void load_layout();
    int cell_width() const;
    int element_height(const Element& element) const;
    math::Point2<float> cell_position(int column, int row) const;
    std::optional<math::Point2<int>> first_free_cell() const;
    std::wstring element_text(int task_index) const;
    // 0 outline, 1 icon, 2 part: the play parameters' image kind.
    int image_kind() const;
    void render(Element& element) const;
    void add_element(int task_index, const math::Point2<int>& cell);
    void draw_title(Vorn::Graphics& graphics);
    void fill();
    void update_element(Element& element, float dt);
    void join(Element& element, float dt);
    void draw_element(Vorn::Graphics& graphics, Element& element);
    std::shared_ptr<Vorn::MemoryImage> cell_image(const Element& element,
                                                  const std::shared_ptr<Vorn::MemoryImage>& image,
                                                  const math::Point2<int>& shift) const;
    void start_disappearance(Element& element);
    void set_effect(Element& element, std::shared_ptr<ElementDisappearance> effect);
    bool has_action_element() const;
    void restore_box();

    GameDesktop& m_desktop;
    core::SingleSession& m_session;
    logic::GamePacketClient m_packet_client;
    std::weak_ptr<logic::TasksList> m_elements_task_list;
    std::shared_ptr<Vorn::MemoryImage> m_title_image;
    std::list<Element> m_elements;
    std::string m_path;
    math::Point2<int> m_position;
    math::Dimensions2<int> m_size;
    math::Point2<int> m_initial_position;
    math::Dimensions2<int> m_initial_size;
    int m_rows_num = 0;
    int m_cols_num = 0;
    ElementSizeType m_element_ly_type = element_size_const;
    int m_element_text_ly = 0;
    int m_element_image_ly = 0;
    int m_elements_interval_y = 0;
    float m_appear_alpha_speed = 0.0f;
    Vorn::Font* m_elements_font = nullptr;
    Vorn::Font* m_title_font = nullptr;
    Vorn::Color m_title_color{255, 255, 255};
    Vorn::Color m_text_color{255, 255, 255};
    float m_acceleration = 0.0f;
    float m_speed_max = 0.0f;
    float m_back_acceleration = 0.0f;
    ContourParams m_contour;
    TaskElementHintImage m_hint;
};

} // namespace vantr::game::gui

/*
 * Shows a picture for the task element under the cursor, fading from one picture to the next.
 * update() compares the hovered element with m_shown_index and calls show() when they differ.
 * show() hands the current picture to a fade-out and prepares the next one, and later updates run
 * the two fades in turn.
 */
#include "gui/level/TaskElementHintImage.h"

#include "core/SingleSession.h"
#include "gui/render/ObjectImage.h"
#include "gui/render/DisappearanceByAlpha.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/TaskListInterface.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_Value.h"
#include "logic/ImageTaskItem.h"
#include "logic/TaskElementQueries.h"
#include "logic/TasksList.h"
#include "vantr/Expect.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

TaskElementHintImage::TaskElementHintImage(GameDesktop& desktop, core::SingleSession& session,
                                           TaskListInterface& owner, const std::string& path)
    : m_desktop(desktop), m_session(session), m_owner(owner)
{
    lumora::Skin& common = *lumora::common_skin();
    // Without this skin entry no box, fade parameters or packet handlers are set up.
    if (!common.value_exist(path + "/@position"))
        return;
    m_box = math::Box2<int>::from_position_dimensions(common.position(path), common.dimensions(path));
    m_contour.load(path + "/element_contour_params");
    const bool loaded0 = m_appearance_params.load(common, path + "/element_appearance_params");
    const bool loaded1 = m_disappearance_params.load(common, path + "/element_disappearance_params");
    if (!loaded0 || !loaded1)
        expect_failed("loaded0 && loaded1");
    m_packet_client.set_sender(&session.packets_sender());
    m_packet_client.connect(53, [](logic::GameAction&) {});
    // The action's value is compared with the index on show, so a packet with another value leaves
    // the picture alone.
    m_packet_client.connect(54, [this](logic::GameAction& action) {
        const auto data = action.data<logic::GameActionData_Value<int>>();
        if (!VANTR_EXPECT(data))
            return;
        if (data->value == m_shown_index)
            show(-1);
    });
}

TaskElementHintImage::~TaskElementHintImage() = default;

void TaskElementHintImage::update(float dt)
{
    if (m_box.right - m_box.left <= 0 || m_box.bottom - m_box.top <= 0)
        return;
    const TaskListInterface::Element* element = m_owner.element_at(m_desktop.cursor_position_f());
    // With no element under the cursor and a picture on show, show(-1) starts the fade-out. An
    // element with task index -1 gets no picture, since -1 also means none.
    if (!element || element->task_index != m_shown_index)
        show(!element || m_owner.is_finished(*element) ? -1 : element->task_index);
    // One fade at a time: a new picture fades in only once the old one is gone.
    if (m_disappearance) {
        m_disappearance->update(dt);
        if (m_disappearance->finished()) {
            m_disappearance.reset();
            m_old_image.reset();
        }
    } else if (m_appearance) {
        m_appearance->update(dt);
        if (m_appearance->finished())
            m_appearance.reset();
    }
}

void TaskElementHintImage::show(int index)
{
    m_shown_index = index;
    // A fade-out already running is left to finish. Moving from task 1 to 2 and quickly on to 3
    // drops picture 2 unseen, and 3 waits for 1 to fade.
    if (!m_disappearance) {
        if (m_appearance) {
            m_old_image = m_image;
            // Starts from the alpha reached so far, so a half-faded picture does not jump to full
            // before it fades out.
            m_disappearance = std::make_shared<DisappearanceByAlpha>(m_image, m_appearance->alpha(),
                                                                     m_disappearance_params);
        } else if (m_image) {
            m_old_image = m_image;
            m_disappearance = std::make_shared<DisappearanceByAlpha>(m_image, 255.0f, m_disappearance_params);
        }
    }
    m_appearance.reset();
    m_image.reset();
    if (index < 0) {
        m_shown_index = -1;
        return;
    }
    m_image = image_for_task(index);
    // A missing picture leaves m_shown_index at the task, so update() does not ask for it again
    // while the cursor stays there.
    if (m_image)
        m_appearance = std::make_shared<AppearanceByAlpha>(m_image, 0.0f, m_appearance_params);
}

std::shared_ptr<Vorn::MemoryImage> TaskElementHintImage::image_for_task(int index) const
{
    const std::shared_ptr<logic::TasksList> list = m_owner.elements_task_list().lock();
    if (!list) {
        expect_failed("!m_task_list_interface.elements_task_list().expired()");
        return nullptr;
    }
    logic::ImageTaskItem item;
    item.presentation_name = logic::element_presentation_name(m_desktop.game(), *list, unsigned(index));
    if (item.presentation_name.empty()) {
        expect_failed("!presentation_name.empty()");
        return nullptr;
    }
    return make_object_image(m_session.objs_data_reader(), item, 0,
                             {m_box.right - m_box.left, m_box.bottom - m_box.top}, m_contour)
        .image;
}

// Centres the image: a box 100 wide and an image 41 wide give an offset of 59 / 2 = 29. An image
// larger than the box gets a negative offset and sticks out on both sides.
math::Point2<int> TaskElementHintImage::place_of(const Vorn::MemoryImage& image) const
{
    return {m_box.left + (m_box.right - m_box.left - image.GetWidth()) / 2,
            m_box.top + (m_box.bottom - m_box.top - image.GetHeight()) / 2};
}

void TaskElementHintImage::draw(Vorn::Graphics& graphics)
{
    if (m_disappearance) {
        if (m_old_image)
            m_disappearance->draw(graphics, place_of(*m_old_image));
    } else if (m_appearance) {
        // m_appearance is created only for a non-null m_image and goes whenever the image does, so
        // the image needs no check.
        m_appearance->draw(graphics, place_of(*m_image));
    } else if (m_image) {
        graphics.DrawImage(*m_image, place_of(*m_image).x, place_of(*m_image).y);
    }
}

// Drops everything at once, without a fade. With the index back at -1, the next update() starts
// anew for an unfinished element under the cursor.
void TaskElementHintImage::reset()
{
    m_old_image.reset();
    m_disappearance.reset();
    m_image.reset();
    m_appearance.reset();
    m_shown_index = -1;
}

} // namespace vantr::game::gui

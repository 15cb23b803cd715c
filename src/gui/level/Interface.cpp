#include "gui/level/Interface.h"

namespace vantr::game::gui {

struct Interface::Impl_
{
};

Interface::Interface() = default;

Interface::Interface(GameDesktop&, core::SingleSession&) : m(std::make_unique<Impl_>())
{
}

Interface::~Interface() = default;

void Interface::draw(Vorn::Graphics&, float, float) {}
std::shared_ptr<Vorn::MemoryImage> Interface::render_to_image() { return nullptr; }
void Interface::hide_buttons() {}
void Interface::set_on_menu(std::function<void()>) {}
void Interface::set_on_campaign(std::function<void()>) {}
math::Box2<int> Interface::panel_rect() const { return {}; }
math::Box2<int> Interface::tip_button_rect() const { return {}; }
math::Box2<int> Interface::time_rect() const { return {}; }
math::Box2<int> Interface::score_rect() const { return {}; }
math::Box2<int> Interface::tasks_box_rect() const { return {}; }
math::Box2<int> Interface::bonus_task_rect() const { return {}; }
math::Box2<int> Interface::fouls_rect() const { return {}; }
GameTipButton* Interface::tip_button() const { return nullptr; }
const logic::Parallelogram& Interface::coins_area() const
{
    static const logic::Parallelogram empty;
    return empty;
}
bool Interface::is_bonus_task_shown() const { return false; }
int Interface::task_elements_count() const { return 0; }
int Interface::task_element_alpha(int) const { return 0; }
std::shared_ptr<Vorn::MemoryImage> Interface::element_image(const std::string&) const { return nullptr; }
bool Interface::is_opaque_at(const math::Point2<int>&) const { return false; }
std::shared_ptr<Ghost> Interface::take_ghost() { return nullptr; }
void Interface::clear_tasks() {}
void Interface::reset() {}

} // namespace vantr::game::gui

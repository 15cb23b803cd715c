#pragma once

#include "minigames/common/TestableMiniGame.h"
#include "vantr/Point2.h"
#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::associations {

class AssociationAnswer;
class AssociationElement;
class AssociationQuestion;
struct AssociationsSettings;

// The associations game: numbered questions and numbered answers from the
// skin's texts. Clicking an answer and a question, in either order, sends
// the answer to the question; an answer sent to a taken question changes
// places with the one there, and two answers of which one rests on a
// question can be swapped directly. The host's test button judges: the game
// is complete when every question carries its right answer at rest.
class Associations : public lumora::MiniGameBase, public game::gui::TestableMiniGame
{
public:
    using ElementPtr = std::shared_ptr<AssociationElement>;

    Associations();
    ~Associations() override;

    // Fails for the record of another game.
    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    void reset() override;
    void draw(Vorn::Graphics* g) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    bool is_complete() override;
    void on_update(float seconds) override;

    // The test button.
    void check() override { check_answers(); }
    void check_answers();

    const AssociationsSettings& settings() const;
    math::Point2<int> cursor_position() const;
    // The moving element under the point nearest the end of the list, else
    // the still one nearest the end; answers come last, so they win.
    ElementPtr element_at(const math::Point2<int>& point) const;
    // Under the cursor and not moving.
    bool is_active(const AssociationElement& element) const;
    bool is_selected(const AssociationElement& element) const;
    // Loaded once per path; a path that does not load stays empty.
    std::shared_ptr<Vorn::MemoryImage> image(const std::string& path);

    // Questions 0 to Q-1, then answers 0 to A-1.
    const std::vector<ElementPtr>& elements() const;
    std::vector<AssociationQuestion*> questions() const;
    std::vector<AssociationAnswer*> answers() const;
    ElementPtr selected_answer() const;
    ElementPtr selected_question() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::associations

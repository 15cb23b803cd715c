#pragma once

#include "gui/app/BasicScreen.h"
#include "vantr/Box2.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {
class ImageTextPushButton;
class StaticText;
}

namespace vantr::game::gui {

// A short comic: one picture after another fades in over the darkened
// screen with a caption that types itself out, then flies to its place on
// the page, until the page is whole. The next button hurries each stage
// along; once the page is complete it closes the comic, which pops itself
// and tells its owner once.
class ComicsScreen : public BasicScreen
{
public:
    static constexpr int kAppearing = 0;
    static constexpr int kFlying = 1;
    static constexpr int kComplete = 2;

    struct Fragment
    {
        std::shared_ptr<Vorn::MemoryImage> image;
        math::Box2<int> rect; // where the picture ends on the page
        std::wstring text;
    };

    // The pictures are images_folder + "/image" + N from 0 up to the first
    // missing one; fragment N's place and caption are under
    // fragments_path + "/fragment" + N (common skin) and the text
    // fragments_path + "/@text" + N.
    ComicsScreen(ScreenSystem* system, const std::string& images_folder, const std::string& fragments_path,
                 std::function<void()> on_finished);
    ~ComicsScreen() override;

    void on_calculate() override;
    // A comic without pictures, or with "debug/@skip_comics" on, closes at once.
    void on_shown() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    // The next button.
    void on_next();

    int state() const { return m_state; }
    unsigned current() const { return m_current; }
    int alpha() const { return m_alpha; }
    float flight() const { return m_flight; }
    const std::vector<Fragment>& fragments() const { return m_fragments; }
    vantr::lumora::ImageTextPushButton& next_button() const { return *m_next; }
    vantr::lumora::StaticText& caption() const { return *m_text; }

private:
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_next;
    std::unique_ptr<vantr::lumora::StaticText> m_text;
    std::vector<Fragment> m_fragments;
    unsigned m_current = 0;
    int m_state = kAppearing;
    int m_alpha = 0;
    float m_flight = 0;
    int m_position_y;
    std::function<void()> m_on_finished;
    bool m_finished = false;

    void start_fragment(unsigned index);
    // After the current fragment: the next one, or the page is complete.
    void advance();
    void finish();
};

} // namespace vantr::game::gui

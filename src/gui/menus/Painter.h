#pragma once

#include "gui/render/BrushParams.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::lumora {
class Control;
class ImageTextPushButton;
}

namespace vantr::game::logic {
class GamePacketClient;
}

namespace vantr::game::gui {

class BasicScreen;
class ImageCache;
class InputControl;

// The main menu's painting board: the player picks a colour tube or the
// eraser and paints with the mouse inside the board's shape. The picture
// belongs to the logged-in player: it is loaded when a player logs in and
// saved as a PNG file when the player changes and when the game exits. The
// owner screen calls `update` every frame and `draw` after its own drawing.
class Painter
{
public:
    struct ColourTube
    {
        int red = 0;
        int green = 0;
        int blue = 0;
        int alpha = 0;
        bool eraser = false;
        math::Point2<int> position;
        std::shared_ptr<Vorn::MemoryImage> tube_mask;
        std::shared_ptr<Vorn::MemoryImage> cursor_image;
        math::Point2<int> cursor_shift;
    };

    // The clear button on the parent, the input control, the dispatcher
    // client and the image cache; `init` does the rest.
    Painter(lumora::Control& parent, const std::string& path);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void init(BasicScreen& owner, const std::string& path);
    void update();
    void draw(Vorn::Graphics& graphics);

    void save_image();
    // A picture that cannot be read is kept aside and told to the player
    // (of the kind kDamagedKind); the board starts empty.
    void load_image();
    static constexpr const char* kDamagedKind = "painting";
    void select_tube(std::size_t index);
    // Both pictures emptied.
    void clear();

    const std::vector<ColourTube>& tubes() const { return m_tubes; }
    std::size_t selected_tube() const { return m_selected; }
    // The board's top-left corner and size.
    math::Point2<int> board_position() const { return {m_x1, m_y1}; }
    int board_width() const { return m_x2 - m_x1; }
    int board_height() const { return m_y2 - m_y1; }
    Vorn::MemoryImage& paint_image() const { return *m_paint; }
    Vorn::MemoryImage& stroke_image() const { return *m_stroke; }
    const BrushParams& brush() const { return m_brush; }
    const BrushParams& eraser() const { return m_eraser; }
    bool pushed() const { return m_pushed; }
    lumora::ImageTextPushButton& clear_button() const { return *m_clear; }
    lumora::ImageTextPushButton& tube_button(std::size_t index) const { return *m_tube_buttons[index]; }
    // The picture's file of the logged-in player; empty without one.
    std::string image_file() const;

private:
    BasicScreen* m_owner = nullptr;
    std::unique_ptr<lumora::ImageTextPushButton> m_clear;
    std::vector<std::shared_ptr<lumora::ImageTextPushButton>> m_tube_buttons;
    std::unique_ptr<InputControl> m_input;
    std::unique_ptr<logic::GamePacketClient> m_packets;
    std::unique_ptr<ImageCache> m_images;
    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 0;
    int m_y2 = 0;
    std::shared_ptr<Vorn::MemoryImage> m_surface_lighting;
    std::vector<ColourTube> m_tubes;
    std::shared_ptr<Vorn::MemoryImage> m_board_mask;
    std::unique_ptr<Vorn::MemoryImage> m_paint;
    std::unique_ptr<Vorn::MemoryImage> m_stroke;
    BrushParams m_brush;
    BrushParams m_eraser;
    bool m_pushed = false;
    math::Point2<int> m_last;
    std::size_t m_selected = 0;

    bool eraser_selected() const;
    void commit_stroke();
    void read_tubes(const std::string& path);
    void draw_cursor(Vorn::Graphics& graphics);
    math::Point2<int> pointer() const;
};

} // namespace vantr::game::gui

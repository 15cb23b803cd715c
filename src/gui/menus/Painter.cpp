/*
 * Keeps a painting in two pictures of equal size: m_paint holds the finished work, while m_stroke
 * holds either the brush stroke in progress or, for the eraser, a copy of the paint from before
 * the erasing. init reads the board, brushes and tubes from the skin and subscribes to the packets
 * that load and save the picture. The input control sets m_pushed; while it is set, update paints
 * from the last pointer position to the present one, and the release commits the stroke. draw then
 * layers the paint, a brush stroke in progress, the lighting and the tool's cursor.
 */
#include "gui/menus/Painter.h"

#include "core/PlayerFile.h"
#include "core/Profile.h"
#include "core/SingleSession.h"
#include "gui/app/Accessors.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/BasicScreen.h"
#include "gui/app/CursorManager.h"
#include "gui/app/ImageCache.h"
#include "gui/app/ProfileFileName.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/render/BrushCanvas.h"
#include "gui/menus/InputControl.h"
#include "logic/GamePacketClient.h"
#include "vantr/Expect.h"
#include "vantr/File.h"
#include "vantr/FileFolders.h"
#include "vantr/LogChannel.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace vantr::game::gui {

using vantr::lumora::common_skin;
using vantr::lumora::ImageTextPushButton;

namespace {

constexpr int kPlayerLoggedIn = 40;
constexpr int kPlayerLeaving = 41;
constexpr int kGameExiting = 42;

// The byte count comes from `to` alone, so `from` must have at least as many 32-bit pixels; 100 by
// 50 copies 20000 bytes. BitsChanged must follow, because the pixels are written behind the
// image's back.
void copy_pixels(Vorn::MemoryImage& to, Vorn::MemoryImage& from)
{
    const std::size_t count = static_cast<std::size_t>(to.GetWidth()) * static_cast<std::size_t>(to.GetHeight());
    std::memcpy(to.GetBits(), from.GetBits(), count * sizeof(std::uint32_t));
    to.BitsChanged();
}

// "x;y" as two integers; a missing part is 0.
math::Point2<int> parse_shift(const std::string& text)
{
    // With no separator, substr takes the whole text, so "12" gives (12, 0). atoi stops at the
    // first character that is not part of a number, so "3;4;5" gives (3, 4).
    const std::size_t separator = text.find(';');
    const std::string first = text.substr(0, separator);
    const std::string second = separator == std::string::npos ? std::string() : text.substr(separator + 1);
    return {std::atoi(first.c_str()), std::atoi(second.c_str())};
}

} // namespace

// init must run before the board is updated, drawn or cleared: until then the owner and both
// pictures are null.
Painter::Painter(lumora::Control& parent, const std::string& path)
    : m_clear(std::make_unique<ImageTextPushButton>(parent, path + "/button_clear")),
      m_input(std::make_unique<InputControl>()), m_packets(std::make_unique<logic::GamePacketClient>()),
      m_images(std::make_unique<ImageCache>())
{
    m_clear->set_callback([this] { clear(); });
}

Painter::~Painter() = default;

void Painter::init(BasicScreen& owner, const std::string& path)
{
    m_owner = &owner;
    m_input->attach(owner.control());
    m_input->set_on_select_press([this] { m_pushed = true; });
    m_input->set_on_select_release([this] {
        m_pushed = false;
        commit_stroke();
    });

    m_packets->set_sender(&owner.session_controller()->session()->packets_sender());
    // Clearing comes first because load_image returns early when the player has no file, and the
    // former picture would then stay on the board.
    m_packets->connect(kPlayerLoggedIn, [this](logic::GameAction&) {
        clear();
        load_image();
    });
    // The picture must be saved before it is cleared, and while the player is still logged in,
    // since image_file is empty otherwise.
    m_packets->connect(kPlayerLeaving, [this](logic::GameAction&) {
        save_image();
        clear();
    });
    m_packets->connect(kGameExiting, [this](logic::GameAction&) { save_image(); });

    lumora::Skin& settings = *common_skin();
    const math::Point2<int> at = settings.position(path);
    const math::Dimensions2<int> size = settings.dimensions(path);
    m_x1 = at.x;
    m_y1 = at.y;
    // The right and bottom edges are exclusive: x = 50 and width 300 give 350. A width of 0 still
    // gives a board one pixel wide, so the pictures are never created empty.
    m_x2 = at.x + std::max(size.width, 1);
    m_y2 = at.y + std::max(size.height, 1);
    m_board_mask = m_images->load_image(settings.string(path, "board_mask_fname"));
    // A mask of another size is reported but kept, which is why its own width and height are
    // passed to the canvas and tested in draw_cursor.
    if (VANTR_EXPECT(m_board_mask) &&
        (m_board_mask->GetCelWidth() != board_width() || m_board_mask->GetCelHeight() != board_height()))
        expect_failed("m_board_mask->GetCelWidth() == m_box.lx() && m_board_mask->GetCelHeight() == m_box.ly()");

    m_last = pointer();
    m_paint = std::make_unique<Vorn::MemoryImage>();
    m_paint->Create(board_width(), board_height());
    m_paint->Clear();
    // Copying the empty paint gives the stroke the same size, which copy_pixels relies on.
    m_stroke = std::make_unique<Vorn::MemoryImage>(*m_paint);

    m_brush.read_from_skin(path + "/Brush_BrushParams");
    m_eraser.read_from_skin(path + "/Eraser_BrushParams");
    read_tubes(path);
    m_surface_lighting = m_images->load_image(settings.string(path, "surface_lighting_fname"));
    VANTR_EXPECT(m_surface_lighting);
    select_tube(0);
}

void Painter::read_tubes(const std::string& path)
{
    lumora::Skin& settings = *common_skin();
    // Tubes are numbered from 0 without gaps: if number 2 lacks its colour or position, number 3
    // is never read. Since each pass adds one tube and one button, k is the index in both lists.
    for (std::size_t k = 0;; ++k) {
        const std::string tube_path = path + "/ColoursTubes/ColourTube_" + std::to_string(k);
        if (!settings.value_exist(tube_path, "color") || !settings.value_exist(tube_path, "position"))
            break;
        ColourTube tube;
        const Vorn::Color colour = settings.color(tube_path);
        tube.red = colour.mRed;
        tube.green = colour.mGreen;
        tube.blue = colour.mBlue;
        tube.alpha = colour.mAlpha;
        tube.eraser = settings.value_exist(tube_path, "eraser") && settings.bool_value(tube_path, "eraser");
        tube.position = settings.position(tube_path);
        tube.tube_mask = m_images->load_image(settings.string(tube_path, "tube_mask_fname"));
        VANTR_EXPECT(tube.tube_mask);
        tube.cursor_image = m_images->load_image(settings.string(tube_path, "cursor_image_fname"));
        VANTR_EXPECT(tube.cursor_image);
        tube.cursor_shift = parse_shift(settings.string(tube_path, "cursor_shift"));
        m_tubes.push_back(tube);
        auto button = std::make_shared<ImageTextPushButton>(m_owner->control(), tube_path);
        button->set_callback([this, k] { select_tube(k); });
        m_tube_buttons.push_back(std::move(button));
    }
}

bool Painter::eraser_selected() const
{
    return m_selected < m_tubes.size() && m_tubes[m_selected].eraser;
}

void Painter::select_tube(std::size_t index)
{
    m_selected = index;
    // The eraser needs the present paint as its reference, and a brush needs an empty layer. A
    // stroke not yet committed is dropped by either branch.
    if (eraser_selected()) {
        copy_pixels(*m_stroke, *m_paint);
    } else {
        m_stroke->Clear();
        m_stroke->BitsChanged();
    }
}

void Painter::clear()
{
    m_paint->Clear();
    m_paint->BitsChanged();
    m_stroke->Clear();
    m_stroke->BitsChanged();
}

void Painter::commit_stroke()
{
    // The eraser has already changed m_paint itself, so only its reference is brought up to date.
    // A brush stroke is drawn onto the paint and then emptied, or the next commit would draw it
    // again.
    if (eraser_selected()) {
        copy_pixels(*m_stroke, *m_paint);
        return;
    }
    Vorn::Graphics g(m_paint.get());
    g.DrawImage(*m_stroke, 0, 0);
    m_paint->BitsChanged();
    m_stroke->Clear();
    m_stroke->BitsChanged();
}

math::Point2<int> Painter::pointer() const
{
    return cursor_position();
}

void Painter::update()
{
    const math::Point2<int> now = pointer();
    if (m_pushed && m_selected < m_tubes.size()) {
        const ColourTube& tube = m_tubes[m_selected];
        BrushCanvas canvas;
        canvas.width = board_width();
        canvas.height = board_height();
        canvas.paint = m_paint->GetBits();
        canvas.stroke = m_stroke->GetBits();
        if (m_board_mask) {
            canvas.mask = m_board_mask->GetBits();
            canvas.mask_width = m_board_mask->GetWidth();
            canvas.mask_height = m_board_mask->GetHeight();
        }
        // Packs the colour as 0xRRGGBB, so each part must lie within 0 to 255: red 255, green 128
        // and blue 0 give 0xFF8000. The tube's alpha is left out.
        const std::uint32_t rgb = static_cast<std::uint32_t>((tube.red << 16) | (tube.green << 8) | tube.blue);
        // Turns screen positions into board positions: with m_x1 = 100, a pointer at 120 becomes
        // 20. Outside the board the result can be negative or beyond the far edge.
        const math::Point2<int> from{m_last.x - m_x1, m_last.y - m_y1};
        const math::Point2<int> to{now.x - m_x1, now.y - m_y1};
        if (canvas.paint_segment(from, to, tube.eraser ? m_eraser : m_brush, rgb, tube.eraser))
            (tube.eraser ? m_paint : m_stroke)->BitsChanged();
    }
    // Updated even when nothing is pressed, so a new stroke starts near the pointer and is not
    // joined to the end of the one before.
    m_last = now;
}

void Painter::draw(Vorn::Graphics& graphics)
{
    graphics.DrawImage(*m_paint, m_x1, m_y1);
    // For the eraser the stroke picture is the paint from before the erasing; drawing it would
    // show the erased parts again.
    if (m_pushed && !eraser_selected())
        graphics.DrawImage(*m_stroke, m_x1, m_y1);
    if (m_surface_lighting) {
        const int mode = graphics.GetDrawMode();
        graphics.SetDrawMode(Vorn::DRAWMODE_MULTIPLY);
        graphics.DrawImage(*m_surface_lighting, m_x1, m_y1);
        graphics.SetDrawMode(mode);
    }
    draw_cursor(graphics);
}

void Painter::draw_cursor(Vorn::Graphics& graphics)
{
    ScreenSystem& system = *m_owner->screen_system();
    CursorManager& cursors = system.cursor_manager();
    const math::Point2<int> at = pointer();
    const int x = at.x - m_x1;
    const int y = at.y - m_y1;
    // The bounds tests must come before the mask is read, as they keep the index inside its
    // pixels. Rows follow one another, so with a mask 300 wide, x = 5 and y = 2 read pixel 605.
    const bool over_board = system.top_screen() == m_owner && m_board_mask && x >= 0 && y >= 0 &&
                            x < board_width() && y < board_height() && x < m_board_mask->GetWidth() &&
                            y < m_board_mask->GetHeight() &&
                            BrushCanvas::light(m_board_mask->GetBits()[y * m_board_mask->GetWidth() + x]);
    if (!over_board) {
        if (!cursors.os_cursor_visible())
            cursors.show_os_cursor();
        return;
    }
    if (cursors.os_cursor_visible())
        cursors.hide_os_cursor();
    if (m_selected >= m_tubes.size())
        return;
    const ColourTube& tube = m_tubes[m_selected];
    // The shift says which point of the image lies on the pointer: with the pointer at x = 200 and
    // a shift of 4, drawing starts at 196.
    if (tube.cursor_image)
        graphics.DrawImage(*tube.cursor_image, at.x - tube.cursor_shift.x, at.y - tube.cursor_shift.y);
}

std::string Painter::image_file() const
{
    const core::SingleSession& session = *m_owner->session_controller()->session();
    if (!session.logged_in())
        return {};
    const std::string folder = player_picture_folder(session.user_data_folder(), session.profile()->name());
    return folder.empty() ? std::string() : folder + "/image.png";
}

void Painter::save_image()
{
    LogChannel::start_line(LogChannel::unnamed_info(), "Painter::save_image()") << std::endl;
    const std::string file = image_file();
    if (file.empty())
        return;
    // A stroke still in progress is committed first, so that the file includes it.
    if (m_pushed) {
        expect_failed("!m_lbutton_pushed");
        m_pushed = false;
        commit_stroke();
    }
    Vorn::ImageLib::Image picture;
    bool saved = picture.Allocate(m_paint->GetWidth(), m_paint->GetHeight());
    if (saved) {
        const std::size_t count = static_cast<std::size_t>(picture.mWidth) * static_cast<std::size_t>(picture.mHeight);
        std::memcpy(picture.mBits.get(), m_paint->GetBits(), count * sizeof(std::uint32_t));
        // The folders are created before the PNG is written, and if that fails no write is tried.
        saved = create_file_folders(file) && Vorn::ImageLib::SavePNG(file, picture);
    }
    if (!saved)
        expect_failed("saved");
    LogChannel::start_line(LogChannel::unnamed_info(), "saved = ") << (saved ? 1 : 0) << std::endl;
}

void Painter::load_image()
{
    if (!m_owner->session_controller()->session()->logged_in()) {
        expect_failed("session().logged_in()");
        return;
    }
    const std::string file = image_file();
    if (file.empty() || !File::exists(file))
        return;
    const std::unique_ptr<Vorn::ImageLib::Image> image = Vorn::ImageLib::DecodeImageFile(file, false);
    if (!image) {
        // The board is saved over the file when the player leaves: the
        // damaged picture is kept first.
        game_app().note_damaged_file(
            {kDamagedKind, file, core::PlayerFile::keep_damaged(file, Vorn::ImageLib::LastError())});
        return;
    }
    // The copy below fills m_paint by the image's own pixel count, so a larger picture would run
    // past the end of the board's memory.
    if (image->mWidth != m_paint->GetWidth() || image->mHeight != m_paint->GetHeight()) {
        expect_failed("image->GetWidth() == m_paint_pred->GetWidth() && "
                      "image->GetHeight() == m_paint_pred->GetHeight()");
        return;
    }
    const std::size_t count = static_cast<std::size_t>(image->mWidth) * static_cast<std::size_t>(image->mHeight);
    std::memcpy(m_paint->GetBits(), image->mBits.get(), count * sizeof(std::uint32_t));
    m_paint->BitsChanged();
    // The stroke starts afresh; an eraser's reference is the loaded picture.
    select_tube(m_selected);
}

} // namespace vantr::game::gui

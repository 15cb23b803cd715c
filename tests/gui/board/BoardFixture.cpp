/*
 * Sets up a screen with a painting board from skins and images written into the test's folder,
 * then works it through pointer messages so that tests can read the painted pixels. The
 * constructor leaves a running controller but no screen; open() has to come before painter() or
 * the pixel readers are used. Each pointer call sends one message and runs one tick, in which
 * BoardScreen passes the update on to its painter. The fixture owns the screen while the system's
 * stack only points to it, which decides the order of the teardown.
 */
#include "BoardFixture.h"

#include "core/Profile.h"
#include "core/Profiles.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "gui/app/ScreenSystem.h"
#include "platform/window/WindowMessage.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include <filesystem>
#include <stdexcept>

namespace boardtest {

namespace {

const char kSkin[] = R"(
  <board>
    <Painter>
      <button_clear position="0,200" dimensions="40,20"/>
      <ColoursTubes>
        <ColourTube_0 position="0,100" dimensions="20,20"/>
        <ColourTube_1 position="30,100" dimensions="20,20"/>
      </ColoursTubes>
    </Painter>
  </board>
  <credits>
    <ok position="400,700" dimensions="100,40"/>
  </credits>)";

// The position and dimensions here must agree with kX, kY, kWidth and kHeight: stroke() adds the
// first two to its points, and paint_pixel() uses the width as its row length.
const char kCommonSkin[] = R"(
  <board>
    <Painter position="100,50" dimensions="20,10" board_mask_fname="board/mask"
             surface_lighting_fname="board/lighting">
      <Brush_BrushParams size="5" alpha_max="255" smooth_len="0"/>
      <Eraser_BrushParams size="5" alpha_max="100" smooth_len="0"/>
      <ColoursTubes>
        <ColourTube_0 color="200,30,30" position="0,100" tube_mask_fname="board/tube"
                      cursor_image_fname="board/red_cursor" cursor_shift="2;3"/>
        <ColourTube_1 color="0,0,0" eraser="true" position="30,100" tube_mask_fname="board/tube"
                      cursor_image_fname="board/eraser_cursor" cursor_shift="0;0"/>
      </ColoursTubes>
    </Painter>
  </board>
  <credits>
    <slides slide_time="1" alpha_inc_time="0.5" images_dir="slides">
      <image position="10,10"/>
      <text position="0,60" dimensions="100,20" color="255,255,255" id="FONT_sans16"/>
    </slides>
  </credits>)";

const std::string kPath = "menu/board/Painter";

// Writes a mask that is white left of dark_from and dark from there on. With a width of 20 and
// dark_from 16, columns 0 to 15 can be painted and 16 to 19 cannot. The dark pixels' channels add
// up to 3 x 32 = 96, well below the 300 that BrushCanvasTest still finds unpaintable.
void write_mask(const std::filesystem::path& file, int width, int height, int dark_from)
{
    Vorn::ImageLib::Image image;
    image.Allocate(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.mBits[y * width + x] = x < dark_from ? 0xFFFFFFFFu : 0xFF202020u;
    std::filesystem::create_directories(file.parent_path());
    // A mask that could not be written would leave a board on which nothing can be painted, so the
    // set-up stops here instead of failing later in a puzzling way.
    if (!Vorn::ImageLib::SavePNG(file.string(), image))
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

BoardScreen::BoardScreen(vantr::game::gui::ScreenSystem* system)
    : BasicScreen(system, "menu/board"), painter(control(), kPath)
{
    // Runs in the body because init() is given the whole screen, which is complete only after the
    // base and the painter have been constructed.
    painter.init(*this, kPath);
}

void BoardScreen::on_calculate()
{
    BasicScreen::on_calculate();
    painter.update();
}

void BoardScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    BasicScreen::on_screen_control_draw(graphics);
    // Drawn after the base, so the board lies over the screen's own picture.
    painter.draw(*graphics);
}

BoardFixture::BoardFixture()
{
    app.make_skins(kSkin, kCommonSkin);
    // The skins are created from these resources, so this must follow make_skins() and precede
    // both create calls.
    resources = std::make_unique<dialogtest::DialogResources>(app);
    vantr::lumora::create_skin(resources.get());
    vantr::lumora::create_common_skin(resources.get());
    write_mask(app.folder.path() / "board" / "mask.png", kWidth, kHeight, kDarkFrom);
    app.write_image("board/lighting.png", kWidth, kHeight, 0xFFFFFFFFu);
    app.write_image("board/tube.png", 20, 20, 0xFF808080u);
    app.write_image("board/red_cursor.png", 4, 4, 0xFFC81E1Eu);
    app.write_image("board/eraser_cursor.png", 4, 4, 0xFF00FF00u);
    app.write_image("slides/slide0.png", 20, 20, 0xFFFF0000u);
    app.write_image("slides/slide1.png", 20, 20, 0xFF0000FFu);
    app.profile_list.load(app.folder.file("profiles.dat").c_str());
    vantr::lumora::set_screen_size({1024, 768});
    app.mWidgetManager->mWidth = 1024;
    app.mWidgetManager->mHeight = 768;
    app.make_screen_system();
    controller = std::make_shared<dialogtest::DialogController>(app.system.get(), &app.profile_list,
                                                                app.folder.file(""));
    app.system->set_pending_controller(controller);
    // Starts the pending controller, so a test finds it running.
    tick();
}

BoardFixture::~BoardFixture()
{
    // Popping is only a request, and the tick after it takes the screen off the stack. Only then
    // may the screen be destroyed, followed by the controller and last the system. If open() was
    // never called, the resets simply find nothing.
    app.system->pop_all_screens();
    tick();
    screen.reset();
    controller.reset();
    app.system.reset();
}

void BoardFixture::open()
{
    screen = std::make_unique<BoardScreen>(app.system.get());
    app.system->push_screen(screen.get());
    tick();
}

void BoardFixture::move(int x, int y)
{
    // Remembered because press() and release() take no position and act where the pointer was last
    // moved.
    m_pointer = {x, y};
    app.system->handle_message(platform::WM_MOUSEMOVE, 0, platform::make_lparam(x, y));
    tick();
}

void BoardFixture::press()
{
    // The 1 is the Windows flag for a held left button; release() sends 0 as the button is then
    // up.
    app.system->handle_message(platform::WM_LBUTTONDOWN, 1, platform::make_lparam(m_pointer.x, m_pointer.y));
    tick();
}

void BoardFixture::release()
{
    app.system->handle_message(platform::WM_LBUTTONUP, 0, platform::make_lparam(m_pointer.x, m_pointer.y));
    tick();
}

// The first point is reached with the button up and then pressed; later points drag. For {2,3} and
// {8,3} this sends a move to (102,53), a press, a move to (108,53) and a release. A single point
// gives one dab.
void BoardFixture::stroke(std::initializer_list<vantr::math::Point2<int>> points)
{
    bool first = true;
    for (const auto& point : points) {
        move(kX + point.x, kY + point.y);
        if (first)
            press();
        first = false;
    }
    release();
}

void BoardFixture::log_in(const std::string& name)
{
    if (!app.profile_list.find(name))
        app.profile_list.add(std::make_shared<vantr::game::core::Profile>(name));
    session().set_current_profile(app.profile_list.find(name));
}

// Row by row, so pixel (5,2) is entry 2 x 20 + 5 = 45. The coordinates are relative to the board
// and must lie within 0..19 and 0..9.
std::uint32_t BoardFixture::paint_pixel(int x, int y)
{
    return painter().paint_image().GetBits()[y * kWidth + x];
}

bool BoardFixture::red(std::uint32_t pixel)
{
    // Accepts the wanted value or one less, so 199 and 200 pass for red but 201 does not. Adding 1
    // to the value avoids subtracting from an unsigned number.
    const auto near = [](std::uint32_t value, std::uint32_t wanted) { return value <= wanted && value + 1 >= wanted; };
    return (pixel >> 24) == 0xFF && near((pixel >> 16) & 0xFF, 200) && near((pixel >> 8) & 0xFF, 30) &&
           near(pixel & 0xFF, 30);
}

int BoardFixture::paint_alpha(int x, int y)
{
    return static_cast<int>(paint_pixel(x, y) >> 24);
}

} // namespace boardtest

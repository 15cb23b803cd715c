#include "LevelEndFixture.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/ScreenSystem.h"
#include "platform/window/WindowMessage.h"
#include "vantr/lumora/ConfigDocument.h"
#include "vantr/lumora/gui/BasicScreen.h"
#include "vantr/lumora/gui/Control.h"

#include <algorithm>
#include <cstddef>

namespace levelendtest {

LevelEndFixture::LevelEndFixture()
{
    vantr::lumora::user_config().load("");
    app.profile_list.load(app.folder.file("profiles.dat").c_str());
    app.load_group("Common");
    app.mWidgetManager->mWidth = 1024;
    app.mWidgetManager->mHeight = 768;
    app.make_screen_system();
    controller = std::make_shared<menutest::QuietController>(app.system.get(), &app.profile_list);
    app.system->set_pending_controller(controller);
    tick();
}

LevelEndFixture::~LevelEndFixture()
{
    app.system->pop_all_screens();
    app.system->calculate();
    controller->clear_live_screens();
    controller.reset();
    app.system.reset();
    vantr::lumora::user_config().load("");
}

void LevelEndFixture::tick()
{
    app.system->calculate();
}

void LevelEndFixture::settle()
{
    // A push effect steps only after a frame drew it.
    for (int i = 0; i < 100; ++i) {
        app.mWidgetManager->PaintDirtyWidgets();
        tick();
    }
}

void LevelEndFixture::show_modal(vantr::lumora::BasicScreen& screen)
{
    app.system->push_modal_screen(&screen);
    settle();
    ASSERT_TRUE(screen.is_top());
}

void LevelEndFixture::key(int virtual_key)
{
    app.system->handle_message(platform::WM_KEYDOWN, static_cast<uintptr_t>(virtual_key), 1);
    app.system->handle_message(platform::WM_KEYUP, static_cast<uintptr_t>(virtual_key), 1);
}

void LevelEndFixture::click(const vantr::lumora::Control& control)
{
    const vantr::math::Point2<int> at = control.absolute_position();
    const vantr::math::Dimensions2<int> size = control.dimensions();
    click_at(at.x + size.width / 2, at.y + size.height / 2);
}

void LevelEndFixture::click_at(int x, int y)
{
    const intptr_t where = platform::make_lparam(x, y);
    app.system->handle_message(platform::WM_MOUSEMOVE, 0, where);
    app.system->handle_message(platform::WM_LBUTTONDOWN, 1, where);
    app.system->handle_message(platform::WM_LBUTTONUP, 0, where);
}

vantr::game::core::LevelLocation LevelEndFixture::level(const std::string& name)
{
    vantr::game::core::LevelLocation location;
    location.id = vantr::InternedString("0;0");
    location.folder = "data/logic/levels/" + name;
    location.name = name;
    return location;
}

std::shared_ptr<Vorn::MemoryImage> LevelEndFixture::flat_image(int width, int height, std::uint32_t rgb)
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    std::fill(bits, bits + static_cast<std::ptrdiff_t>(width) * height, 0xFF000000u | rgb);
    image->BitsChanged();
    return image;
}

} // namespace levelendtest

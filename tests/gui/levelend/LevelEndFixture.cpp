/*
 * Drives the level-end screens as a player would, by feeding window messages into the screen
 * system, and builds the level record and plain pictures they are given. Input is handled without
 * running a tick, so a test that needs one calls it itself.
 */
#include "LevelEndFixture.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenSystem.h"
#include "platform/window/WindowMessage.h"
#include "lumora/gui/BasicScreen.h"

#include <algorithm>
#include <cstddef>

namespace levelendtest {

void LevelEndFixture::TearDown()
{
    // The screens the tests hold go before the stack that shows them.
    app.system->pop_all_screens();
    tick();
    controller->clear_live_screens();
}

void LevelEndFixture::show_modal(vantr::lumora::BasicScreen& screen)
{
    app.system->push_modal_screen(&screen);
    settle();
    // A fatal check here leaves this helper alone: the calling test goes on with its next line.
    ASSERT_TRUE(screen.is_top());
}

void LevelEndFixture::key(int virtual_key)
{
    app.system->handle_message(platform::WM_KEYDOWN, static_cast<uintptr_t>(virtual_key), 1);
    app.system->handle_message(platform::WM_KEYUP, static_cast<uintptr_t>(virtual_key), 1);
}

void LevelEndFixture::click_at(int x, int y)
{
    const intptr_t where = platform::make_lparam(x, y);
    app.system->handle_message(platform::WM_MOUSEMOVE, 0, where);
    // The 1 marks the left button as held during the press; the release carries 0.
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
    // The size is widened before multiplying, and the alpha is forced opaque: 0x3080C0 is stored
    // as 0xFF3080C0.
    std::fill(bits, bits + static_cast<std::ptrdiff_t>(width) * height, 0xFF000000u | rgb);
    image->BitsChanged();
    return image;
}

} // namespace levelendtest

#include "LevelScreenFixture.h"

#include "logic/TestShape.h"

#include "core/LevelLocation.h"
#include "core/CampaignPlayer.h"
#include "core/ObjsDataReader.h"
#include "core/SingleSession.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/menus/LevelLoadingScreen.h"
#include "logic/MaterialObj.h"
#include "logic/Person.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <chrono>
#include <thread>

namespace leveltest {

using namespace vantr::game;

TestRenderer::TestRenderer(Log& log, std::string name, int plane_index, int draw_level, bool game_renderer)
    : ObjRenderer(nullptr, {}), log(log), name(std::move(name)), game_renderer(game_renderer)
{
    // plane and level are inherited, so they are set in the body; an initializer list takes only a
    // class's own members and bases.
    plane = plane_index;
    level = draw_level;
}

void TestRenderer::update(float seconds)
{
    // finished() compares this count with finish_after: at 2 the renderer is finished after its
    // second update, at 0 before any.
    ++updates;
    steps.push_back(seconds);
}

std::shared_ptr<Vorn::MemoryImage> TestInterface::render_to_image()
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(rect.right - rect.left, rect.bottom - rect.top);
    return image;
}

// install returns the parts that were in place, and the destructor puts them back. Nested
// TestParts must therefore be destroyed in the reverse order of their making.
TestParts::TestParts() : m_before(LevelScreenParts::install(this))
{
}

TestParts::~TestParts()
{
    LevelScreenParts::install(m_before);
}

std::unique_ptr<gui::Interface> TestParts::make_interface(gui::GameDesktop&, core::SingleSession&)
{
    auto made_panel = std::make_unique<TestInterface>(log);
    // The caller owns the panel; this plain pointer is for the tests to look at it and dangles
    // once the caller has destroyed it.
    panel = made_panel.get();
    return made_panel;
}

std::unique_ptr<gui::Lighting> TestParts::make_lighting(gui::GameDesktop& desktop)
{
    auto made_lighting = std::make_unique<TestLighting>(log, desktop);
    lighting = made_lighting.get();
    return made_lighting;
}

std::shared_ptr<gui::BasicGameRenderer> TestParts::obj_renderer(gui::GameDesktop&,
                                                                const std::shared_ptr<logic::MaterialObj>& obj)
{
    auto renderer = std::make_shared<TestRenderer>(log, obj->name(), obj->position().plane_index(),
                                                   obj->position().level());
    renderer->object = obj;
    renderer->test_shape = std::make_shared<logic_test::TestShape>(*obj, vantr::math::Vector2<float>{40.0f, 40.0f});
    // Only weak pointers are kept, so the list does not prolong a renderer's life; lock an entry
    // before using it.
    made.push_back(renderer);
    return renderer;
}

std::shared_ptr<gui::BasicGameRenderer> TestParts::person_renderer(gui::GameDesktop&,
                                                                   const std::shared_ptr<logic::Person>& person)
{
    // Every person logs the same name on plane 0, level 0, and has no test shape, so shape()
    // returns null.
    auto renderer = std::make_shared<TestRenderer>(log, "person", 0, 0);
    renderer->object = person;
    made.push_back(renderer);
    return renderer;
}

void LevelScreenFixture::SetUp()
{
    CampaignFixture::SetUp();
    // The staged folder holds both "Gui" and "gui": the catalogue is named
    // in the case its files were staged in.
    menutest::DemoDataApp::configure("data/@objects_images_folder", "data/gui/objects");
    session().objs_data_reader().read_all();
    parts = std::make_unique<TestParts>();
}

void LevelScreenFixture::TearDown()
{
    // The order matters: the screens leave the system and are released before the parts go,
    // because the renderers, panel and lighting hold references to the log inside the parts.
    if (screen)
        app.system->pop_all_screens();
    tick();
    controller->clear_live_screens();
    screen.reset();
    parts.reset();
    CampaignFixture::TearDown();
}

const core::LevelLocation& LevelScreenFixture::hall()
{
    static const core::LevelLocation level(vantr::InternedString("0;1"), "hall");
    return level;
}

gui::GameScreen& LevelScreenFixture::start_hall()
{
    // The lessons' records run from 0 to 30.
    if (lessons_learned)
        for (std::size_t lesson = 0; lesson <= 30; ++lesson)
            session().player()->set_lesson_learned(lesson);
    screen = std::make_shared<gui::GameScreen>(app.system.get(), hall());
    controller->push_screen(screen);
    tick();
    wait_for_level();
    return *screen;
}

void LevelScreenFixture::wait_for_level()
{
    tick_until([this] { return desktop().is_enabled() && app.system->top_screen() == screen.get(); });
}

// The condition is tested before each tick, so one that already holds costs none. After 1000
// counted ticks it returns without failing the test, so callers check the outcome themselves.
void LevelScreenFixture::tick_until(const std::function<bool()>& ready)
{
    constexpr int kMaxTicks = 1000;
    for (int counted = 0; counted < kMaxTicks && !ready();) {
        const auto* loading = dynamic_cast<const gui::LevelLoadingScreen*>(app.system->top_screen());
        if (loading && !loading->done())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else
            ++counted;
        tick();
    }
}

gui::GameDesktop& LevelScreenFixture::desktop() const
{
    return screen->desktop();
}

Log LevelScreenFixture::draw_frame()
{
    // Drops what earlier draws logged; the log is returned as a copy, which later frames leave
    // unchanged.
    parts->log.clear();
    Vorn::MemoryImage image;
    image.Create(1024, 768);
    Vorn::Graphics graphics(&image);
    desktop().draw(&graphics);
    return parts->log;
}

} // namespace leveltest

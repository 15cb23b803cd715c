// One frame of the level scene's renderer list: 500 renderers spread over
// four planes and twenty draw levels, each updated, sorted into drawing
// order and drawn as a 48 by 48 picture into a 1024 by 768 frame. Items are
// renderers, so the rate reads as renderers per second.
//
// And one full frame of the demo's dark room in software, as the level
// screen steps and draws it: about 200 objects (still, animated, turned
// and so drawn through the warp), the darkening with both lamps lit and
// the torch at the pointer, the rain falling; items are frames. The dark
// room is the busiest level of the demo campaign (the most renderers: its
// objects, the lamps' lights, the torch, the rain and a person): measured
// as built too, the lamps lit and the torch taken as a player would.
#include "CpuTime.h"

#include "gui/app/ScreenSystem.h"
#include "gui/render/BasicGameRenderer.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/render/Lighting.h"
#include "gui/render/SceneRenderers.h"
#include "menus/DemoDataApp.h"
#include "menus/QuietController.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/LevelLocation.h"
#include "core/ObjsDataReader.h"
#include "core/Profile.h"
#include "core/SingleSession.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "logic/PresentationData.h"
#include "logic/StaticObj.h"
#include "platform/window/WindowMessage.h"
#include "lumora/ConfigDocument.h"

#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/display/DisplayMachine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

constexpr int kRenderers = 500;

// A picture at a fixed spot that moves a little with time.
class PictureRenderer : public vantr::game::gui::BasicGameRenderer
{
public:
    PictureRenderer(Vorn::MemoryImage& picture, int index) : m_picture(picture)
    {
        plane = index % 4;
        level = (index * 7) % 20;
        m_x = float((index * 37) % 976);
        m_y = float((index * 53) % 720);
    }
    bool finished() const override { return false; }
    void draw(Vorn::Graphics& graphics) override { graphics.DrawImageF(m_picture, m_x, m_y); }
    void update(float seconds) override { m_x += seconds; }
    bool drawn_while_paused() const override { return true; }

private:
    Vorn::MemoryImage& m_picture;
    float m_x;
    float m_y;
};

void BM_SceneFrame(benchmark::State& state)
{
    Vorn::MemoryImage picture;
    picture.Create(48, 48);
    std::fill(picture.GetBits(), picture.GetBits() + 48 * 48, 0xC0806040u);
    Vorn::MemoryImage frame;
    frame.Create(1024, 768);
    Vorn::Graphics graphics(&frame);
    vantr::game::gui::SceneRenderers renderers;
    for (int i = 0; i < kRenderers; ++i)
        renderers.add(std::make_shared<PictureRenderer>(picture, i));
    const auto keep = [](vantr::game::gui::BasicRenderer&) { return true; };
    for (auto _ : state) {
        const auto entries = renderers.update(0.033f, keep);
        vantr::game::gui::SceneRenderers::draw(graphics, entries.begin(), entries.end());
        benchmark::DoNotOptimize(frame.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * kRenderers);
}

namespace game = vantr::game;

constexpr std::size_t kSceneObjects = 200;

// The dark room on the demo data with the player "Ann"; when crowded, its
// objects copied over the room until there are about 200, some turned.
struct DarkRoom
{
    menutest::DemoDataApp app;
    std::shared_ptr<menutest::QuietController> controller;
    std::shared_ptr<game::gui::GameScreen> screen;

    explicit DarkRoom(bool crowded)
    {
        vantr::lumora::user_config().load("");
        app.profile_list.load(app.folder.file("profiles.dat").c_str());
        app.load_group("Common");
        app.make_screen_system();
        controller = std::make_shared<menutest::QuietController>(app.system.get(), &app.profile_list);
        app.system->set_pending_controller(controller);
        app.system->calculate();
        game::core::SingleSession& session = *controller->session();
        game::logic::GameAction skin_loaded(57);
        session.packets_sender().send(skin_loaded);
        auto profile = std::make_shared<game::core::Profile>("Ann");
        app.profile_list.add(profile);
        session.set_current_profile(profile);
        menutest::DemoDataApp::configure("data/@objects_images_folder", "data/gui/objects");
        session.objs_data_reader().read_all();
        const game::core::LevelLocation level(vantr::InternedString("1;2"), "dark_room");
        session.player()->progress()->enter_level(level.id);
        screen = std::make_shared<game::gui::GameScreen>(app.system.get(), level);
        controller->push_screen(screen);
        for (int i = 0; i < 1000 && !(desktop().is_enabled() && app.system->top_screen() == screen.get()); ++i) {
            app.system->calculate();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!desktop().is_enabled())
            throw std::runtime_error("the dark room did not start");
        if (crowded)
            fill();
        light();
        // The rain reaches its steady fall.
        for (int i = 0; i < 200; ++i)
            app.system->calculate();
    }
    ~DarkRoom()
    {
        app.system->pop_all_screens();
        app.system->calculate();
        controller->clear_live_screens();
    }

    game::gui::GameDesktop& desktop() const { return screen->desktop(); }

    void fill()
    {
        game::logic::Game& level = desktop().game();
        std::vector<std::shared_ptr<game::logic::StaticObj>> originals;
        for (const auto& obj : level.objs())
            if (auto still = std::dynamic_pointer_cast<game::logic::StaticObj>(obj); still && still->presentation_curr() &&
                                                                                still->presentation_curr()->takeable)
                originals.push_back(still);
        for (std::size_t i = 0; level.objs().size() < kSceneObjects && !originals.empty(); ++i) {
            auto copy = std::make_shared<game::logic::StaticObj>(*originals[i % originals.size()]);
            game::logic::PlacePosition& at = copy->position();
            at.set_position({float(40 + (i * 97) % 940), float(120 + (i * 61) % 560)});
            if (i % 3 == 0)
                at.image_quad().set_rotation(0.3f);
            level.add_obj(copy);
        }
    }

    void light()
    {
        game::logic::Game& level = desktop().game();
        for (const char* name : {"lamp", "lantern"})
            if (const auto lamp = level.find_material_obj_by_name(name)) {
                lamp->set_light_on(true);
                desktop().lighting()->on_light_source_changed(*lamp);
            }
        level.inventory().add("torch");
        app.system->handle_message(platform::WM_MOUSEMOVE, 0, platform::make_lparam(500, 400));
    }
};

void BM_DarkRoomFrame(benchmark::State& state, bool crowded)
{
    DarkRoom room(crowded);
    Vorn::MemoryImage frame;
    frame.Create(1024, 768);
    Vorn::Graphics graphics(&frame);
    for (auto _ : state) {
        room.app.system->calculate();
        room.desktop().draw(&graphics);
        benchmark::DoNotOptimize(frame.GetBits());
    }
    state.counters["objects"] = double(room.desktop().game().objs().size());
    state.SetItemsProcessed(state.iterations());
}

// The dark room as built, its frames drawn in software, as above, and
// through the 3D device into the screen of a 16-bit display, as the game
// draws with 3D on. The time is the 3D frame's; "software_ms" the software
// frame's and "ratio" the one over the other; both in this thread's CPU
// time, which a busy machine does not stretch.
void BM_DarkRoomFrame3D(benchmark::State& state)
{
    DarkRoom room(false);
    Vorn::MemoryImage frame;
    frame.Create(1024, 768);
    Vorn::Graphics software(&frame);
    platform::display_machine() = {};
    platform::display_machine().desktop_width = 1280;
    platform::display_machine().desktop_height = 1024;
    platform::display_machine().desktop_format = platform::PixelFormat::r5g6b5();
    platform::display_machine().monitor_frequency = 60;
    // The application's own display (it goes with the application), so that
    // images leave the display's textures when they go.
    room.app.mWidth = 1024;
    room.app.mHeight = 768;
    room.app.mDisplay = std::make_unique<Vorn::DDInterface>(room.app);
    Vorn::DDInterface& display = *room.app.mDisplay;
    room.app.mAppImages.mDisplay = &display;
    display.mIs3D = true;
    if (display.Init(nullptr, true) != 0 || !display.mIs3D) {
        state.SkipWithError(("no 3D display: " + display.mErrorString).c_str());
        return;
    }
    Vorn::Graphics accelerated(display.GetScreenImage());
    const auto frames = [&](Vorn::Graphics& graphics, int count) {
        const double start = thread_cpu_seconds();
        for (int i = 0; i < count; ++i) {
            room.app.system->calculate();
            room.desktop().draw(&graphics);
            display.mD3DInterface->Flush();
        }
        return (thread_cpu_seconds() - start) / count;
    };
    // Each way in a run of its own, after a first frame: the darkness is
    // made anew for each switch of the way it is drawn.
    frames(software, 1);
    const double softwareSeconds = frames(software, 200);
    benchmark::DoNotOptimize(frame.GetBits());
    frames(accelerated, 1);
    double acceleratedSeconds = 0;
    for (auto _ : state) {
        const double seconds = frames(accelerated, 1);
        acceleratedSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    acceleratedSeconds /= double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["software_ms"] = softwareSeconds * 1000;
    state.counters["ratio"] = softwareSeconds > 0 ? acceleratedSeconds / softwareSeconds : 0;
}

} // namespace

BENCHMARK(BM_SceneFrame);
BENCHMARK(BM_DarkRoomFrame3D)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DarkRoomFrame, crowded, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DarkRoomFrame, as_built, false)->Unit(benchmark::kMillisecond);

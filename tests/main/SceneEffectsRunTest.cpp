// The scene's effects end to end, from the main menu as a developer starts
// a level, each recording played back by the executable to the same update
// and the same frames. In the study (its three mini-games passed with the
// developer's C): the clock's animation played at its place and a find
// taken with the brush's stroke wiping it away. In the hall: a click on its
// painting shows the caption above it, wholly on the screen; and with the
// developer's "debug/@play_open_obj" a press on the scene sets every
// object's opening stars off.

#include "GameCopy.h"
#include "InputScript.h"
#include "LevelFinds.h"
#include "RecordedRun.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "framework/resources/PakWriter.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/render/AnimationRenderer.h"
#include "gui/render/BrushRenderer.h"
#include "gui/render/DisappearanceByBrushRenderer.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/render/SceneRenderers.h"
#include "gui/render/OpenObjRenderer.h"
#include "gui/render/TakeObjRenderer.h"
#include "gui/render/TooltipRenderer.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "logic/Shape.h"
#include "support/TempDir.h"

#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace maintest;
namespace fs = std::filesystem;
namespace gui = vantr::game::gui;
using vantr::game::GameApp;
using vantr::math::Box2;
using vantr::math::Point2;

namespace {

// The hall: the first chapter's second level.
constexpr char kHall[] = "0;1";
// The study: the first chapter's third level, after its three mini-games.
constexpr char kStudy[] = "0;2";
// The brush's ferrule, a band across the demo brush 52 to 66 pixels below
// its top; the skin draws the brush 16 left of and 94 above its point.
constexpr std::uint32_t kFerrule = 0xBEBEC8;

// The demo archive, with some files of its data replaced (paths below "data/").
std::string demo_archive_with(const std::map<std::string, std::string>& replaced)
{
    Vorn::PakWriter writer;
    writer.AddFolder(VANTREL_DEMO_DATA, "data");
    for (const auto& [name, bytes] : replaced)
        writer.AddFile("data/" + name, bytes);
    return writer.Build();
}

// The text with its first `from` replaced; a failure of the test when it
// has none.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << from;
        return text;
    }
    return text.replace(at, from.size(), to);
}

std::string demo_file(const std::string& name)
{
    return testsupport::read_file(fs::path(VANTREL_DEMO_DATA) / name);
}

// The study asking for its book and bottle alone, every other place empty
// and every fixed object kept.
std::string study_asking_for_two()
{
    std::string study = demo_file("logic/levels/study.xml");
    const std::size_t others = study.find("<play_params1");
    const std::size_t end = study.find("</play_params2>");
    if (others == std::string::npos || end == std::string::npos)
        ADD_FAILURE() << "the study has no second and third play parameters";
    else
        study.erase(others, end + std::string("</play_params2>").size() - others);
    study = replaced(study, "random_filling_percentage=\"50\"", "random_filling_percentage=\"0\"");
    study = replaced(study, "not_everpresent_objects_percentage=\"50\"",
                     "not_everpresent_objects_percentage=\"100\"");
    study = replaced(study, "necessary_objects num=\"4\" output_group=\"4\"",
                     "necessary_objects num=\"2\" output_group=\"2\"");
    return replaced(study, "<obj presentation_name=\"painting.png\"/>", "");
}

// The first renderer of that kind on the running level's scene; null when none.
template <class Renderer>
const Renderer* on_scene(GameApp& app)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    if (!level)
        return nullptr;
    for (const auto& renderer : level->desktop().scene_renderers().list())
        if (const auto* found = dynamic_cast<const Renderer*>(renderer.get()))
            return found;
    return nullptr;
}

// What the run saw of the effects, where the frames show them.
struct Seen
{
    std::set<std::string> picked;
    bool take_stars = false;
    Box2<int> animation;
    Point2<float> brush;
};

// How many pixels of the box differ between the two frames.
int changed_pixels(const Screenshot& a, const Screenshot& b, const Box2<int>& box)
{
    int changed = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            changed += !near_colour(a.rgb(x, y), b.rgb(x, y));
    return changed;
}

TEST(SceneEffectsRuns, TheClocksAnimationAndTheBrushStrokeOfATakePlayBack)
{
    start_afresh();
    const AppSettings developer = developer_start_at(kStudy);
    const std::string archive = demo_archive_with({{"logic/levels/study.xml", study_asking_for_two()}});
    GameCopy copy;
    fs::remove(copy.file("main.pak"));
    testsupport::write_file(copy.file("main.pak"), archive);
    developer_copy(copy, developer);
    const std::string demo = copy.file("effects.dmo");

    InputScript script = first_player_named("Ann");
    close_the_lesson(script, "the gears' lesson");
    for (const std::string game : {"the gears", "the combination lock", "the carving"})
        script.when(game, settled<gui::MiniGameScreen>(), 5)
            .key('C')
            .when(game + "'s notice", settled<gui::MiniGameCompleteScreen>(), 5)
            .click_on(middle_of<gui::MiniGameCompleteScreen>(
                [](gui::MiniGameCompleteScreen& notice) { return &notice.continue_button(); }));
    close_the_lesson(script, "the study's first lesson")
        .when("the study", level_running)
        .move(kRestX, kRestY)
        .pause(5)
        .screenshot();

    auto seen = std::make_shared<Seen>();
    script.click_on([seen](GameApp& app) { return point_on(app, "clock", seen->picked); })
        .when("the clock turning",
              [seen](GameApp& app) {
                  const auto* animation = on_scene<gui::AnimationRenderer>(app);
                  if (!animation)
                      return false;
                  const Point2<int> at = animation->spot_position();
                  seen->animation = {at.x, at.y, at.x + 48, at.y + 64};
                  return true;
              },
              10)
        .screenshot();
    // A find the list asks for now, wiped away by the brush.
    script.when("a find shown",
                [](GameApp& app) {
                    gui::GameScreen* level = top_as<gui::GameScreen>(app);
                    return level && find_obj(level->desktop().game(), "") != nullptr;
                },
                0)
        .click_on([seen](GameApp& app) { return point_on(app, "", seen->picked); })
        .when("the brush's stroke",
              [seen](GameApp& app) {
                  seen->take_stars = seen->take_stars || on_scene<gui::TakeObjRenderer>(app);
                  const auto* stroke = on_scene<gui::DisappearanceByBrushRenderer>(app);
                  if (!stroke || !on_scene<gui::BrushRenderer>(app))
                      return false;
                  seen->brush = stroke->brush_point();
                  return true;
              },
              0)
        .screenshot();
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);

    const RecordedRun run = RecordedRun::record(std::move(script), demo, developer, archive);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(seen->picked.count("clock"));
    EXPECT_TRUE(seen->take_stars) << "the stars' take effect runs beside the brush";
    ASSERT_EQ(run.screenshots.size(), 4u) << "three in the study, the close question";

    const Screenshot before(run.screenshots[0]);
    const Screenshot turning(run.screenshots[1]);
    const Screenshot brush(run.screenshots[2]);
    EXPECT_GT(changed_pixels(before, turning, seen->animation), 100) << "the clock turns at its place";
    const int x = int(seen->brush.x), y = int(seen->brush.y);
    EXPECT_TRUE(shows_colour(brush, x - 24, y - 50, x + 24, y - 20, kFerrule)) << "the brush over its stroke";
    EXPECT_FALSE(shows_colour(before, x - 24, y - 50, x + 24, y - 20, kFerrule)) << "no brush there before";

    expect_clean_playback(copy, run, demo);
}

// The caption's position is a point of the frame, which the hall's own
// painting has for its place.
TEST(SceneEffectsRuns, AClickOnTheHallsPaintingShowsItsCaptionAboveItOnTheScreen)
{
    start_afresh();
    const AppSettings developer = developer_start_at(kHall);
    GameCopy copy;
    developer_copy(copy, developer);
    const std::string demo = copy.file("caption.dmo");

    auto seen = std::make_shared<Seen>();
    auto painting = std::make_shared<Box2<float>>();
    auto caption = std::make_shared<Box2<int>>();
    InputScript script = first_player_named("Ann");
    close_the_lesson(script, "the hall's first lesson")
        .when("the hall", level_running)
        .when("the painting",
              [painting](GameApp& app) {
                  gui::GameScreen* level = top_as<gui::GameScreen>(app);
                  const auto found = level ? find_obj(level->desktop().game(), "harbour") : nullptr;
                  if (!found || !found->shape())
                      return false;
                  *painting = found->shape()->bounds();
                  return true;
              },
              0)
        .move(kRestX, kRestY)
        .pause(5)
        .screenshot()
        .click_on([seen](GameApp& app) { return point_on(app, "harbour", seen->picked); })
        .when("the caption",
              [caption](GameApp& app) {
                  const auto* tooltip = on_scene<gui::TooltipRenderer>(app);
                  if (!tooltip || !tooltip->image())
                      return false;
                  const Point2<int> at = tooltip->position();
                  *caption = {at.x, at.y, at.x + tooltip->image()->GetWidth(), at.y + tooltip->image()->GetHeight()};
                  return true;
              },
              20)
        .move(kRestX, kRestY)
        .screenshot();
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);

    const RecordedRun run = RecordedRun::record(std::move(script), demo, developer);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(seen->picked.count("harbour"));
    ASSERT_EQ(run.screenshots.size(), 3u) << "two in the hall, the close question";

    const Box2<int>& box = *caption;
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.right, 1024);
    EXPECT_LE(box.bottom, 768) << "the caption wholly on the screen";
    // Above the painting, close to it, and over its width.
    EXPECT_LE(box.bottom, int(painting->top)) << "the painting left to be seen";
    EXPECT_GE(box.bottom, int(painting->top) - 12);
    EXPECT_LE(box.left, int(painting->left));
    EXPECT_GE(box.right, int(painting->right));
    const Screenshot before(run.screenshots[0]);
    const Screenshot shown(run.screenshots[1]);
    EXPECT_GT(changed_pixels(before, shown, box), (box.right - box.left) * (box.bottom - box.top) / 2)
        << "the caption drawn there";

    expect_clean_playback(copy, run, demo);
}

TEST(SceneEffectsRuns, APressOnTheSceneSetsEveryObjectsOpeningStarsOffAndTheyPlayBack)
{
    start_afresh();
    AppSettings developer = developer_start_at(kHall);
    developer.emplace_back("debug/@play_open_obj", "1");
    GameCopy copy;
    developer_copy(copy, developer);
    const std::string demo = copy.file("open.dmo");

    auto stars = std::make_shared<int>(0);
    InputScript script = first_player_named("Ann");
    close_the_lesson(script, "the hall's first lesson")
        .when("the hall", level_running)
        .move(kRestX, kRestY)
        .pause(5)
        .screenshot()
        .click(512, 300)
        .when("the opening stars",
              [stars](GameApp& app) {
                  gui::GameScreen* level = top_as<gui::GameScreen>(app);
                  if (!level)
                      return false;
                  *stars = 0;
                  for (const auto& renderer : level->desktop().scene_renderers().list())
                      *stars += dynamic_cast<const gui::OpenObjRenderer*>(renderer.get()) != nullptr;
                  return *stars > 0;
              },
              10)
        .screenshot()
        .when("the stars gone",
              [](GameApp& app) { return level_running(app) && !on_scene<gui::OpenObjRenderer>(app); });
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);

    const RecordedRun run = RecordedRun::record(std::move(script), demo, developer);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_GE(*stars, 3) << "one effect for each object the hall places by name";
    ASSERT_EQ(run.screenshots.size(), 3u) << "two in the hall, the close question";
    const Screenshot before(run.screenshots[0]);
    const Screenshot sparkling(run.screenshots[1]);
    EXPECT_GT(changed_pixels(before, sparkling, {0, 0, 1024, 600}), 1024 * 600 / 10)
        << "the stars over the whole scene, the room's own inside it";

    expect_clean_playback(copy, run, demo);
}

} // namespace

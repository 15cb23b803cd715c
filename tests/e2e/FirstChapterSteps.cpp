#include "FirstChapterSteps.h"

#include "../../tools/databuilder/DemoCarvingMarks.h"
#include "../../tools/databuilder/DemoCombinationLock.h"
#include "../../tools/databuilder/DemoRadio.h"

#include "LevelFinds.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/minigames/RadioScreen.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/FoulBlot.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Interface.h"
#include "gui/render/PersonRenderer.h"
#include "gui/render/SceneRenderers.h"
#include "gui/level/TutorTooltip.h"
#include "gui/render/Tooltip_Text_Button.h"
#include "gui/menus/LevelButton.h"
#include "gui/menus/CampaignScreen.h"
#include "gui/menus/EmptyScreen.h"
#include "gui/menus/ComicsScreen.h"
#include "gui/menus/GalleryScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/QuestDialogScreen.h"
#include "gui/menus/ScenarioActionScreen.h"
#include "gui/menus/TrophyScreen.h"
#include "gui/menus/LevelCompleteScreen.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "gui/menus/ScalingGameScreen.h"
#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/LevelObjsIndex.h"
#include "logic/MaterialObj.h"
#include "logic/Shape.h"
#include "logic/TasksList.h"
#include "minigames/associations/AssociationAnswer.h"
#include "minigames/associations/AssociationQuestion.h"
#include "minigames/associations/Associations.h"
#include "minigames/associations/AssociationsSettings.h"
#include "minigames/carving/Carving.h"
#include "minigames/carving/CarvingSettings.h"
#include "minigames/carving/CutIndex.h"
#include "minigames/combination_lock/CombinationLock.h"
#include "minigames/combination_lock/CombinationLockRoller.h"
#include "minigames/combination_lock/CombinationLockSettings.h"
#include "minigames/gears/Gear.h"
#include "minigames/gears/Gears.h"
#include "minigames/gears/GearsSettings.h"
#include "minigames/radio/Radio.h"
#include "minigames/radio/RadioSettings.h"
#include "minigames/radio/LetterCode.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/ImagePushButton.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Skin.h"
#include "platform/window/KeyTable.h"

#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace firstchapter {

namespace gui = vantr::game::gui;
using vantr::math::Point2;
namespace logic = vantr::game::logic;
using maintest::top_as;
using namespace platform;

namespace {

// Updates between the inputs of a gesture: a game tick (33 ms) or more, so
// that each reaches the screens on a tick of its own.
constexpr int kGap = 5;

Input message(unsigned kind, uintptr_t wparam, Point at)
{
    return {{nullptr, kind, wparam, make_lparam(at.x, at.y)}, nullptr};
}

// A wait inside a gesture: no message, only the condition.
Input until(InputScript::Condition ready)
{
    return {{nullptr, 0, 0, 0}, std::move(ready)};
}

// A gesture underway: what is left of it and the updates to the next input.
struct Underway
{
    Gesture gesture;
    std::size_t next = 0;
    int gap = 0;
};

// Closes a lesson of the tutor shown on top.
Gesture close_lesson(GameApp& app)
{
    const gui::TutorTooltip* lesson = maintest::shown_lesson(app);
    return lesson ? click_at(middle(lesson->ok_button())) : Gesture{};
}

// The host's game of that type on top; null under a notice or elsewhere.
template <class Game>
Game* hosted(GameApp& app)
{
    gui::MiniGameScreen* host = top_as<gui::MiniGameScreen>(app);
    return host ? dynamic_cast<Game*>(&host->mini_game()) : nullptr;
}

bool notice_shown(GameApp& app)
{
    return top_as<gui::MiniGameCompleteScreen>(app) != nullptr;
}

// The mini-game of that type in its host, its notice or a lesson over it
// on top, its moves solving it (the board looked at and shot as it is
// solved), then the notice shown and continued.
template <class Game>
InputScript& solve(InputScript& script, const std::string& what, NextMove next, int moves,
                   const std::shared_ptr<maintest::MiniGameSeen>& seen, maintest::BoardLook<Game> look)
{
    script.when(what, [](GameApp& app) { return hosted<Game>(app) || maintest::shown_lesson(app); }, 10)
        .screenshot_on_sight(what + " solved", maintest::solved_board<Game>(seen, std::move(look)));
    play_until(script, what,
               [next](GameApp& app) {
                   Game* game = hosted<Game>(app);
                   return game && !game->is_complete() ? next(app) : Gesture{};
               },
               notice_shown, moves)
        .move(maintest::kRestX, maintest::kRestY)
        .when("the notice of " + what, maintest::noting_the_notice(seen, notice_shown), 10)
        .screenshot();
    return script.click_on(
        middle_of<gui::MiniGameCompleteScreen>([](gui::MiniGameCompleteScreen& notice) { return &notice.continue_button(); }));
}

// --- The hidden objects.

// The point nearest the object's middle where it is the first one a click
// finds, off the panel: its picture's corners may be clear.
std::optional<Point> point_near_middle(gui::GameScreen& level, const logic::MaterialObj& obj)
{
    const logic::Game& game = level.desktop().game();
    if (!obj.shape())
        return std::nullopt;
    const gui::Interface& panel = *level.desktop().interface();
    const vantr::math::Box2<float> box = obj.shape()->bounds();
    const Point centre{int(box.left + box.right) / 2, int(box.top + box.bottom) / 2};
    std::optional<Point> best;
    int best_distance = 0;
    for (int y = std::max(0, int(box.top)); y < std::min(768, int(box.bottom)); y += 2)
        for (int x = std::max(0, int(box.left)); x < std::min(1024, int(box.right)); x += 2) {
            const int distance = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
            if ((!best || distance < best_distance) && !panel.is_opaque_at({x, y}) &&
                game.objs_index().top_obj_at(game, {float(x), float(y)}).lock().get() == &obj) {
                best = Point(x, y);
                best_distance = distance;
            }
        }
    return best;
}

// The pointer swept across the scene along one row of the blots' wiping,
// the rows `kWipeRow` pixels apart taken in turn.
constexpr int kWipeRow = 24;
Gesture wipe_row(const vantr::math::Box2<int>& box, int row)
{
    const int y = maintest::sweep_row_y(box, row, kWipeRow);
    const bool rightwards = row % 2 == 0;
    return {message(WM_MOUSEMOVE, 0, {rightwards ? box.left : box.right, y}),
            message(WM_MOUSEMOVE, 0, {rightwards ? box.right : box.left, y})};
}

// The object the list asks for, else, once the list is done and the level
// lets its necessary action be taken, that action's object standing still;
// null when none is to be clicked now (a click before would count as bad).
std::shared_ptr<logic::MaterialObj> next_obj(logic::Game& game)
{
    if (game.is_paused())
        return nullptr;
    if (std::shared_ptr<logic::MaterialObj> obj = maintest::find_obj(game, ""))
        return obj;
    const std::shared_ptr<logic::TasksList>& list = game.tasks_list();
    if (!list || list->remaining() > 0 || list->necessary_action().dyn_obj_id.empty())
        return nullptr;
    const std::shared_ptr<logic::DynamicObj> dyn = game.dyn_obj(list->necessary_action().dyn_obj_id).lock();
    return dyn && dyn->state().mode == 0 ? dyn : nullptr;
}

// The keeper's question answered, the blots wiped away row by row (`wiped`
// counts the rows), else the next object clicked.
Gesture next_find(GameApp& app, int& wiped)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    if (!level || !maintest::level_running(app))
        return {};
    gui::GameDesktop& desktop = level->desktop();
    if (const vantr::lumora::Control* button = maintest::keepers_button(*level))
        return click_at(middle(*button));
    if (desktop.blot().shown())
        return wipe_row(desktop.scene_box(), wiped++);
    if (!desktop.scene_accepts_clicks())
        return {};
    const std::shared_ptr<logic::MaterialObj> obj = next_obj(desktop.game());
    const std::optional<Point> at = obj ? point_near_middle(*level, *obj) : std::nullopt;
    return at ? click_at(*at) : Gesture{};
}

// --- The mini-games.

Gesture next_gear(GameApp& app)
{
    const vantr::gears::Gears& game = *hosted<vantr::gears::Gears>(app);
    for (const auto& gear : game.gears())
        if (gear->is_attaching())
            return {};
    // The chain of the demo: the large spare (20 teeth) on axis 1, a small
    // one (12) on axis 2.
    for (const auto& [axis, teeth] : {std::pair{1, 20}, std::pair{2, 12}}) {
        if (game.gear_on_axis(axis))
            continue;
        for (const auto& gear : game.gears())
            if (gear->is_free() && gear->teeth() == teeth) {
                const vantr::math::Point2<float> from = gear->position();
                const vantr::math::Point2<float> to = game.axis_position(axis);
                return drag({int(from.x), int(from.y)}, {int(to.x), int(to.y)});
            }
    }
    return {};
}

Gesture next_roller(GameApp& app)
{
    vantr::combination_lock::CombinationLock& lock = *hosted<vantr::combination_lock::CombinationLock>(app);
    if (lock.solved())
        return {};
    const std::wstring target = vantr::lumora::skin()->text(lock.settings().lang_xml_path);
    for (std::size_t i = 0; i < lock.rollers().size(); ++i)
        if (!lock.rollers()[i]->is_still())
            return {};
    for (std::size_t i = 0; i < lock.rollers().size() && i < target.size(); ++i) {
        const vantr::combination_lock::CombinationLockRoller& roller = *lock.rollers()[i];
        if (lock.roller_chars(int(i))[std::size_t(roller.char_index())] != target[i]) {
            const Vorn::Rect rect = roller.roller_rect();
            return click_at({rect.mX + rect.mWidth / 2, rect.mY + rect.mHeight / 2});
        }
    }
    return click_at(middle(top_as<gui::MiniGameScreen>(app)->test_button()));
}

Gesture next_cut(GameApp& app)
{
    const vantr::carving::Carving& game = *hosted<vantr::carving::Carving>(app);
    for (std::size_t i = 0; i < game.marks().size(); ++i) {
        const std::size_t cut = std::size_t(game.cuts(int(i)).size());
        if (cut >= game.marks()[i].size())
            continue;
        if (game.selected_instrument() != int(i))
            return click_at(middle(*game.instrument_buttons().at(i)));
        return click_at(game.settings().layers_pos + game.marks()[i][cut] * kDemoCarvingScale);
    }
    return {};
}

Gesture click_element(const vantr::associations::AssociationElement& element)
{
    const auto size = element.dimensions();
    return click_at(element.position() + Point{size.width / 2, size.height / 2});
}

// Each question's right answer put on it, then the host's check.
Gesture next_association(GameApp& app)
{
    const vantr::associations::Associations& game = *hosted<vantr::associations::Associations>(app);
    for (const vantr::associations::AssociationAnswer* answer : game.answers())
        if (answer->is_moving())
            return {};
    const std::vector<int>& right = game.settings().answers_right;
    for (std::size_t q = 0; q < right.size(); ++q) {
        const vantr::associations::AssociationAnswer& answer = *game.answers()[std::size_t(right[q])];
        if (answer.question() == int(q))
            continue;
        if (game.selected_answer().get() != &answer)
            return click_element(answer);
        return click_element(*game.questions()[q]);
    }
    return click_at(middle(top_as<gui::MiniGameScreen>(app)->test_button()));
}

// The wave tuned with the panel's buttons, length first, a step a click;
// then each symbol of the message keyed, a dot held for half the short
// time and a dash for one and a half.
Gesture next_radio_move(GameApp& app)
{
    const vantr::radio::Radio& game = *hosted<vantr::radio::Radio>(app);
    gui::RadioScreen& panel = *top_as<gui::MiniGameScreen>(app)->radio_panel();
    const vantr::radio::RadioSettings& s = game.settings();
    if (game.stage() == vantr::radio::Radio::kTuning) {
        const float length = game.target_length() - game.wave_user().length;
        const float amplitude = game.target_amplitude() - game.wave_user().amplitude;
        if (std::abs(length) >= 0.51f * s.changing_length.step_abs)
            return click_at(middle(length > 0 ? panel.wave_length_up() : panel.wave_length_down()));
        if (std::abs(amplitude) >= 0.51f * s.changing_amplitude.step_abs)
            return click_at(middle(amplitude > 0 ? panel.wave_amplitude_up() : panel.wave_amplitude_down()));
        return {};
    }
    if (game.stage() != vantr::radio::Radio::kTransmitting || !panel.transmitter_key().is_visible())
        return {};
    const std::wstring& text = s.message;
    std::size_t letter = game.message_sent().size();
    while (letter < text.size() && text[letter] == L' ')
        ++letter;
    if (letter >= text.size())
        return {};
    const auto code = s.alphabet.find(vantr::radio::lower_letter(text[letter]));
    if (code == s.alphabet.end())
        return {};
    const char symbol = code->second.codes.at(game.dots_and_dashes_curr().size());
    const float hold = s.click_short_time * (symbol == '.' ? 0.5f : 1.5f);
    const Point key = middle(panel.transmitter_key());
    auto down = std::make_shared<float>(0.0f);
    const auto radio = [](GameApp& on) { return hosted<vantr::radio::Radio>(on); };
    return {message(WM_MOUSEMOVE, 0, key), message(WM_LBUTTONDOWN, MK_LBUTTON, key),
            until([down, radio](GameApp& on) {
                *down = radio(on) ? radio(on)->play_time() : 0.0f;
                return true;
            }),
            {{nullptr, WM_LBUTTONUP, 0, make_lparam(key.x, key.y)}, [down, hold, radio](GameApp& on) {
                 return !radio(on) || radio(on)->play_time() - *down >= hold;
             }}};
}

// --- The solved boards.

using maintest::MiniGameSeen;

std::string numbered(const std::string& what, std::size_t n)
{
    return what + " " + std::to_string(n);
}

// A new record of what the run saw of the mini-game of that type.
std::shared_ptr<MiniGameSeen> seen_as(MiniGamesSeen& seen, const std::string& type)
{
    return seen[type] = std::make_shared<MiniGameSeen>();
}

// A colour as the screenshots hold it, 0xRRGGBB.
std::uint32_t rgb_of(const Vorn::Color& colour)
{
    return std::uint32_t(colour.mRed) << 16 | std::uint32_t(colour.mGreen) << 8 | std::uint32_t(colour.mBlue);
}

// Whether a circle reaches into the control's rectangle.
bool meets(const vantr::lumora::Control& control, Point2<float> centre, float radius)
{
    const Point corner = control.absolute_position();
    const float x = std::clamp(centre.x, float(corner.x), float(corner.x + control.dimensions().width));
    const float y = std::clamp(centre.y, float(corner.y), float(corner.y + control.dimensions().height));
    return std::hypot(x - centre.x, y - centre.y) < radius;
}

// The chain the player made: the large spare on axis 1, at its axis with
// its hub over the axis, and a small one on axis 2; the spares left in the
// tray clear of the host's Check button.
void look_at_the_gears(vantr::gears::Gears& game, const gui::MiniGameScreen& host, MiniGameSeen& seen)
{
    for (const auto& [axis, teeth] : {std::pair{1, 20}, std::pair{2, 12}}) {
        const auto gear = game.gear_on_axis(axis);
        seen.fault_unless(gear && gear->teeth() == teeth && gear->is_on_axis(),
                          "a gear of " + std::to_string(teeth) + " teeth on axis " + std::to_string(axis));
    }
    const auto large = game.gear_on_axis(1);
    const Point2<float> axis = game.axis_position(1);
    seen.fault_unless(large && large->is_attached() && large->position() == axis, "the large gear at its axis");
    const vantr::gears::GearsSettings& s = game.settings();
    for (const auto& gear : game.gears()) {
        const float outer = float(gear->teeth()) * (s.tooth_l0 + s.tooth_d) / 6.2831855f + s.tooth_h;
        if (gear->is_free())
            seen.fault_unless(!host.test_button().is_visible() || !meets(host.test_button(), gear->position(), outer),
                              "a spare gear of " + std::to_string(gear->teeth()) + " teeth clear of the Check button");
    }
    const auto picture = large ? maintest::game_picture(s.gears_images_dir + "/" +
                                                        s.gear_types.at(std::size_t(large->type())).image)
                               : nullptr;
    if (picture)
        seen.pixels.push_back(maintest::picture_middle(*picture, {int(axis.x), int(axis.y)}, "the large gear's hub"));
}

// The near black of a hollow with nothing in it.
constexpr std::uint32_t kDarkHollow = 0x140F0A;

// Each roller still, showing its character of the code.
void look_at_the_lock(vantr::combination_lock::CombinationLock& lock, const gui::MiniGameScreen&, MiniGameSeen& seen)
{
    const std::wstring code = vantr::lumora::skin()->text(lock.settings().lang_xml_path);
    for (std::size_t i = 0; i < lock.rollers().size(); ++i) {
        const vantr::combination_lock::CombinationLockRoller& roller = *lock.rollers()[i];
        const std::wstring chars = lock.roller_chars(int(i));
        seen.fault_unless(roller.is_still() && i < code.size() && std::size_t(roller.char_index()) < chars.size() &&
                              chars[std::size_t(roller.char_index())] == code[i],
                          numbered("the code's character on roller", i));
    }
    // The door open below them: the middle of the last of the six frames
    // of its strip, the letter between the leaves slid apart; nowhere in
    // the door a dark hollow.
    const auto& door = lock.settings().complete_animation;
    if (const auto picture = maintest::game_picture(door.image_path)) {
        const int frame_width = picture->GetWidth() / kDemoDoorFrames;
        const Point last_frame{frame_width * (kDemoDoorFrames - 1), 0};
        seen.pixels.push_back(maintest::picture_pixel(*picture, door.position - last_frame,
                                                      last_frame + Point{frame_width / 2, picture->GetHeight() / 2},
                                                      "the letter behind the door"));
        seen.regions.push_back({vantr::math::Box2<int>::from_position_dimensions(
                                    door.position, {frame_width, picture->GetHeight()}),
                                kDarkHollow, false, "no dark hollow in the open door"});
    }
}

// Every mark of both instruments cut, the upper layer cut through there.
void look_at_the_carving(vantr::carving::Carving& game, const gui::MiniGameScreen&, MiniGameSeen& seen)
{
    Vorn::MemoryImage& upper = *game.layer_upper();
    for (std::size_t i = 0; i < game.marks().size(); ++i) {
        seen.fault_unless(std::size_t(game.cuts(int(i)).size()) >= game.marks()[i].size(),
                          numbered("every mark cut by instrument", i));
        for (const Point& mark : game.marks()[i]) {
            const Point at = mark * kDemoCarvingScale;
            const bool inside = at.x >= 0 && at.y >= 0 && at.x < upper.GetWidth() && at.y < upper.GetHeight();
            seen.fault_unless(inside && (upper.GetBits()[at.y * upper.GetWidth() + at.x] >> 24) == 0,
                              numbered("the upper layer cut through at a mark of instrument", i));
        }
    }
    // The first cut: the lower layer shows through, darkened by the shadow
    // layer's multiplying.
    const vantr::carving::CarvingSettings& s = game.settings();
    const auto lower = maintest::game_picture(s.graphics_dir + "/" + s.layer_lower_relative_path);
    if (lower && !game.marks().empty() && !game.marks()[0].empty()) {
        const Point at = game.marks()[0][0] * kDemoCarvingScale;
        maintest::BoardPixel pixel = maintest::picture_pixel(*lower, s.layers_pos, at, "the first cut");
        Vorn::MemoryImage& shadow = *game.layer_shadow();
        const std::uint32_t darkening = shadow.GetBits()[at.y * shadow.GetWidth() + at.x];
        std::uint32_t multiplied = 0;
        for (const int shift : {0, 8, 16})
            multiplied |= ((pixel.rgb >> shift & 0xFF) * (darkening >> shift & 0xFF) / 255) << shift;
        pixel.rgb = multiplied;
        seen.pixels.push_back(pixel);
    }
}

// Each question with its right answer resting beside it.
void look_at_the_associations(vantr::associations::Associations& game, const gui::MiniGameScreen& host,
                              MiniGameSeen& seen)
{
    const std::vector<int>& right = game.settings().answers_right;
    for (std::size_t q = 0; q < right.size(); ++q) {
        const vantr::associations::AssociationAnswer& answer = *game.answers()[std::size_t(right[q])];
        const vantr::associations::AssociationQuestion& question = *game.questions()[q];
        seen.fault_unless(answer.question() == int(q) && !answer.is_moving() &&
                              answer.position() == question.position() + game.settings().questions_answer_shift,
                          numbered("its answer beside question", q));
    }
    // The answers' text beside the questions, none left where they lay.
    const std::uint32_t ink = rgb_of(vantr::lumora::skin()->color(host.skin_path() + "/answer_normal"));
    vantr::math::Box2<int> home{0, 0, 0, 0};
    for (const vantr::associations::AssociationAnswer* answer : game.answers()) {
        const auto size = answer->dimensions();
        seen.regions.push_back({vantr::math::Box2<int>::from_position_dimensions(answer->position(), size), ink, true,
                                numbered("the text of answer", std::size_t(answer->number()))});
        const Point start = game.settings().answers_pos + game.settings().answers_interval * answer->number();
        home = home.right == 0 ? vantr::math::Box2<int>::from_position_dimensions(start, size)
                               : vantr::math::Box2<int>{home.left, home.top, std::max(home.right, start.x + size.width),
                                                       std::max(home.bottom, start.y + size.height)};
    }
    seen.regions.push_back({home, ink, false, "no answer left where the answers lay"});
}

// The player's wave on the target's, in the colour of the match, and the
// whole message sent.
void look_at_the_radio(vantr::radio::Radio& game, const gui::MiniGameScreen&, MiniGameSeen& seen)
{
    const vantr::radio::RadioSettings& s = game.settings();
    const vantr::radio::Wave& wave = game.wave_user();
    seen.fault_unless(std::abs(wave.length - game.target_length()) < 0.51f * s.changing_length.step_abs &&
                          std::abs(wave.amplitude - game.target_amplitude()) < 0.51f * s.changing_amplitude.step_abs,
                      "the player's wave on the target's");
    seen.fault_unless(game.message_sent() == s.message, "the whole message sent");
    seen.fault_unless(rgb_of(wave.color) == rgb_of(s.wave_matched_color), "the wave in the colour of the match");
    // On the display the player's wave alone, in that colour.
    seen.regions.push_back({wave.out_box, rgb_of(s.wave_matched_color), true, "the player's wave matched"});
    seen.regions.push_back({wave.out_box, rgb_of(s.wave_user_params.color), false, "no wave still unmatched"});
    seen.regions.push_back({wave.out_box, rgb_of(s.wave_dst_params.color), false, "the target's wave gone"});
}

// --- The quest dialogues.

using vantr::copper_vale::QuestDialogScreen;

using maintest::answer;
using maintest::dialogue_at;
using maintest::dialogue_next;

InputScript::Where menu_button(gui::MainMenuScreen::Button which)
{
    return middle_of<gui::MainMenuScreen>([which](gui::MainMenuScreen& menu) { return &menu.button(which); });
}

// From the main menu: Play, the opening comic, the map, and the intro: its
// dialogue with an answer that opens a sub-dialogue, the scenario picture
// and the comic; the hall comes next.
InputScript& play_the_intro(InputScript& script)
{
    script.click_on(menu_button(gui::MainMenuScreen::kPlay)).when("the opening comic", maintest::top_is<gui::ComicsScreen>(), 5);
    through_comic(script, 3)
        .when("the map", map_shown, 5)
        .move(maintest::kRestX, maintest::kRestY)
        .screenshot()
        .click_on(level_button("level_intro"))
        .when("the dialogue's first phrase", dialogue_at(0, false))
        .click_on(dialogue_next())
        .when("the second phrase", dialogue_at(1, false), 5)
        .click_on(dialogue_next())
        .when("the question", dialogue_at(2, false), 5)
        .click_on(answer(1)) // tell me about the house first
        .when("the sub-dialogue's phrase", dialogue_at(0, true), 5)
        .click_on(dialogue_next())
        .when("the sub-dialogue's question", dialogue_at(1, true), 5)
        .click_on(answer(0)) // the attic next
        .when("the question again", dialogue_at(2, false), 5)
        .click_on(answer(0)) // in the hall, at once
        .when("the scenario picture", maintest::top_is<vantr::copper_vale::ScenarioActionScreen>())
        .move(maintest::kRestX, maintest::kRestY)
        .screenshot()
        .click_on(middle_of<vantr::copper_vale::ScenarioActionScreen>(
            [](vantr::copper_vale::ScenarioActionScreen& scenario) { return &scenario.page().next_button(); }))
        .when("the intro comic", maintest::top_is<gui::ComicsScreen>(), 5);
    return through_comic(script, 2);
}

// Waits for the level to run, the tutor's lessons that come first closed.
InputScript& into_the_level(InputScript& script, const std::string& level)
{
    return play_until(script, level + " running", [](GameApp&) { return Gesture{}; }, maintest::level_running, 3)
        .move(maintest::kRestX, maintest::kRestY)
        .screenshot();
}

bool blot_shown(GameApp& app)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    return level && level->desktop().blot().shown();
}

// Clicks on the hall's corner, where no object stands, until the full
// error meter starts the blot foul.
InputScript& make_a_foul(InputScript& script)
{
    return play_until(script, "the bad clicks",
                      [](GameApp& app) {
                          gui::GameScreen* level = top_as<gui::GameScreen>(app);
                          return level && maintest::level_running(app) && level->desktop().scene_accepts_clicks()
                                     ? click_at({10, 10})
                                     : Gesture{};
                      },
                      blot_shown, 20);
}

// The gears as they open, under the tutor's lesson that comes at once:
// the spares noted (their hubs, darkened as the lesson's veil darkens
// them there) while the game shows on top before the lesson, and shot
// once the lesson has come in.
InputScript& shoot_the_lesson_over_the_gears(InputScript& script, std::vector<maintest::BoardPixel>& spares)
{
    auto hubs = std::make_shared<std::vector<maintest::BoardPixel>>();
    auto coming_in = std::make_shared<int>(0);
    return script
        .when("the gears' lesson come in",
              [hubs, coming_in, &spares](GameApp& app) {
                  if (const vantr::gears::Gears* game = hosted<vantr::gears::Gears>(app); game && hubs->empty()) {
                      const vantr::gears::GearsSettings& s = game->settings();
                      for (const auto& gear : game->gears()) {
                          const auto picture = gear->is_free() ? maintest::game_picture(
                                                                     s.gears_images_dir + "/" +
                                                                     s.gear_types.at(std::size_t(gear->type())).image)
                                                               : nullptr;
                          if (picture)
                              hubs->push_back(maintest::picture_middle(
                                  *picture, {int(gear->position().x), int(gear->position().y)},
                                  numbered("the hub of a spare of", std::size_t(gear->teeth())) + " teeth"));
                      }
                  }
                  const gui::EmptyScreen* lesson = top_as<gui::EmptyScreen>(app);
                  if (!lesson || !maintest::shown_lesson(app) || ++*coming_in < maintest::kLessonComingIn)
                      return false;
                  spares.clear();
                  auto& veil = const_cast<Vorn::MemoryImage&>(lesson->veil());
                  for (maintest::BoardPixel hub : *hubs) {
                      const std::uint32_t alpha = veil.GetBits()[hub.at.y * veil.GetWidth() + hub.at.x] >> 24;
                      std::uint32_t veiled = 0;
                      for (const int shift : {0, 8, 16})
                          veiled |= ((hub.rgb >> shift & 0xFF) * (255 - alpha) / 255) << shift;
                      hub.rgb = veiled;
                      spares.push_back(hub);
                  }
                  return true;
              },
              0)
        .move(maintest::kRestX, maintest::kRestY)
        .pause(kGap)
        .screenshot();
}

// The hall searched, a foul met on the way, and the study from its three
// mini-games to its radio.
InputScript& play_the_levels(InputScript& script, MiniGamesSeen& seen, std::vector<maintest::BoardPixel>& spares)
{
    into_the_level(script, "the hall");
    make_a_foul(script).move(maintest::kRestX, maintest::kRestY).screenshot();
    find_everything(script, "the hall");
    close_the_level(script)
        .when("the map with the study", map_shown, 5)
        .move(maintest::kRestX, maintest::kRestY)
        .screenshot()
        .click_on(level_button("level_study"));
    shoot_the_lesson_over_the_gears(script, spares);
    solve_gears(script, seen);
    solve_the_lock(script, seen);
    solve_the_carving(script, seen);
    into_the_level(script, "the study");
    find_everything(script, "the study");
    close_the_level(script).when("the study's dialogue", dialogue_at(0, false), 5);
    play_until(script, "the study's dialogue",
               [](GameApp& app) {
                   QuestDialogScreen* dialogue = top_as<QuestDialogScreen>(app);
                   if (!dialogue)
                       return Gesture{};
                   // The last phrase ends the dialogue with its OK.
                   const QuestDialogScreen::DialogPage& page = dialogue->current_page();
                   if (page.next_button().is_enabled())
                       return click_at(middle(page.next_button()));
                   return page.buttons().empty() ? Gesture{} : click_at(middle(*page.buttons().front()));
               },
               [](GameApp& app) { return !top_as<QuestDialogScreen>(app); }, 4);
    solve_associations(script, seen);
    return solve_the_radio(script, seen);
}

// The map of the next chapter, its open levels noted; the trophy room and
// the gallery looked at from the main menu; the game closed.
InputScript& after_the_chapter(InputScript& script, std::vector<std::string>& open_levels)
{
    script.when("the next chapter's map", map_shown, 5)
        .when("its levels",
              [&open_levels](GameApp& app) {
                  gui::CampaignScreen* map = top_as<gui::CampaignScreen>(app);
                  for (const auto& button : map->level_buttons())
                      open_levels.push_back(button->id());
                  return true;
              },
              0)
        .move(maintest::kRestX, maintest::kRestY)
        .screenshot()
        .key(platform::VK_ESCAPE)
        .when("the menu", maintest::top_is<gui::MainMenuScreen>(), 10)
        .click_on(menu_button(gui::MainMenuScreen::kTrophyRoom))
        .when("the trophy room", maintest::top_is<gui::TrophyScreen>(), 20)
        .move(maintest::kRestX, maintest::kRestY)
        .screenshot()
        .key(platform::VK_ESCAPE)
        .when("the menu", maintest::top_is<gui::MainMenuScreen>(), 10)
        .click_on(menu_button(gui::MainMenuScreen::kGallery))
        .when("the gallery", maintest::top_is<gui::GalleryScreen>(), 20)
        .move(maintest::kRestX, maintest::kRestY)
        .screenshot()
        .key(platform::VK_ESCAPE)
        .when("the menu", maintest::top_is<gui::MainMenuScreen>(), 10);
    return maintest::leave(script);
}

} // namespace

FirstChapterRun& first_chapter_run()
{
    static const std::unique_ptr<FirstChapterRun> made = [] {
        auto made = std::make_unique<FirstChapterRun>();
        // The tutor's first lesson of each place comes at once, the next
        // ones not for a long time.
        made->settings = {{"tutor/@teach_time_interval_min", "1000"}};
        maintest::start_afresh();
        made->copy = std::make_unique<maintest::GameCopy>();
        made->copy->take_player_files(maintest::player_folder(), maintest::player_folder_below_app_data());
        made->copy->set_app_config(made->settings);
        made->demo = made->copy->file("first_chapter.dmo");
        InputScript script = maintest::first_start_named("Ann");
        play_the_intro(script);
        play_the_levels(script, made->mini_games, made->spares_under_the_lesson);
        after_the_chapter(script, made->open_levels);
        made->run = maintest::RecordedRun::record(std::move(script), made->demo, made->settings);
        std::filesystem::copy(maintest::player_folder(), made->done.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        return made;
    }();
    return *made;
}

std::filesystem::path first_chapter_done()
{
    return first_chapter_run().done.path();
}

Gesture click_at(Point at)
{
    return {message(WM_MOUSEMOVE, 0, at), message(WM_LBUTTONDOWN, MK_LBUTTON, at), message(WM_LBUTTONUP, 0, at)};
}

Gesture drag(Point from, Point to)
{
    return {message(WM_MOUSEMOVE, 0, from), message(WM_LBUTTONDOWN, MK_LBUTTON, from),
            message(WM_MOUSEMOVE, MK_LBUTTON, (from + to) / 2), message(WM_MOUSEMOVE, MK_LBUTTON, to),
            message(WM_LBUTTONUP, 0, to)};
}

InputScript& play_until(InputScript& script, const std::string& what, NextMove next, InputScript::Condition done,
                        int moves)
{
    // A move left over once `done` holds takes no update at all.
    for (int i = 0; i < moves; ++i) {
        auto underway = std::make_shared<Underway>();
        script.when(what + ", move " + std::to_string(i),
                    [next, done, underway](GameApp& app) {
                        if (underway->gesture.empty()) {
                            if (done(app))
                                return true;
                            underway->gesture = close_lesson(app);
                            if (underway->gesture.empty())
                                underway->gesture = next(app);
                            underway->next = 0;
                            underway->gap = 0;
                            if (underway->gesture.empty())
                                return false;
                        }
                        if (underway->gap > 0) {
                            --underway->gap;
                            return false;
                        }
                        // The last input has had its gap: the game has seen it.
                        if (underway->next == underway->gesture.size())
                            return true;
                        const Input& input = underway->gesture[underway->next];
                        if (input.ready && !input.ready(app))
                            return false;
                        if (input.message.message != 0) {
                            platform::WindowMessage posted = input.message;
                            posted.window = app.mMainWindow.get();
                            post_message(posted);
                        }
                        underway->gap = kGap;
                        ++underway->next;
                        return false;
                    },
                    0);
    }
    return script;
}

InputScript& find_everything(InputScript& script, const std::string& level)
{
    auto wiped = std::make_shared<int>(0);
    return play_until(script, "the finds of " + level, [wiped](GameApp& app) { return next_find(app, *wiped); },
                      maintest::top_is<gui::LevelCompleteScreen>(), 80);
}

InputScript& close_the_level(InputScript& script)
{
    const auto closing = [](GameApp& app) {
        return top_as<gui::LevelCompleteScreen>(app) || top_as<gui::ScalingGameScreen>(app) ||
               top_as<gui::GameScreen>(app);
    };
    script.when("the level's notice", maintest::top_is<gui::LevelCompleteScreen>(), 20)
        .move(maintest::kRestX, maintest::kRestY)
        .screenshot()
        .click_on(middle_of<gui::LevelCompleteScreen>(
            [](gui::LevelCompleteScreen& notice) { return &notice.continue_button(); }));
    return play_until(script, "the closing transition",
                      [](GameApp& app) {
                          return top_as<gui::ScalingGameScreen>(app) ? click_at({512, 300}) : Gesture{};
                      },
                      [closing](GameApp& app) { return !closing(app) && maintest::some_screen(app); }, 6);
}

InputScript& solve_gears(InputScript& script, MiniGamesSeen& seen)
{
    return solve<vantr::gears::Gears>(script, "the gears", next_gear, 6, seen_as(seen, "gears"), look_at_the_gears);
}

InputScript& solve_the_lock(InputScript& script, MiniGamesSeen& seen)
{
    return solve<vantr::combination_lock::CombinationLock>(script, "the combination lock", next_roller, 60,
                                                           seen_as(seen, "combination_lock"), look_at_the_lock);
}

InputScript& solve_the_carving(InputScript& script, MiniGamesSeen& seen)
{
    return solve<vantr::carving::Carving>(script, "the carving", next_cut, 16, seen_as(seen, "carving"),
                                          look_at_the_carving);
}

InputScript& solve_associations(InputScript& script, MiniGamesSeen& seen)
{
    return solve<vantr::associations::Associations>(script, "the associations", next_association, 16,
                                                    seen_as(seen, "associations"), look_at_the_associations);
}

InputScript& solve_the_radio(InputScript& script, MiniGamesSeen& seen)
{
    // The set as it opens, saying how to tune; the code sheet once it has
    // come in, saying how to key.
    const auto radio = [](GameApp& app) { return hosted<vantr::radio::Radio>(app); };
    script.when("the radio", [radio](GameApp& app) { return radio(app) != nullptr; }, 10)
        .move(maintest::kRestX, maintest::kRestY)
        .pause(kGap)
        .screenshot()
        .screenshot_on_sight("the code sheet", [radio](GameApp& app) {
            const vantr::radio::Radio* game = radio(app);
            return game && game->stage() == vantr::radio::Radio::kTransmitting && game->background_1_alpha() >= 255;
        });
    return solve<vantr::radio::Radio>(script, "the radio", next_radio_move, 300, seen_as(seen, "radio"),
                                      look_at_the_radio);
}

} // namespace firstchapter

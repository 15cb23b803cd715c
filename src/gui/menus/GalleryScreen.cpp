/*
 * Shows completed full-screen scenes as pages. A page is only an index: gallery_level finds its
 * scene by counting through the player's completed actions, and load_picture turns that into the
 * full image, a box-sized thumbnail and a caption. m_zoom carries the picture between box and
 * screen through the four picture states, while m_scroll slides a snapshot of the old page out and
 * the new page in. on_calculate advances these motions and on_screen_control_draw reads them;
 * clicks on the picture are ignored during a slide.
 */
#include "gui/menus/GalleryScreen.h"

#include "core/CampaignBase.h"
#include "core/CampaignPlayer.h"
#include "core/LevelActionData_Game.h"
#include "core/LevelDescriptor.h"
#include "core/ObjsDataReader.h"
#include "core/SingleSession.h"
#include "core/Utils.h"
#include "gui/app/Accessors.h"
#include "gui/app/ImageCache.h"
#include "gui/app/ImageHelpers.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/ButtonGlide.h"
#include "logic/LevelMarking.h"
#include "logic/ObjData.h"
#include "vantr/AbstractFile.h"
#include "vantr/Expect.h"
#include "vantr/IArcStream.h"
#include "vantr/MathHelpers.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"
#include "lumora/gui/AnimationSpot.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/TextSpot.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"

#include <cmath>

namespace vantr::game::gui {

using lumora::common_skin;
using lumora::ConfigValueReadOnly;

namespace {

const std::string g_path = "menu/GalleryScreen";
const ConfigValueReadOnly<int> g_screen_width("screen/@lx", 1024);
const ConfigValueReadOnly<int> g_screen_height("screen/@ly", 768);
const ConfigValueReadOnly<std::string> g_levels_dir("levels/@dir", "data/logic/levels");

constexpr char kSoundToScreen[] = "data/sound/game/GalleryScreen/picture_state__from_box_to_screen";
constexpr char kSoundToBox[] = "data/sound/game/GalleryScreen/picture_state__from_screen_to_box";
constexpr char kSoundOnScreen[] = "data/sound/game/GalleryScreen/picture_state__by_screen";
constexpr char kSoundInBox[] = "data/sound/game/GalleryScreen/picture_state__by_box";
constexpr int kCentred = 1;

// A scene's file name may name its folder; a bare name is in the levels folder.
std::string level_path(const std::string& level_name)
{
    // A bare name such as "attic" becomes "data/logic/levels/attic" when the levels folder is
    // data/logic/levels. The result has no extension; the callers add .xml or .dat.
    return level_name.find_first_of("\\/") == std::string::npos ? g_levels_dir.value() + "/" + level_name
                                                                 : level_name;
}

// The scene's level name of a completed action; empty for an action that
// is no scene.
std::string scene_name(const core::CampaignBase& campaign, const core::CampaignProgressBase::DoneAction& done)
{
    const auto& actions = campaign.level(done.first).actions;
    // The second half of a done action is an index into its level's actions. One out of range is
    // reported and gives an empty name, which gallery_level skips.
    if (done.second < 0 || std::size_t(done.second) >= actions.size()) {
        expect_failed("level_action_index < campaign().level(level_id).actions.size()");
        return {};
    }
    const core::LevelActionDescriptor& action = actions[std::size_t(done.second)];
    if (action.type != core::LevelActionDescriptor::game)
        return {};
    const auto* game = dynamic_cast<const core::LevelActionData_Game*>(action.data.get());
    if (!game) {
        expect_failed("dynamic_cast<const LevelActionData_Game*>(level_action.data.get())");
        return {};
    }
    return game->fname;
}

bool fills_screen(const std::string& level_name)
{
    const math::Dimensions2<int> size = logic::LevelMarking::window_size(level_path(level_name) + ".xml");
    // Both sides must match exactly: on a 1024 by 768 screen a 1024 by 600 scene gets no page.
    return size.width == g_screen_width.value() && size.height == g_screen_height.value();
}

// Null as soon as one link is absent: screen system, session controller, session or player. The
// pointer is borrowed, for use at once and not for keeping.
core::CampaignProgressBase* current_progress()
{
    ScreenSystem* system = gui::screen_system();
    core::SingleSession* session =
        system && system->session_controller() ? system->session_controller()->session() : nullptr;
    const std::shared_ptr<core::CampaignPlayer> player = session ? session->player() : nullptr;
    return player ? player->progress().get() : nullptr;
}

bool empty(const core::CampaignProgressBase::DoneAction& entry)
{
    // Only the level id is looked at; a null one marks the result that gallery_level gives past
    // the last picture.
    return !entry.first.c_str();
}

// Empty when there is no current player, no campaign or no such page, which load_picture reports
// as a failure.
std::string level_name_of(int index)
{
    const core::CampaignProgressBase* progress = current_progress();
    const core::CampaignProgressBase::DoneAction entry = gallery_level(index);
    if (!progress || empty(entry) || !progress->campaign())
        return {};
    return scene_name(*progress->campaign(), entry);
}

math::Point2<int> glide_place(const std::string& button_path)
{
    return math::point2i_from_str(lumora::skin()->string(button_path, "position_when_picture_by_screen"));
}

} // namespace

core::CampaignProgressBase::DoneAction gallery_level(const core::CampaignProgressBase& progress, int n)
{
    const core::CampaignBase* campaign = progress.campaign();
    if (!campaign)
        return {};
    // Starts at -1 so that the first scene that counts gets number 0. If the done actions are a
    // non-scene, full-screen scene A, a smaller scene and full-screen scene C, then n = 1 skips
    // the first, counts A as 0, skips the third and returns C. A negative n matches nothing and
    // gives the empty result.
    int count = -1;
    for (const core::CampaignProgressBase::DoneAction& done : progress.done_actions()) {
        const std::string name = scene_name(*campaign, done);
        if (name.empty() || !fills_screen(name))
            continue;
        if (++count == n)
            return done;
    }
    return {};
}

core::CampaignProgressBase::DoneAction gallery_level(int n)
{
    const core::CampaignProgressBase* progress = current_progress();
    return progress ? gallery_level(*progress, n) : core::CampaignProgressBase::DoneAction{};
}

bool gallery_has_no_pictures()
{
    // Pages are numbered without gaps, so a missing page 0 means there are none.
    return empty(gallery_level(0));
}

std::shared_ptr<Vorn::MemoryImage> level_background_image(core::ObjsDataReader& reader, const std::string& level_name)
{
    const std::string path = level_path(level_name);
    // Loads the level's object data into the reader; the lookup in reader.data() further down
    // depends on it.
    reader.read_level_objs(path);
    logic::LevelMarking marking;
    io::IArcStream in;
    // With exceptions off, a failed open shows up in the stream's state, which is tested below.
    in.exceptions(0);
    in.open(path + ".dat", AbstractFile::kIn | AbstractFile::kBinary, 0);
    if (in.buffer() && in)
        marking.read_dat(in);
    // A failed read is only reported here; when it leaves no places, the check for the lowest one
    // returns null.
    if (!in.buffer() || !in)
        expect_failed("File::exists(level_path + \".dat\")");
    // Compares the level of each place's first position and passes over places without positions.
    // The comparison is strict, so the earlier place wins a tie: levels 3, 1, 1 pick the second
    // place.
    const logic::Place* lowest = nullptr;
    for (const logic::Place& place : marking.places()) {
        const auto& positions = place.m_obj_creation_data.positions;
        if (!positions.empty() &&
            (!lowest || positions[0].level() < lowest->m_obj_creation_data.positions[0].level()))
            lowest = &place;
    }
    if (!lowest) {
        expect_failed("lowest_place");
        return nullptr;
    }
    const auto& objs = reader.data().data()->objs;
    const auto obj = objs.find(lowest->obj_name());
    if (obj == objs.end()) {
        expect_failed("obj_data_it != objs_data_reader.data()->objs.end()");
        return nullptr;
    }
    std::shared_ptr<Vorn::MemoryImage> image = reader.obj_image(obj->second->presentation_name(), true);
    // A picture of another size is reported but still returned.
    if (image && (image->GetWidth() != g_screen_width.value() || image->GetHeight() != g_screen_height.value()))
        expect_failed(("level_background_image: level = " + level_name + " width = " +
                       std::to_string(image->GetWidth()) + " height = " + std::to_string(image->GetHeight()))
                          .c_str());
    return image;
}

GalleryScreen::GalleryScreen(ScreenSystem* system)
    : BasicScreen(system, g_path), m_images(std::make_unique<ImageCache>()),
      m_glide_next(std::make_unique<ButtonGlide>()), m_glide_prev(std::make_unique<ButtonGlide>()),
      m_zoom_spot(std::make_unique<lumora::AnimationSpot>()), m_caption(std::make_unique<lumora::TextSpot>())
{
    const char* suffixes[kButtonCount] = {"/back", "/next", "/prev"};
    const std::function<void()> actions[kButtonCount] = {[this] { on_back(); }, [this] { scroll(1); },
                                                         [this] { scroll(-1); }};
    // The order matches ButtonId, which indexes both arrays. The buttons must exist before the
    // glides are set up with pointers to them.
    for (int i = 0; i < kButtonCount; ++i) {
        m_buttons[i] = std::make_unique<lumora::ImageTextPushButton>(control(), g_path + suffixes[i]);
        m_buttons[i]->set_callback(actions[i]);
    }
    m_glide_next->setup(m_buttons[kNext].get(), glide_place(g_path + "/next"));
    m_glide_prev->setup(m_buttons[kPrev].get(), glide_place(g_path + "/prev"));

    m_background = m_images->load_image(common_skin()->string(g_path, "background_image"));
    if (m_background) {
        // A copy is flipped because the even pages still draw the original.
        m_background_mirrored = std::make_unique<Vorn::MemoryImage>(*m_background);
        flip_image(*m_background_mirrored, true, false);
    } else {
        expect_failed("m_background_image");
    }

    // Missing skin entries are reported, but the box is read all the same.
    const std::string box = g_path + "/picture_box_dst";
    if (!common_skin()->value_exist(box, "position"))
        expect_failed("common_skin().value_exist(base_ + \"/picture_box_dst\", \"position\")");
    if (!common_skin()->value_exist(box, "dimensions"))
        expect_failed("common_skin().value_exist(base_ + \"/picture_box_dst\", \"dimensions\")");
    m_box = math::Box2<int>::from_position_dimensions(common_skin()->position(box),
                                                       common_skin()->dimensions(box));

    const std::string text = g_path + "/text";
    m_caption_position = common_skin()->position(text);
    m_caption->set_break_words(false);
    m_caption->set_position(m_caption_position);
    m_caption->set_dimensions(common_skin()->dimensions(text));
    m_caption->set_color(common_skin()->color(text));
    m_caption->set_font(lumora::skin()->font(text));
    m_caption->set_align_horizontal(kCentred);

    // Must come after the setup above: the thumbnail takes its size from m_box and the text goes
    // into the caption.
    load_picture();
    update_arrows();
}

GalleryScreen::~GalleryScreen() = default;

lumora::ImageTextPushButton& GalleryScreen::button(int which) const
{
    return *m_buttons[which];
}

const std::wstring& GalleryScreen::caption() const
{
    return m_caption->text();
}

float GalleryScreen::zoom_scale() const
{
    return m_zoom_spot->scale();
}

math::Point2<float> GalleryScreen::zoom_position() const
{
    return m_zoom_spot->fractional_position();
}

void GalleryScreen::load_picture()
{
    const std::string name = level_name_of(m_index);
    if (name.empty())
        expect_failed("!level_name_.empty()");
    core::SingleSession* session = session_controller()->session();
    m_picture = session && !name.empty() ? level_background_image(session->objs_data_reader(), name) : nullptr;
    if (!m_picture) {
        expect_failed("m_picture");
        return;
    }
    if (!m_thumbnail)
        m_thumbnail = std::make_unique<Vorn::MemoryImage>();
    const math::Dimensions2<int> size = m_box.dimensions();
    // The picture is shrunk once per page, so drawing the page needs no scaling. It is stretched
    // to the box's exact size, without keeping its proportions.
    m_thumbnail->Create(size.width, size.height);
    m_thumbnail->Clear();
    Vorn::Graphics g(m_thumbnail.get());
    g.SetFastStretch(false);
    g.DrawImageStretched(*m_picture, Vorn::Rect(0, 0, size.width, size.height),
                         Vorn::Rect(0, 0, m_picture->GetCelWidth(), m_picture->GetCelHeight()));

    const std::string key = "menu/ScalingGameScreen/" + core::path_file_name(name);
    if (!lumora::skin()->text_exist(key)) {
        expect_failed("skin().text_exist(text_key)");
        return;
    }
    m_caption->set_text(lumora::skin()->text(key));
}

void GalleryScreen::update_arrows()
{
    m_buttons[kPrev]->set_enabled(m_index != 0);
    // Next is allowed only if a search for the following page finds one, so the last page has it
    // disabled.
    m_buttons[kNext]->set_enabled(!empty(gallery_level(m_index + 1)));
}

// The page as it stands is kept as a picture, which slides out while the
// neighbouring page slides in.
void GalleryScreen::scroll(int direction)
{
    // Both arrows stay off until update_arrows runs at the end of the slide, so a further press
    // cannot start another slide halfway.
    m_buttons[kNext]->set_enabled(false);
    m_buttons[kPrev]->set_enabled(false);
    if (!m_snapshot)
        m_snapshot = std::make_unique<Vorn::MemoryImage>();
    m_snapshot->Create(g_screen_width.value(), g_screen_height.value());
    m_snapshot->Clear();
    Vorn::Graphics g(m_snapshot.get());
    // The snapshot must be taken before m_index changes and load_picture replaces the picture, or
    // the page sliding out would already show the new content.
    draw_page(g);
    m_scrolling = true;
    // The value is the new page's offset in screen widths: it runs to 0 from 1 for next, entering
    // from the right, and from -1 for previous, entering from the left.
    m_scroll.start(float(direction), 0.0f, 2.0f, 1.0f, 2.0f);
    m_index += direction;
    m_direction = direction;
    load_picture();
}

// Entering a zooming state starts the motion, the picture spot and the glides; entering a settled
// one resets the glides. The zoom value is 1 in the box and 0 on the full screen, so zooming out
// runs from 1 to 0.
void GalleryScreen::set_state(int state)
{
    m_state = state;
    switch (state) {
    case kZoomingOut:
    case kZoomingIn:
        if (state == kZoomingOut)
            m_zoom.start(1.0f, 0.0f, 2.0f, 1.0f, 2.0f);
        else
            m_zoom.start(0.0f, 1.0f, 2.0f, 1.0f, 2.0f);
        // The spot gets a raw pointer, renewed at each zoom because load_picture replaces
        // m_picture between pages.
        m_zoom_spot->set_image(m_picture.get());
        m_zoom_spot->set_play_time(1.0f);
        m_zoom_spot->set_loop(true);
        m_zoom_spot->play();
        m_zoom_spot->set_position({0, 0});
        m_glide_next->start();
        m_glide_prev->start();
        lumora::play_sound(state == kZoomingOut ? kSoundToScreen : kSoundToBox);
        break;
    default:
        m_glide_next->reset();
        m_glide_prev->reset();
        lumora::play_sound(state == kOnScreen ? kSoundOnScreen : kSoundInBox);
        break;
    }
}

// r is how many times larger the picture is than the box, averaged over both sides, and 1/s runs
// linearly from 1 at t = 0 to r at t = 1. A 1024 by 768 picture and a 256 by 192 box give r = 4,
// so s is 0.25 at t = 1 and 0.4 at t = 0.5. The box must have a width and height other than zero,
// as both are divisors.
GalleryScreen::ZoomPlacement GalleryScreen::zoom_placement(float width, float height, const math::Box2<int>& box,
                                                           float t)
{
    const float r = (width / float(box.right - box.left) + height / float(box.bottom - box.top)) / 2.0f;
    const float s = 1.0f / ((r - 1.0f) * t + 1.0f);
    // A box as large as the picture leaves o at its limit, t.
    const float o = r == 1.0f ? t : (s - 1.0f) * r / (1.0f - r);
    // The spot scales about its centre, which moves the visible corner inwards by width * (1 - s)
    // / 2; the first term takes that back, and o then moves the corner from (0, 0) to the box's.
    // In the example with the box at (100, 50), t = 1 gives o = 1 and x = -384 + 100 = -284, so
    // the visible left edge is at 100.
    return {s, {width * (s - 1.0f) / 2.0f + float(box.left) * o, height * (s - 1.0f) / 2.0f + float(box.top) * o}};
}

void GalleryScreen::zoom_step(float dt)
{
    m_zoom.update(dt);
    if (m_picture) {
        const ZoomPlacement placement = zoom_placement(float(m_picture->GetCelWidth()),
                                                       float(m_picture->GetCelHeight()), m_box, m_zoom.value());
        m_zoom_spot->set_scale(placement.scale);
        m_zoom_spot->set_fractional_position(placement.position);
    }
    // The motion runs even without a picture, so a zoom still ends in a settled state.
    if (m_zoom.done())
        set_state(m_state == kZoomingOut ? kOnScreen : kInBox);
}

void GalleryScreen::on_calculate()
{
    BasicScreen::on_calculate();
    const float dt = static_cast<float>(screen_system()->tick_ms()) / 1000.0f;
    if (!m_scrolling) {
        if (m_state == kZoomingOut || m_state == kZoomingIn)
            zoom_step(dt);
    } else {
        m_scroll.update(dt);
        // The caption is drawn at its own stored position, so it has to be moved along here, while
        // the images get their offset when drawn. A value of 0.5 on a 1024 wide screen moves it
        // 512 pixels to the right.
        m_caption->set_position(
            {int(m_scroll.value() * float(g_screen_width.value())) + m_caption_position.x, m_caption_position.y});
        // The arrows come back only now, judged by the new index.
        if (m_scroll.done()) {
            m_scrolling = false;
            update_arrows();
        }
    }
    m_glide_next->update(dt);
    m_glide_prev->update(dt);
}

void GalleryScreen::on_select_press()
{
    BasicScreen::on_select_press();
    if (!is_top() || m_scrolling)
        return;
    // In the box only a click on the picture counts; on the full screen a click anywhere does. A
    // click during a zoom skips straight to the state it was heading for.
    switch (m_state) {
    case kInBox:
        if (m_box.contains(screen_system()->mouse_position()))
            set_state(kZoomingOut);
        break;
    case kOnScreen:
        set_state(kZoomingIn);
        break;
    case kZoomingOut:
        set_state(kOnScreen);
        break;
    default:
        set_state(kInBox);
        break;
    }
}

void GalleryScreen::on_back()
{
    // Without the check for pending changes, a repeated press could ask for a second pop before
    // the first has taken effect.
    if (screen_system()->no_pending_changes() && is_top())
        screen_system()->pop_screen();
}

// Odd pages face the even ones.
Vorn::MemoryImage* GalleryScreen::page_background() const
{
    return m_index % 2 != 0 ? m_background_mirrored.get() : m_background.get();
}

// Draws a page at rest or in a zoom, both for the live frame and for the snapshot that scroll
// takes. On the full screen the picture replaces background and caption altogether.
void GalleryScreen::draw_page(Vorn::Graphics& graphics)
{
    Vorn::MemoryImage* background = page_background();
    if (m_state == kOnScreen) {
        if (m_picture)
            graphics.DrawImage(*m_picture, 0, 0);
        return;
    }
    if (background)
        graphics.DrawImage(*background, 0, 0);
    m_caption->draw(&graphics);
    if (m_state == kInBox) {
        if (m_thumbnail)
            graphics.DrawImage(*m_thumbnail, m_box.left, m_box.top);
    } else {
        // During a zoom the moving spot stands in for the thumbnail, so the box itself shows only
        // the background.
        m_zoom_spot->draw(&graphics);
    }
}

void GalleryScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    BasicScreen::on_screen_control_draw(graphics);
    if (!m_scrolling) {
        draw_page(*graphics);
    } else {
        const float width = float(g_screen_width.value());
        const float v = m_scroll.value();
        // The old page keeps one screen width from the new one. For next on a 1024 wide screen, v
        // = 0.25 puts the snapshot at -768 and the new page at 256, edge to edge.
        graphics->DrawImageF(*m_snapshot, (v - float(m_direction)) * width, 0.0f);
        Vorn::MemoryImage* background = page_background();
        if (m_state == kInBox) {
            if (background)
                graphics->DrawImageF(*background, v * width, 0.0f);
            m_caption->draw(graphics);
            if (m_thumbnail)
                graphics->DrawImageF(*m_thumbnail, v * width + float(m_box.left), float(m_box.top));
        } else if (m_state == kOnScreen) {
            if (m_picture)
                graphics->DrawImageF(*m_picture, v * width, 0.0f);
        } else {
            expect_failed("false");
        }
    }
    // Drawn last and outside the pages, so the glides lie on top and do not slide along with them.
    m_glide_next->draw(*graphics);
    m_glide_prev->draw(*graphics);
}

} // namespace vantr::game::gui

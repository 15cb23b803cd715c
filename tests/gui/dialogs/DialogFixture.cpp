#include "DialogFixture.h"

#include "core/Profile.h"
#include "core/Profiles.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/SysFont.h"
#include "gui/app/ScreenSystem.h"
#include "platform/window/WindowMessage.h"
#include "support/TempDir.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include <algorithm>

namespace dialogtest {

namespace {

// The body of a data file's root element.
std::string data_body(const std::string& name)
{
    // The 6 is the length of the opening tag: in "<menu><a/></menu>" the tags are at 0 and 10, so
    // 4 characters from position 6 are returned, "<a/>". Searching for the closing tag from the
    // end keeps nested menu elements whole. The file must contain both tags, the opening one
    // without attributes.
    const std::string text = testsupport::read_file(std::string(VANTREL_SOURCE_DIR) + "/data/" + name);
    const auto open = text.find("<menu>");
    const auto close = text.rfind("</menu>");
    return text.substr(open + 6, close - open - 6);
}

} // namespace

DialogResources::DialogResources(Vorn::ResourceAppHooks& app) : vantr::lumora::ResourceManager(app)
{
    // Every id gets the same font and size, so text measures alike whichever id a control asks
    // for.
    for (const char* id : {"FONT_sans16", "FONT_title28", "menu/buttons/main/font", "menu/select-player/list-box/font",
                           "menu/new-player/edit/font"}) {
        auto entry = std::make_unique<FontRes>();
        entry->mId = id;
        entry->mFont = std::make_unique<Vorn::SysFont>("DejaVu Sans", 12, false, false, false);
        mFontMap[id] = std::move(entry);
    }
    for (const char* id : {"menu/options-screen/music/thumb", "menu/options-screen/sound/thumb"}) {
        auto image = std::make_unique<Vorn::MemoryImage>();
        image->Create(24, 32);
        auto entry = std::make_unique<ImageRes>();
        entry->mId = id;
        // release() gives up the image here and the entry becomes its one owner, so it is freed
        // once.
        entry->mImage.SetOwnImage(image.release());
        entry->mImage.SetOwns(true);
        mImageMap[id] = std::move(entry);
    }
}

DialogController::DialogController(vantr::game::gui::ScreenSystem* system, vantr::game::core::Profiles* profiles,
                                   const std::string& user_data_folder)
    : SessionControllerBase(system, profiles), m_session(profiles, user_data_folder)
{
    // The base class is constructed before m_session, so the session can be handed over only here,
    // once it exists.
    set_session(&m_session);
}

DialogController::~DialogController()
{
    // Runs in this destructor's body because m_session is still alive here; members are destroyed
    // after it.
    clear_live_screens();
}

DialogFixture::DialogFixture()
{
    app.make_skins(data_body("skin_en.xml"), data_body("common_skin.xml"));
    resources = std::make_unique<DialogResources>(app);
    vantr::lumora::create_skin(resources.get());
    vantr::lumora::create_common_skin(resources.get());
    app.profile_list.load(app.folder.file("profiles.dat").c_str());
    vantr::lumora::set_screen_size({1024, 768});
    // The widget manager has to agree with the screen size set above, as both describe the same
    // 1024 by 768 area.
    app.mWidgetManager->mWidth = 1024;
    app.mWidgetManager->mHeight = 768;
    app.make_screen_system();
    controller = std::make_shared<DialogController>(app.system.get(), &app.profile_list, app.folder.file(""));
    app.system->set_pending_controller(controller);
    // The controller was only set as pending; a tick lets the system take it up before a test
    // begins.
    tick();
}

DialogFixture::~DialogFixture()
{
    // The screens go first, with a tick to carry out the pops. The controller was built with a
    // bare pointer to the system, so the fixture lets go of it before the system.
    app.system->pop_all_screens();
    app.system->calculate();
    controller.reset();
    app.system.reset();
}

void DialogFixture::tick()
{
    app.system->calculate();
}

void DialogFixture::settle()
{
    // A push effect steps only after a frame drew it.
    for (int i = 0; i < 100; ++i) {
        // Painting precedes the tick in every round, or the effect would stand still however many
        // ticks ran.
        app.mWidgetManager->PaintDirtyWidgets();
        tick();
    }
}

void DialogFixture::show(vantr::lumora::BasicScreen& screen)
{
    app.system->push_modal_screen(&screen);
    settle();
    // A failed ASSERT leaves only this helper, and the calling test goes on. The screen is passed
    // by address and must outlive its time on the stack.
    ASSERT_TRUE(screen.is_top());
}

void DialogFixture::key(int virtual_key)
{
    // Sends the press and the release but no tick, so a caller that expects a pop has to tick
    // afterwards.
    app.system->handle_message(platform::WM_KEYDOWN, static_cast<uintptr_t>(virtual_key), 1);
    app.system->handle_message(platform::WM_KEYUP, static_cast<uintptr_t>(virtual_key), 1);
}

void DialogFixture::click(const vantr::lumora::Control& control)
{
    app.click(control);
}

void DialogFixture::add_players(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        app.profile_list.add(std::make_shared<vantr::game::core::Profile>(name));
}

} // namespace dialogtest

// The common notice dialog: its dialog type gives the title line, the
// screen's own path the text box and the background; the title is centred
// on the dialog whatever the type says of its x.

#include "GuiTestApp.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/app/ModalScreenWithText.h"
#include "gui/app/SessionControllerBase.h"
#include "support/ProcessLog.h"
#include "lumora/gui/ScreenControl.h"

#include <gtest/gtest.h>

using namespace vantr::game::gui;
using guitest::GuiTestApp;

namespace {

// Holds the application whose skins every test here shares; each test builds its own dialog, after
// SetUp has made the skins and the screen system.
class NoticeDialogs : public testing::Test
{
protected:
    GuiTestApp app;

    void SetUp() override
    {
        // The type's title x of 77 is there to be overruled: a centred title must not show it.
        // "open" leaves out the box dimensions and "untyped" the type, so that the fallback and
        // the report can be seen.
        app.make_skins("<dialogs><question dimensions=\"400,300\"><title position=\"77,24\"/></question></dialogs>"
                       "<boxed type=\"question\"><text position=\"30,80\" dimensions=\"340,120\"/></boxed>"
                       "<open type=\"question\"><text position=\"30,80\"/></open>"
                       "<pictured type=\"question\" background=\"pictures/notice\"><text position=\"30,80\"/></pictured>"
                       "<untyped/>");
        app.make_screen_system();
    }
};

TEST_F(NoticeDialogs, TheTextBoxIsTheSkinsOrTheRestOfTheDialog)
{
    struct Case
    {
        const char* path;
        vantr::math::Dimensions2<int> box;
    };
    const Case cases[] = {
        {"menu/boxed", {340, 120}},
        {"menu/open", {370, 220}}, // the dialog's 400 x 300 less the box's position
    };
    for (const Case& c : cases) {
        ModalScreenWithText dialog(app.system.get(), c.path);
        EXPECT_EQ(dialog.type_path(), "menu/dialogs/question");
        EXPECT_EQ(dialog.text_spot().position(), (vantr::math::Point2<int>{30, 80})) << c.path;
        EXPECT_EQ(dialog.text_spot().dimensions(), c.box) << c.path;
        EXPECT_EQ(dialog.text_spot().align_horizontal(), 1) << "centred";
        // The width is taken from the dialog because it depends on the text and font. The division
        // is in whole pixels: a title 101 wide would start at (400 - 101) / 2 = 149.
        const int title_width = dialog.title_spot().dimensions().width;
        EXPECT_EQ(dialog.title_spot().position(), (vantr::math::Point2<int>{(400 - title_width) / 2, 24}))
            << "centred on the dialog, on the type's title line";
    }
}

TEST_F(NoticeDialogs, TextsComeFromTheScreensKeysAndSetTextKeepsTheTitle)
{
    ModalScreenWithText dialog(app.system.get(), "menu/boxed");
    EXPECT_EQ(dialog.title_spot().text(), L"menu/boxed/@title") << "a missing text shows its key";
    EXPECT_EQ(dialog.text_spot().text(), L"menu/boxed/@text");
    // Replaces the body alone, while set_text_keys() below looks up both texts again under the new
    // path, so it also drops "Really?".
    dialog.set_text(L"Really?");
    EXPECT_EQ(dialog.title_spot().text(), L"menu/boxed/@title");
    EXPECT_EQ(dialog.text_spot().text(), L"Really?");
    dialog.set_text_keys("menu/open");
    EXPECT_EQ(dialog.title_spot().text(), L"menu/open/@title");
    EXPECT_EQ(dialog.text_spot().text(), L"menu/open/@text");
}

TEST_F(NoticeDialogs, ABackgroundGivesTheDialogItsSize)
{
    // Written before the dialog is built, since the size is checked straight after construction.
    // 200 x 100 differs from the type's 400 x 300, so it can only come from the picture.
    app.write_image("pictures/notice.png", 200, 100, 0xFF203040u);
    ModalScreenWithText dialog(app.system.get(), "menu/pictured");
    EXPECT_EQ(dialog.control().dimensions(), (vantr::math::Dimensions2<int>{200, 100}));
    EXPECT_NE(static_cast<vantr::lumora::ScreenControl&>(dialog.control()).background(), nullptr);
}

TEST_F(NoticeDialogs, ADialogWithoutTypeIsReported)
{
    // Stands before the dialog because the check being counted runs in the dialog's constructor.
    testsupport::ProcessLog log;
    ModalScreenWithText dialog(app.system.get(), "menu/untyped");
    EXPECT_EQ(log.count("EXPECT: !skin_path_base.empty()"), 1u);
    EXPECT_EQ(dialog.type_path(), "");
}

} // namespace

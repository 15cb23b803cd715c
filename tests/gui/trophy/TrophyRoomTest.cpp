// The trophy room on the demo data: what each mode shows, the free bust,
// buying through the purchase dialog at and below the price, the preview
// among the placed trophies, and how the room is left.

#include "LoggedInFixture.h"
#include "support/ProcessLog.h"

#include "core/CampaignBase.h"
#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/LevelDescriptor.h"
#include "core/SingleSession.h"
#include "core/Trophy.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/render/BasicRenderer.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/BestResultsScreen.h"
#include "gui/menus/BuyInterface.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "gui/menus/TrophyBuyScreen.h"
#include "gui/menus/TrophyScreen.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "logic/ScoreEvent.h"
#include "platform/window/KeyTable.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Skin.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace vantr::game;
using gui::TrophyScreen;

namespace {

using Ids = std::set<std::pair<int, int>>;

// A placed trophy that notes, when it is drawn, whether the hovered item's
// preview already shows at a probe point.
struct Drawn
{
    std::string fname;
    bool after_preview;
};

// Paints nothing itself, so a probe pixel that is set must come from something else drawn into the
// frame. It keeps a reference to the log and a bare pointer to the frame, and both must outlive
// it.
class FakeTrophy : public gui::BasicRenderer
{
public:
    FakeTrophy(const core::Trophy& trophy, std::vector<Drawn>& log, Vorn::MemoryImage* frame,
               vantr::math::Point2<int> probe)
        : m_fname(trophy.fname), m_log(log), m_frame(frame), m_probe(probe)
    {
        // The room orders its drawing by this value, so the fake has to carry the trophy's real
        // depth.
        level = trophy.depth;
    }
    bool finished() const override { return false; }
    void draw(Vorn::Graphics&) override
    {
        // Without a frame the pixel counts as 0, and the entry says that no preview was seen. The
        // probe must lie inside the frame, as the index is not checked.
        const std::uint32_t pixel = m_frame ? m_frame->GetBits()[m_probe.y * m_frame->GetWidth() + m_probe.x] : 0;
        m_log.push_back({m_fname, pixel != 0});
    }
    void update(float) override {}

private:
    std::string m_fname;
    std::vector<Drawn>& m_log;
    Vorn::MemoryImage* m_frame;
    vantr::math::Point2<int> m_probe;
};

class TrophyRoom : public trophytest::LoggedInFixture
{
protected:
    int points() { return progress().score(logic::bonus_good_clicks); }
    // Takes away the difference between the present and the wanted points: from 100 to 120 it
    // takes away -20. It writes under trophy_price while points() reads under bonus_good_clicks,
    // and the tests rely on both reaching the same balance.
    void set_points(int value) { progress().dec_score(points() - value, logic::trophy_price); }

    // Pushed and enabled, with fakes for the placed trophies.
    std::shared_ptr<TrophyScreen> open(int mode, Vorn::MemoryImage* frame = nullptr,
                                       vantr::math::Point2<int> probe = {})
    {
        auto room = std::make_shared<TrophyScreen>(app.system.get(), mode, false);
        // Set before the push, because the trophies already owned are placed once the room is
        // enabled and would otherwise not be fakes. The maker captures the fixture and notes each
        // trophy it is asked for in `made`.
        room->set_renderer_maker([this, frame, probe](const core::Trophy& trophy,
                                                      const std::shared_ptr<Vorn::MemoryImage>& image, bool animate) {
            EXPECT_NE(image, nullptr);
            made.push_back({trophy.fname, animate});
            return std::make_shared<FakeTrophy>(trophy, drawn, frame, probe);
        });
        controller->push_screen(room);
        tick();
        return room;
    }

    // Marks each action of each level as done, which leaves the campaign no level to offer.
    void complete_campaign()
    {
        const core::CampaignBase& campaign = *session().campaign();
        for (const vantr::InternedString& id : campaign.level_ids())
            for (std::size_t a = 0; a < campaign.level(id).actions.size(); ++a)
                progress().action_done(id, static_cast<std::int32_t>(a));
    }

    // What the room asked for when it placed a trophy. `animate` tells a fresh purchase, which is
    // true, from a trophy that was already owned.
    struct Made
    {
        std::string fname;
        bool animate;
    };
    std::vector<Made> made;
    // The fakes write here through a reference, so tests clear this vector but do not replace it.
    std::vector<Drawn> drawn;
};

} // namespace

TEST_F(TrophyRoom, EachModeShowsItsButtonsAndBothGiveTheFreeBustAway)
{
    using B = TrophyScreen::Button;
    struct Case
    {
        int mode;
        std::vector<B> shown, hidden;
    };
    const Case cases[] = {
        // The demo campaign has its map: the room looked at from the menu sells.
        {TrophyScreen::kViewMode, {B::kBack, B::kShowBuyInterface}, {B::kPlay, B::kDone, B::kMenu}},
        {TrophyScreen::kPlayMode, {B::kPlay, B::kMenu, B::kShowBuyInterface}, {B::kBack, B::kDone}},
    };
    for (const Case& c : cases) {
        // Both modes run on the same fixture, so the notes of the first must go before the second
        // is counted.
        made.clear();
        player().add_bought_trophy({9, 9});  // names no item: skipped
        const auto room = open(c.mode);
        for (const B button : c.shown)
            EXPECT_TRUE(room->button(button).is_visible()) << button << " in mode " << c.mode;
        for (const B button : c.hidden)
            EXPECT_FALSE(room->button(button).is_visible()) << button << " in mode " << c.mode;
        EXPECT_TRUE(player().bought_trophies().count({0, 0})) << "the free bust, mode " << c.mode;
        // In the second mode the player already owns the bust from the first, and it must still be
        // placed once and not given again.
        ASSERT_EQ(made.size(), 1u) << "placed once";
        EXPECT_EQ(made[0].fname, "bust");
        EXPECT_FALSE(made[0].animate);
        EXPECT_EQ(points(), 100) << "free costs nothing";
        app.system->pop_all_screens();
        tick();
        // The test's own pointer keeps the room alive after it has left the stack, so its emptied
        // list can still be read.
        EXPECT_TRUE(room->renderers().empty()) << "a disabled room lets its trophies go";
    }
}

TEST_F(TrophyRoom, APurchaseGoesThroughAtExactlyThePriceAndNotBelowIt)
{
    const auto room = open(TrophyScreen::kPlayMode);
    const auto vase = room->buy_interface().slot(1).trophies[0];
    const auto painting = room->buy_interface().slot(2).trophies[0];
    // Opening the room has already noted the free bust; from here on only purchases are counted.
    made.clear();
    set_points(vase.price);
    room->buy_trophy(vase, true);
    EXPECT_EQ(points(), 0);
    EXPECT_TRUE(player().bought_trophies().count({1, 0}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].animate);
    // The vase took the last point, so the painting must be refused even though the answer passed
    // in is yes.
    room->buy_trophy(painting, true);
    EXPECT_EQ(points(), 0);
    EXPECT_FALSE(player().bought_trophies().count({2, 0})) << "the points do not cover it";
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(TrophyRoom, AClickOnAnOfferOpensItsDialogWhoseAnswerTheRoomChecks)
{
    // The hub without the map, and the room the menu opens beside the map.
    struct Offer
    {
        int mode;
        int slot;
        int price;
        std::wstring text;
    };
    // Each case buys from a different slot, because the player keeps the vase from the first case
    // when the second begins.
    const Offer offers[] = {
        {TrophyScreen::kPlayMode, 1, 80, L"A blue vase\nIt costs 80 points. Buy it?"},
        {TrophyScreen::kViewMode, 2, 120, L"The aunt's portrait\nIt costs 120 points. Buy it?"},
    };
    for (const Offer& offer : offers) {
        const auto room = open(offer.mode);
        const auto& slot = room->buy_interface().slot(offer.slot);
        const int x = int(slot.rect.center().x);
        const int y = int(slot.rect.center().y);
        // One point short comes first: 79 and then 80 for the vase, 119 and then 120 for the
        // painting. The refused purchase leaves the offer in its slot for the second round.
        for (const int given : {offer.price - 1, offer.price}) {
            const bool covered = given == offer.price;
            set_points(given);
            room->on_mouse_move(x, y);  // the widgets' own report of the pointer
            click_at(x, y);
            settle();
            auto* dialog = top<gui::TrophyBuyScreen>();
            ASSERT_NE(dialog, nullptr) << "mode " << offer.mode;
            EXPECT_EQ(dialog->item().id, (core::Trophy::Id{offer.slot, 0}));
            EXPECT_EQ(dialog->ok_button().is_enabled(), covered);
            EXPECT_EQ(dialog->text_spot().text(), offer.text);
            key(platform::VK_RETURN);  // Enter answers even with OK disabled
            settle();
            // Whatever the answer, the dialog must be gone and the room on top again. Whether the
            // trophy was bought depends on the points alone, since Enter is pressed in both
            // rounds.
            EXPECT_EQ(top<TrophyScreen>(), room.get());
            EXPECT_EQ(player().bought_trophies().count({offer.slot, 0}) == 1, covered) << given << ", mode " << offer.mode;
            EXPECT_EQ(points(), covered ? 0 : given);
        }
        app.system->pop_all_screens();
        tick();
    }
}

TEST_F(TrophyRoom, TheHoveredOfferShowsAmongThePlacedTrophiesAtItsOwnDepth)
{
    player().add_bought_trophy({0, 0});
    player().add_bought_trophy({1, 0});
    player().add_bought_trophy({2, 0});
    Vorn::MemoryImage frame;
    frame.Create(1024, 768);
    // The fakes take any set pixel at the probe for the preview, so the frame has to start out
    // empty.
    frame.Clear();
    // The gilded bust (depth 2) replaces the bust; the painting lies under
    // it (depth 1), the vase over it (depth 3).
    const auto room = open(TrophyScreen::kPlayMode, &frame, {505, 440});
    const auto& bust_slot = room->buy_interface().slot(0);
    int previews = 0;
    // The handler refers to a local counter, so the subscription is ended below, before that
    // counter goes out of scope.
    const auto subscription = session().packets_sender().subscribe(39, [&](logic::GameAction&) { ++previews; });
    room->on_mouse_move(int(bust_slot.rect.center().x), int(bust_slot.rect.center().y));
    Vorn::Graphics graphics(&frame);
    // Drops what the ticks since opening may have logged, so that the three entries below come
    // from a single drawing.
    drawn.clear();
    room->on_screen_control_draw(&graphics);
    session().packets_sender().unsubscribe(subscription);
    // The order follows the depths 1, 2 and 3. The preview has depth 2 like the bust, so it falls
    // between the bust and the vase.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].fname, "painting");
    EXPECT_FALSE(drawn[0].after_preview);
    EXPECT_EQ(drawn[1].fname, "bust");
    EXPECT_FALSE(drawn[1].after_preview) << "equal depth: the preview comes after";
    EXPECT_EQ(drawn[2].fname, "vase");
    EXPECT_TRUE(drawn[2].after_preview);
    EXPECT_EQ(previews, 1) << "the placed trophies hear of the preview";

    // Away from the offers the room must still draw its three trophies. The frame is not cleared
    // in between, so only their number is checked and not what the probe saw.
    room->on_mouse_move(900, 20);
    drawn.clear();
    room->on_screen_control_draw(&graphics);
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(TrophyRoom, ThePanelHiddenByItsToggleSellsNothing)
{
    const auto room = open(TrophyScreen::kViewMode);
    click(room->button(TrophyScreen::kShowBuyInterface));
    // Moves the panel on directly in steps of 0.05. The cap of 400 steps, 20 seconds in all, keeps
    // a panel that never hides from hanging the test; the assertion after the loop catches that.
    for (int i = 0; i < 400 && room->buy_interface().state() != TrophyScreen::BuyInterface::kHidden; ++i)
        room->buy_interface().update(0.05f);
    ASSERT_EQ(room->buy_interface().state(), TrophyScreen::BuyInterface::kHidden);
    const auto& vase_slot = room->buy_interface().slot(1);
    const int x = int(vase_slot.rect.center().x);
    const int y = int(vase_slot.rect.center().y);
    // The same move and click that open the dialog while the panel is shown.
    room->on_mouse_move(x, y);
    click_at(x, y);
    settle();
    EXPECT_EQ(top<TrophyScreen>(), room.get()) << "no purchase dialog";
}

TEST_F(TrophyRoom, EscapeLeavesAndAFinishedCampaignGivesWayToBestResults)
{
    const auto room = open(TrophyScreen::kPlayMode);
    key(platform::VK_ESCAPE);
    tick();
    EXPECT_FALSE(room->is_top());
    EXPECT_TRUE(app.system->empty());

    const auto hub = open(TrophyScreen::kPlayMode);
    // Completed with the room already open, so the room has to find out at the press of Play that
    // no level is left.
    complete_campaign();
    ASSERT_TRUE(progress().available_levels().empty());
    testsupport::ProcessLog log;
    click(hub->button(TrophyScreen::kPlay));
    // Counted before any tick: the click itself runs into the empty list.
    EXPECT_EQ(log.count("!levels.empty()"), 1u);
    tick();  // the room asks to be replaced
    tick();
    EXPECT_NE(top<gui::BestResultsScreen>(), nullptr);
    EXPECT_FALSE(hub->is_top());
}

TEST_F(TrophyRoom, TheBreakMenuGoesOnOpensTheOptionsOrLeavesTheRoom)
{
    struct Case
    {
        std::size_t button;  // continue, options, exit
        bool options_on_top;
        bool room_left;
    };
    // Continue leaves the room on top, options covers it, and exit empties the stack. That is why
    // the room is expected on top only when neither flag is set.
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
        const auto room = open(TrophyScreen::kPlayMode);
        click(room->button(TrophyScreen::kMenu));
        settle();
        auto* menu = top<gui::GameBreakScreen>();
        ASSERT_NE(menu, nullptr);
        click(menu->button(c.button));
        settle();
        EXPECT_EQ(top<gui::OptionsScreen>() != nullptr, c.options_on_top) << c.button;
        EXPECT_EQ(top<TrophyScreen>() == room.get(), !c.options_on_top && !c.room_left) << c.button;
        EXPECT_EQ(app.system->empty(), c.room_left) << c.button;
        // The options case leaves two screens behind, so the stack is emptied before the next room
        // is opened.
        app.system->pop_all_screens();
        tick();
    }
}

// The trophy room's sales panel on small hand-made skins: which slots load,
// what each offers to a player who owns some items, the free items at the
// head of a row, and where a click lands while the panel moves.

#include "GuiTestApp.h"
#include "support/ProcessLog.h"

#include "core/CampaignPlayer.h"
#include "core/Trophy.h"
#include "gui/menus/BuyInterface.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using vantr::game::core::CampaignPlayer;
using vantr::game::core::Trophy;
using BuyInterface = vantr::game::gui::TrophyScreen::BuyInterface;

// Width of the panel picture written in SetUp. The panel falls back on it when the skin does not
// say where to hide.
constexpr int kPanelWidth = 300;

// What a test says about one slot: its top-left corner and size within the panel, and the prices
// of its row. An empty list makes a slot without items.
struct SlotSpec
{
    int x, y, w, h;
    std::vector<int> prices;  // one item per price, each at (10 * k, 20 * k)
};

// Writes the items of slot d. Names join the slot and item numbers, so "t12" is item 2 of slot 1,
// and tests can tell from the name which record was read. Each item gets all the attributes a
// record needs; an incomplete one has to be written by hand.
std::string items(int d, const std::vector<int>& prices)
{
    std::string body;
    for (std::size_t k = 0; k < prices.size(); ++k) {
        const std::string n = std::to_string(k);
        body += "<trophy" + n + " fname=\"t" + std::to_string(d) + n + "\" price=\"" + std::to_string(prices[k]) +
                "\" pos=\"" + std::to_string(10 * k) + ";" + std::to_string(20 * k) + "\" depth=\"" + n + "\"/>";
    }
    return body;
}

// Slots by number; a missing number leaves a gap in the skin.
std::string sales(const std::vector<std::pair<int, SlotSpec>>& slots, const std::string& panel = "")
{
    std::string body = "<trophy-room><items_sell>";
    for (const auto& [d, s] : slots) {
        const std::string n = std::to_string(d);
        body += "<slot" + n + " pos=\"" + std::to_string(s.x) + ";" + std::to_string(s.y) + "\" size=\"" +
                std::to_string(s.w) + ";" + std::to_string(s.h) + "\">" + items(d, s.prices) + "</slot" + n + ">";
    }
    body += "</items_sell>" + panel + "</trophy-room>";
    return body;
}

// The keys a complete panel skin has. Leaving them out makes the panel log failed checks, which
// the last test counts.
const std::string g_panel_keys =
    "<BuyInterface position_hide_x=\"-250\"><Slot text_position_center=\"40;70\"><price color=\"1;2;3\"/></Slot>"
    "</BuyInterface>";

class SalesPanel : public testing::Test
{
protected:
    guitest::GuiTestApp app;
    std::shared_ptr<CampaignPlayer> player = std::make_shared<CampaignPlayer>();

    void SetUp() override { app.write_image("data/Gui/trophy/buy_interface.png", kPanelWidth, 700, 0xFF404040u); }

    std::unique_ptr<BuyInterface> panel(const std::vector<std::pair<int, SlotSpec>>& slots,
                                        const std::string& keys = g_panel_keys)
    {
        // The skins have to be in place first, because the panel reads its slots while it is
        // constructed. Each call replaces the skins of the one before.
        app.make_skins("", sales(slots, keys));
        return std::make_unique<BuyInterface>(player, nullptr);
    }

    // Adds to the player that the panels share, so a panel built earlier sees the purchase as
    // well. That is how a slot is made to sell out while its panel is in use.
    void own(std::initializer_list<Trophy::Id> ids)
    {
        for (const Trophy::Id& id : ids)
            player->add_bought_trophy(id);
    }
};

// Three slots stacked 100 pixels apart; slot 1 stands further right.
const std::vector<std::pair<int, SlotSpec>> g_three = {
    {0, {10, 0, 80, 90, {5, 6}}}, {1, {20, 100, 80, 90, {7, 8, 9}}}, {2, {10, 200, 80, 90, {4}}}};

} // namespace

TEST(TrophyRecord, ReadsWhatTheSkinGivesAndNeedsNamePriceAndPlace)
{
    guitest::GuiTestApp app;
    struct Case
    {
        std::string xml;
        bool loads;
    };
    // The paths differ only by the element's attributes, so each case gets its own skin.
    const Case cases[] = {
        {"<t fname=\"vase\" price=\"12\" pos=\"30;40\" depth=\"2\" group=\"shelf\"/>", true},
        {"<t fname=\"vase\" price=\"12\" depth=\"2\"/>", false},
        {"<t price=\"12\" pos=\"1;1\" depth=\"2\"/>", false},
        {"<t fname=\"vase\" pos=\"1;1\" depth=\"2\"/>", false},
    };
    for (const Case& c : cases) {
        app.make_skins("", c.xml);
        Trophy trophy;
        // A marker that a failed load must leave alone: the record is either read whole or not
        // touched.
        trophy.fname = "untouched";
        EXPECT_EQ(trophy.load("menu/t"), c.loads) << c.xml;
        if (!c.loads) {
            EXPECT_EQ(trophy.fname, "untouched") << "nothing is read: " << c.xml;
        }
    }
    app.make_skins("", cases[0].xml);
    Trophy full;
    ASSERT_TRUE(full.load("menu/t"));
    EXPECT_EQ(full.fname, "vase");
    EXPECT_EQ(full.price, 12);
    EXPECT_EQ(full.pos, (vantr::math::Point2<int>{30, 40}));
    EXPECT_EQ(full.depth, 2);
    EXPECT_EQ(full.group, "shelf");

    // A price of 0 and a negative depth are valid, so neither may be taken for a missing
    // attribute.
    app.make_skins("", "<t fname=\"bust\" price=\"0\" pos=\"7\" depth=\"-1\"/>");
    Trophy plain;
    // Left over on purpose: a successful load has to clear a group that the skin does not name.
    plain.group = "old";
    ASSERT_TRUE(plain.load("menu/t"));
    EXPECT_EQ(plain.pos, (vantr::math::Point2<int>{7, 0})) << "an absent side reads 0";
    EXPECT_EQ(plain.group, "") << "no group";
}

TEST_F(SalesPanel, SlotsLoadUpToTheFirstGapAndARowUpToItsFirstIncompleteItem)
{
    struct Case
    {
        std::vector<std::pair<int, SlotSpec>> slots;
        std::vector<std::size_t> row_lengths;
    };
    // In the second case slot 2 is there but is not reached, since slot 1 is missing. In the third
    // there is no slot 0, so nothing loads. The fourth shows that a slot without items is no gap:
    // it counts with a row of length 0 and loading goes on.
    const Case cases[] = {
        {g_three, {2, 3, 1}},
        {{{0, {0, 0, 10, 10, {1}}}, {2, {0, 20, 10, 10, {1}}}}, {1}},
        {{{1, {0, 0, 10, 10, {1}}}}, {}},
        {{{0, {0, 0, 10, 10, {}}}, {1, {0, 20, 10, 10, {3}}}}, {0, 1}},
    };
    for (const Case& c : cases) {
        const auto sold = panel(c.slots);
        ASSERT_EQ(sold->slots().size(), c.row_lengths.size());
        for (std::size_t d = 0; d < c.row_lengths.size(); ++d) {
            EXPECT_EQ(sold->slots()[d].index, int(d));
            EXPECT_EQ(sold->slots()[d].trophies.size(), c.row_lengths[d]);
        }
    }
    // An item without a price ends its row.
    app.make_skins("", "<trophy-room><items_sell><slot0 pos=\"0;0\" size=\"5;5\">"
                       "<trophy0 fname=\"a\" pos=\"0;0\" depth=\"0\"/><trophy1 fname=\"b\" price=\"1\" pos=\"0;0\" "
                       "depth=\"0\"/></slot0></items_sell>" +
                           g_panel_keys + "</trophy-room>");
    const BuyInterface unpriced(player, nullptr);
    ASSERT_EQ(unpriced.slots().size(), 1u);
    // The second item is complete, but reading stopped at the first, so the row is empty rather
    // than one item long.
    EXPECT_TRUE(unpriced.slots()[0].trophies.empty());
    EXPECT_FALSE(unpriced.hit_test({2, 2})) << "a slot without items is never offered";
}

TEST_F(SalesPanel, OwnedItemsMoveTheOfferOnAndSoldOutSlotsGiveUpTheirPlace)
{
    own({{1, 0}, {1, 1}});
    const auto partly = panel(g_three);
    EXPECT_EQ(partly->next_index(0), 0);
    // The index of the first item not yet owned: 0 and 1 are bought, so 2 is offered. Once the
    // whole row is owned it equals the row's length, as the 3 further down shows.
    EXPECT_EQ(partly->next_index(1), 2);
    const auto offer = partly->hit_test({30, 150});
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->id, (Trophy::Id{1, 2}));
    EXPECT_EQ(offer->price, 9);

    own({{1, 2}});
    // A new panel, built after the row sold out, so its slots start at their new homes and no
    // update is needed.
    const auto sold = panel(g_three);
    EXPECT_EQ(sold->next_index(1), 3);
    const BuyInterface::Slot& third = sold->slots()[2];
    EXPECT_EQ(third.target, (vantr::math::Point2<float>{20, 100})) << "slot 2 takes the home of slot 1";
    EXPECT_EQ(third.rect.top, 100.0f);
    // The point lies inside both slots: slot 1 spans x 20 to 100, and slot 2, moved up with its
    // own x, spans 10 to 90.
    const auto moved_up = sold->hit_test({30, 150});
    ASSERT_TRUE(moved_up);
    EXPECT_EQ(moved_up->id, (Trophy::Id{2, 0})) << "the sold-out slot under it is not hit";
    EXPECT_FALSE(sold->hit_test({30, 250})) << "slot 2's old home is empty";
}

TEST_F(SalesPanel, ASlotGlidesUpToAFreedHomeKeepingItsOwnX)
{
    own({{1, 0}, {1, 1}});
    const auto sold = panel(g_three);
    // Bought after the panel was built, so slot 2 still stands at 200 and has to travel. Bought
    // earlier, it would have started at 100.
    own({{1, 2}});
    const BuyInterface::Slot& third = sold->slots()[2];
    sold->update(0.1f);
    EXPECT_EQ(third.target.y, 100.0f);
    EXPECT_GT(third.rect.top, 100.0f) << "under way";
    EXPECT_LT(third.rect.top, 200.0f);
    // Five seconds in small steps. The exact comparisons below need the glide to land on its
    // target, not just come close to it.
    for (int i = 0; i < 100; ++i)
        sold->update(0.05f);
    EXPECT_EQ(third.rect.top, 100.0f);
    EXPECT_EQ(third.rect.bottom, 190.0f);
    EXPECT_EQ(third.rect.left, 10.0f) << "only y follows the new home";
    EXPECT_EQ(third.rect.right, 90.0f);
}

TEST_F(SalesPanel, FreeHeadsAreGivenAwayInTurnAndARefusedOneEndsItsRow)
{
    // The third row has a free item behind a priced one. It is not given, because a row's first
    // unowned item is the one looked at and that one costs 3.
    const auto free = panel({{0, {0, 0, 10, 10, {0, 0, 5}}}, {1, {0, 20, 10, 10, {0}}}, {2, {0, 40, 10, 10, {3, 0}}}});
    std::vector<Trophy::Id> given;
    free->give_free([&](const Trophy& trophy) {
        given.push_back(trophy.id);
        // Recording the purchase is what moves the row on, so the second free item of slot 0 gets
        // its turn.
        player->add_bought_trophy(trophy.id);
    });
    EXPECT_EQ(given, (std::vector<Trophy::Id>{{0, 0}, {0, 1}, {1, 0}}));
    EXPECT_EQ(free->next_index(0), 2) << "the priced item now heads the row";

    player = std::make_shared<CampaignPlayer>();
    const auto refused = panel({{0, {0, 0, 10, 10, {0, 0}}}, {1, {0, 20, 10, 10, {0}}}});
    given.clear();
    // This callback buys nothing, so the head of the row stays the same. Slot 0 is left after one
    // try and slot 1 still gets its turn.
    refused->give_free([&](const Trophy& trophy) { given.push_back(trophy.id); });
    EXPECT_EQ(given, (std::vector<Trophy::Id>{{0, 0}, {1, 0}})) << "a purchase that fails is not retried";
}

TEST_F(SalesPanel, BoughtRecordsSkipIdsThatNameNoItem)
{
    // The first two ids name real items. {1, 3} is one past the end of a row of three, and {5, 0}
    // names a slot that does not exist.
    own({{0, 1}, {1, 2}, {1, 3}, {5, 0}});
    const auto sold = panel(g_three);
    testsupport::ProcessLog log;
    const std::vector<Trophy> bought = sold->bought_trophies();
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[0].fname, "t01");
    EXPECT_EQ(bought[1].fname, "t12");
    // One entry for each bad id. The log is matched by the text of the checked condition, so
    // rewording that check means changing this string too.
    EXPECT_EQ(log.count("slot_index < m_slots.size() && item_index < slot(slot_index).trophies.size()"), 2u);
    EXPECT_EQ(sold->slot(7).index, -1) << "no such slot";
    // All the items on sale, owned or not: 2 + 3 + 1.
    EXPECT_EQ(sold->all_trophies().size(), 6u);
}

TEST_F(SalesPanel, AClickIsTestedWhereThePanelIsDrawnWhileItSlidesAndWhenHidden)
{
    const auto sliding = panel(g_three);
    EXPECT_EQ(sliding->position_hide_x(), -250.0f);
    sliding->start_hide();
    EXPECT_EQ(sliding->state(), BuyInterface::kHiding);
    sliding->update(0.5f);
    sliding->update(0.5f);
    const float x = sliding->position().x;
    ASSERT_LT(x, -20.0f);
    ASSERT_GT(x, -250.0f);
    // The conversion drops the fraction and can put the point up to a pixel off. Slot 0 starts at
    // x = 10, so a click at 15 has room for that.
    const int shift = int(x);
    EXPECT_FALSE(sliding->hit_test({15, 50})) << "the slot is no longer drawn there";
    const auto hit = sliding->hit_test({15 + shift, 50});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, (Trophy::Id{0, 0}));

    // Showing again while still moving starts from the current x.
    sliding->start_show();
    EXPECT_EQ(sliding->state(), BuyInterface::kAppearing);
    // A very short step, so that a jump back to the hidden or the shown position would fall
    // outside the narrow range checked below.
    sliding->update(0.01f);
    EXPECT_GE(sliding->position().x, x);
    EXPECT_LT(sliding->position().x, x + 5.0f);
    sliding->start_hide();
    // The count limits the wait to 20 seconds of play; a panel that never arrives fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 400 && sliding->state() != BuyInterface::kHidden; ++i)
        sliding->update(0.05f);
    ASSERT_EQ(sliding->state(), BuyInterface::kHidden);
    EXPECT_EQ(sliding->position().x, -250.0f);
    // Hiding does not switch the test off: the panel still answers at its hidden place, where slot
    // 0 covers x from -240 to -160.
    EXPECT_TRUE(sliding->hit_test({15 - 250, 50}));
    EXPECT_FALSE(sliding->hit_test({15, 50}));
}

TEST_F(SalesPanel, WithoutItsHiddenPlaceThePanelHidesByItsOwnWidth)
{
    // The log has to be listening before the panel is built, since the missing keys are noticed
    // during construction.
    testsupport::ProcessLog log;
    const auto sold = panel(g_three, "<BuyInterface/>");
    // The picture is 300 pixels wide, so the panel moves left by exactly that much.
    EXPECT_EQ(sold->position_hide_x(), float(-kPanelWidth));
    EXPECT_EQ(log.count("common_skin().value_exist(base_ + \"/BuyInterface\", \"position_hide_x\")"), 1u);
    EXPECT_EQ(log.count("!common_skin().string(base_ + \"/BuyInterface/Slot\", \"text_position_center\").empty()"), 1u);
}

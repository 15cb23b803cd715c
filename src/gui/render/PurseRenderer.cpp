/*
 * Turns a coin prize into a draining purse that releases flying coins and settles what is left
 * over. Adding coins sets the fill to 1 and lays out release thresholds; updates lower the fill
 * and move part of the amount into coins as thresholds are passed. Incoming game actions either
 * refill the purse or credit it early. The uncarried amount is the state these paths share, and
 * whoever hands it on must also take it off.
 */
#include "gui/render/PurseRenderer.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/SingleSession.h"
#include "gui/app/ImageCache.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/LevelsDrawing.h"
#include "gui/render/CoinRenderer.h"
#include "gui/render/LevelEndHold.h"
#include "gui/render/PopUpScore.h"
#include "gui/render/TextRenderer.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_TakeObjScorePrize.h"
#include "logic/ScoreEvent.h"
#include "logic/TaskListType.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

namespace {

constexpr int kCoinPrize = 10;
constexpr int kLevelClosing = 37;
constexpr char kSkinPath[] = "menu/game/PurseRenderer";

// The common skin's value, with the soft check a missing one logs.
template <class Read>
auto checked(const char* attribute, const char* check, Read read)
{
    lumora::Skin& skin = *lumora::common_skin();
    if (!skin.value_exist(kSkinPath, attribute))
        expect_failed(check);
    // The read follows even a failed check, so a missing purse_num_rows still gives its fallback
    // of 1.
    return read(skin);
}

int coins_all()
{
    return checked("coins_all", "common_skin().value_exist(skin_path, \"coins_all\")",
                   [](lumora::Skin& skin) { return skin.int_value_or(kSkinPath, "coins_all", 0); });
}

} // namespace

PurseRenderer::PurseRenderer(GameDesktop& desktop, int amount) : BasicGameRenderer(&desktop, levels_drawing::purse)
{
    plane = levels_drawing::overlay_plane;
    m_image = desktop.image_cache().load_image("data/gui/images/purse", true);
    if (m_image) {
        m_image->mNumRows = std::max(
            1, checked("purse_num_rows", "common_skin().value_exist(skin_path, \"purse_num_rows\")",
                       [](lumora::Skin& skin) { return skin.int_value_or(kSkinPath, "purse_num_rows", 1); }));
        m_spot.set_image(m_image.get());
        m_spot.set_play_time(1);
        m_spot.play();
    } else {
        expect_failed("image");
    }
    hold_level_end(m_client, desktop);
    m_client.connect(kCoinPrize, [this](logic::GameAction& action) { on_coin_prize(action); });
    m_client.connect(kLevelClosing, [this](logic::GameAction&) { on_level_closing(); });
    add_coins(amount);
}

PurseRenderer::~PurseRenderer()
{
    // Covers what no coin took, for example when one long frame drains the fill past several
    // thresholds.
    if (m_amount != 0)
        credit();
}

void PurseRenderer::add_coins(int amount)
{
    const int n = coins_all();
    m_coins_left = unsigned(std::max(0, n));
    m_fill = 1;
    // The amount accumulates, while coin count, fill and thresholds start afresh, so an unreleased
    // remainder is spread over the new coins.
    m_amount += amount;
    m_coin_thresholds.clear();
    const float step = n > 0 ? 1.0f / float(n) : 0.0f;
    for (int i = 0; i < n; ++i) {
        const float x = math::random_unit() * 0.5f - 0.25f;
        // Threshold i lies in the middle half of its own step, given a random unit from 0 to 1.
        // With n = 4 the first falls between 0.0625 and 0.1875, the second between 0.3125 and
        // 0.4375, so the list is ascending.
        m_coin_thresholds.push_back(step * (x + float(i) + 0.5f));
    }
    desktop->add_renderer(make_pop_up_score(*desktop, unsigned(amount), desktop->cursor_position()));
}

void PurseRenderer::update(float seconds)
{
    const float speed = checked("unfilling_speed", "common_skin().value_exist(skin_path, \"unfilling_speed\")",
                                [](lumora::Skin& skin) { return skin.float_value_or(kSkinPath, "unfilling_speed", 0); });
    m_fill -= seconds * speed;
    if (m_fill < 0)
        m_fill = 0;
    m_spot.set_time(m_spot.play_time() * (1 - m_fill));
    const math::Point2<int> shift = checked(
        "image_from_cursor_shift", "common_skin().value_exist(skin_path, \"image_from_cursor_shift\")",
        [](lumora::Skin& skin) { return math::point2i_from_str(skin.string(kSkinPath, "image_from_cursor_shift")); });
    m_spot.set_position(desktop->cursor_position() + shift);
    // The falling fill meets the highest threshold first, hence the index from the end. At most
    // one coin leaves per update.
    if (m_coins_left > 0 && m_coin_thresholds[m_coins_left - 1] >= m_fill) {
        // Dividing by the coins still left gives the last one the rounding remainder: 100 over
        // three coins leaves as 33, 33 and 34.
        const int coin = m_amount / int(m_coins_left);
        desktop->add_renderer(std::make_shared<CoinRenderer>(*desktop, coin));
        m_amount -= coin;
        --m_coins_left;
    }
}

void PurseRenderer::draw(Vorn::Graphics& graphics)
{
    m_spot.draw(&graphics);
}

void PurseRenderer::on_coin_prize(logic::GameAction& action)
{
    ++m_prizes_received;
    auto data = action.data<logic::GameActionData_TakeObjScorePrize>();
    if (!data)
        return;
    data->flag = false;
    const bool pairs = desktop->game().play_mode() == int(logic::TaskListType::pairs);
    // In pairs mode only every second prize received adds coins, yet the flag above is cleared for
    // both.
    if (!pairs || m_prizes_received % 2 == 0)
        add_coins(data->prize);
}

void PurseRenderer::on_level_closing()
{
    credit();
}

void PurseRenderer::credit()
{
    if (core::CampaignPlayer* player = desktop->player(); player && player->progress())
        player->progress()->inc_score(m_amount, logic::take_coins);
    // Zeroing the amount keeps the destructor from crediting it a second time after the level has
    // closed.
    m_amount = 0;
}

} // namespace vantr::game::gui

/*
 * Counts occurrences of action 16 and answers action 35 by writing the prize into the data that
 * action carries. Joining a game and being restored both lead to connect, which sets up the client
 * and then subscribes. The count is saved with the object, so a tip used before a save still costs
 * the prize afterwards.
 */
#include "logic/BonusWithoutTips.h"

#include "logic/BonusSender.h"
#include "logic/Game.h"
#include "logic/GameActionData_BonusWithoutTips.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

namespace {
const Factory<BonusWithoutTips> g_factory("vantr::game::logic::BonusWithoutTips");
}

void BonusWithoutTips::on_added()
{
    if (m_game->play_params().bonus_without_tips_params->enabled)
        connect();
    else
        m_game->remove_obj(this);
}

void BonusWithoutTips::on_restored()
{
    connect();
}

void BonusWithoutTips::connect()
{
    // Has to precede the subscriptions: it drops the client's earlier ones, so connecting twice
    // does not make one tip count as two.
    request_bonus_sender(*m_game, m_packet_client);
    m_packet_client.connect(16, [this](GameAction&) { ++m_tips_used; });
    m_packet_client.connect(35, [this](GameAction& action) { on_prize_query(action); });
}

void BonusWithoutTips::on_prize_query(GameAction& action)
{
    const auto data = action.data<GameActionData_BonusWithoutTips>();
    if (!data) {
        expect_failed("action.data<GameActionData_BonusWithoutTips>()");
        return;
    }
    const BonusWithoutTipsParams& params = *m_game->play_params().bonus_without_tips_params;
    // With the bonus off or a tip used, the value stays as the asker set it.
    if (params.enabled && m_tips_used == 0)
        data->value = params.score_prize;
}

void BonusWithoutTips::write(io::OStream& stream) const
{
    Obj::write(stream);
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(std::int32_t(m_tips_used));
}

void BonusWithoutTips::read(io::IStream& stream)
{
    Obj::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(m_tips_used);
}

} // namespace vantr::game::logic

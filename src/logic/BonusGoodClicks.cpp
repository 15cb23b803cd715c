/*
 * Counts bad clicks through a packet subscription and answers the prize query by writing into the
 * data the action carries, so the sender finds the result there. Only the count is streamed; the
 * subscriptions are made anew by on_added() or on_restored().
 */
#include "logic/BonusGoodClicks.h"

#include "logic/BonusSender.h"
#include "logic/Game.h"
#include "logic/GameActionData_BonusGoodClicks.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

namespace {
const Factory<BonusGoodClicks> g_factory("vantr::game::logic::BonusGoodClicks");
}

void BonusGoodClicks::on_added()
{
    if (m_game->play_params().bonus_good_clicks_params->enabled)
        connect();
    else
        m_game->remove_obj(this);
}

void BonusGoodClicks::on_restored()
{
    connect();
}

void BonusGoodClicks::connect()
{
    request_bonus_sender(*m_game, m_packet_client);
    m_packet_client.connect(23, [this](GameAction&) { ++m_bad_clicks; });
    m_packet_client.connect(34, [this](GameAction& action) { on_prize_query(action); });
}

void BonusGoodClicks::on_prize_query(GameAction& action)
{
    const auto data = action.data<GameActionData_BonusGoodClicks>();
    if (!data) {
        expect_failed("action.data<GameActionData_BonusGoodClicks>()");
        return;
    }
    const BonusGoodClicksParams& params = *m_game->play_params().bonus_good_clicks_params;
    // Tested here as well because on_restored() subscribes without looking at the setting.
    if (!params.enabled)
        return;
    // Finds the first limit not below the count. With limits 3 and 10, 3 bad clicks pay the prize
    // under 3 and 4 pay the one under 10; 11 finds nothing and leaves the value as the sender set
    // it.
    const auto prize = params.prizes.lower_bound(unsigned(m_bad_clicks));
    if (prize != params.prizes.end())
        data->value = prize->second;
}

void BonusGoodClicks::write(io::OStream& stream) const
{
    Obj::write(stream);
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(std::int32_t(m_bad_clicks));
}

void BonusGoodClicks::read(io::IStream& stream)
{
    Obj::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(m_bad_clicks);
}

} // namespace vantr::game::logic

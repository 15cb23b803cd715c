/*
 * Keeps one timer in play time for the next fairy and checks it at each update. While the tip is
 * not full, an unset timer is given a random moment ahead; when that moment comes the timer is
 * cleared, the fairy joins the scene and an action announces it.
 */
#include "gui/level/FairiesManager.h"

#include "gui/level/GameActionData_Fairy.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/LevelScreenParts.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "gui/render/FairyRenderer.h"
#include "platform/system/Rand.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<float> g_interval_min("fairy/@appear_interval_min", 10.0f);
const lumora::ConfigValueReadOnly<float> g_interval_max("fairy/@appear_interval_max", 15.0f);

constexpr char kSkinPath[] = "menu/game/fairies-manager";
constexpr int kFairyAppeared = 25;

} // namespace

FairiesManager::FairiesManager(GameDesktop& desktop) : m_desktop(desktop)
{
    lumora::Skin* skin = lumora::common_skin();
    if (skin && skin->value_exist(kSkinPath, "enable"))
        m_enabled = skin->bool_value(kSkinPath, "enable");
}

void FairiesManager::update()
{
    if (!m_enabled)
        return;
    // A full tip drops any waiting fairy, so a fresh wait is drawn once the charge falls.
    if (m_desktop.game().tip_charge() == 1.0f) {
        m_next_time = kUnset;
        return;
    }
    const float now = m_desktop.play_time();
    if (m_next_time == kUnset) {
        const float min = g_interval_min.value();
        const float max = g_interval_max.value();
        // With limits of 10 and 15, a draw of 0 waits 10 seconds and one of 32767 waits 15.
        m_next_time = now + min + (max - min) * float(platform::rand()) / 32767.0f;
    }
    if (now < m_next_time)
        return;
    m_next_time = kUnset;
    std::shared_ptr<FairyRenderer> fairy = LevelScreenParts::current().fairy_renderer(m_desktop);
    if (fairy)
        m_desktop.add_renderer(fairy);
    lumora::play_sound("data//sound//game//fairy_appear");
    auto data = std::make_shared<GameActionData_Fairy>(fairy);
    m_desktop.on_game_action(std::make_shared<logic::GameAction>(kFairyAppeared, data));
}

} // namespace vantr::game::gui

/*
 * Switches one button between two sets of skin images and two actions, depending on the tip's
 * charge and on whether the skin allows buying. Both looks are loaded once at construction. draw()
 * and on_click() each test the same condition for themselves, so a change to the rule has to be
 * made in both.
 */
#include "gui/level/GameTipButton.h"

#include "gui/app/Accessors.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/menus/TipBuyScreen.h"
#include "logic/Game.h"
#include "vantr/Expect.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

namespace {

struct Look
{
    Vorn::MemoryImage* normal = nullptr;
    Vorn::MemoryImage* active = nullptr;
    Vorn::MemoryImage* selected = nullptr;
    // A copy of the normal image: the hit area of this look.
    std::shared_ptr<Vorn::MemoryImage> mask;

    bool complete() const { return normal && active && selected; }
};

Look load_look(const std::string& path, const std::string& prefix)
{
    lumora::Skin& skin = *lumora::skin();
    Look look{skin.find_image(path + "/" + prefix + "normal"), skin.find_image(path + "/" + prefix + "active"),
              skin.find_image(path + "/" + prefix + "selected"), nullptr};
    // Without a normal image the mask stays null; the constructor reports such a look as
    // incomplete.
    if (look.normal)
        look.mask = std::make_shared<Vorn::MemoryImage>(*look.normal);
    return look;
}

} // namespace

struct GameTipButton::Impl
{
    GameDesktop& desktop;
    std::function<void()> on_use_tip;
    Look do_tip;
    Look buy;
};

GameTipButton::GameTipButton(lumora::Control& parent, const std::string& path, GameDesktop& desktop)
    : ImageTextPushButton(parent, path),
      m(new Impl{desktop, {}, load_look(path, ""), load_look(path, "buy-")})
{
    set_callback([this] { on_click(); });
    if (!m->do_tip.complete())
        expect_failed("normal.do_tip.image && active.do_tip.image && selected.do_tip.image");
    if (!m->buy.complete())
        expect_failed("normal.buy_tip.image && active.buy_tip.image && selected.buy_tip.image");
}

GameTipButton::~GameTipButton() = default;

bool GameTipButton::tip_buy_enabled()
{
    lumora::Skin& common = *lumora::common_skin();
    // The existence test comes first, so a skin that lacks the value counts as one that does not
    // sell tips.
    return common.value_exist("menu/game", "tip_buy") && common.bool_value("menu/game", "tip_buy");
}

void GameTipButton::draw(Vorn::Graphics* graphics)
{
    ImageTextPushButton::draw(graphics);
    const bool buying = m->desktop.game().tip_charge() < 1.0f && tip_buy_enabled();
    // The hit mask changes together with the images, so the pressable area matches the look that
    // the next draw shows.
    const Look& look = buying ? m->buy : m->do_tip;
    set_image(look.normal, kNormal);
    set_image(look.active, kActive);
    set_image(look.selected, kSelected);
    set_input_mask(look.mask);
}

void GameTipButton::set_on_use_tip(std::function<void()> callback)
{
    m->on_use_tip = std::move(callback);
}

void GameTipButton::on_click()
{
    // The charge is read again at the press, not taken from the look last drawn. At a charge of
    // 0.4 the purchase opens if buying is enabled; if it is not, on_use_tip still runs, so its
    // owner must cope with a tip that is not yet charged.
    if (m->desktop.game().tip_charge() < 1.0f && tip_buy_enabled()) {
        ScreenSystem* system = m->desktop.screen_system();
        auto screen = std::make_shared<TipBuyScreen>(system, &m->desktop.game(), campaign_player(system).get());
        system->session_controller()->push_modal_screen(screen);
    } else if (m->on_use_tip) {
        m->on_use_tip();
    }
}

} // namespace vantr::game::gui

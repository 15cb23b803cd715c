/*
 * Sells trophies from a panel that slides in and out, one item on offer per slot. The skin
 * supplies the slots and their rows at construction, while the item on offer is not stored:
 * next_index() derives it from the player's purchases whenever it is needed, so layout, hit test
 * and drawing agree without being told of a sale. update() lays the slots out anew and moves both
 * them and the panel. start_show() and start_hide() begin a slide, and update() ends it through
 * set_shown() or set_hidden(), which put panel and toggle button at their exact resting places.
 */
#include "gui/menus/BuyInterface.h"

#include "core/CampaignPlayer.h"
#include "gui/app/ImageCache.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "lumora/Sounds.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <cmath>

namespace vantr::game::gui {

using lumora::common_skin;

namespace {

const std::string g_path = "menu/trophy-room";
constexpr char kPanelImage[] = "data/Gui/trophy/buy_interface";
constexpr char kIconFolder[] = "data/gui/trophy/icons/";
constexpr char kAppearSound[] = "data/sound/game/TrophyScreen/BuyInterface_start_appear";
constexpr char kDisappearSound[] = "data/sound/game/TrophyScreen/BuyInterface_start_disappear";
// Slots glide and the panel slides at these rates, in pixels per second.
constexpr float kSlotRate = 100.0f;
constexpr float kPanelRate = 100.0f;

std::string slot_path(int d)
{
    return g_path + "/items_sell/slot" + std::to_string(d);
}

std::string icon_path(const core::Trophy& trophy)
{
    return kIconFolder + trophy.fname;
}

} // namespace

TrophyScreen::BuyInterface::BuyInterface(std::shared_ptr<core::CampaignPlayer> player,
                                         lumora::ImageTextPushButton* toggle)
    : m_player(std::move(player)), m_toggle(toggle), m_images(std::make_unique<ImageCache>())
{
    const std::shared_ptr<Vorn::MemoryImage> panel = panel_image();
    if (!panel)
        expect_failed("image");
    if (common_skin()->value_exist(g_path + "/BuyInterface", "position_hide_x")) {
        m_hide_x = static_cast<float>(common_skin()->int_value(g_path + "/BuyInterface", "position_hide_x"));
    } else {
        expect_failed("common_skin().value_exist(base_ + \"/BuyInterface\", \"position_hide_x\")");
        // Without the skin value the panel hides by its own width: a panel 300 pixels wide gets
        // -300. With no panel image either, hidden and shown positions coincide.
        m_hide_x = panel ? -static_cast<float>(panel->GetCelWidth()) : 0.0f;
    }
    const std::string anchor = common_skin()->string(g_path + "/BuyInterface/Slot", "text_position_center");
    if (!anchor.empty())
        m_text_anchor = math::point2i_from_str(anchor);
    else
        expect_failed("!common_skin().string(base_ + \"/BuyInterface/Slot\", \"text_position_center\").empty()");
    m_price_color = common_skin()->color(g_path + "/BuyInterface/Slot/price");
    // The button's position at construction counts as its place beside the shown panel;
    // set_hidden() and draw() shift it from there.
    if (m_toggle)
        m_toggle_offset = m_toggle->position();
    // Slots must be loaded before they are laid out, and set_shown() needs the toggle offset read
    // above.
    load_slots();
    lay_out(false);
    set_shown();
}

// Defined here, where ImageCache.h is included, because destroying the unique_ptr needs the
// complete type.
TrophyScreen::BuyInterface::~BuyInterface() = default;

std::shared_ptr<Vorn::MemoryImage> TrophyScreen::BuyInterface::panel_image()
{
    // No member keeps the panel image. It is asked for by name at each use, so clear_images()
    // leaves no pointer to it behind in this class.
    return m_images->load_image(kPanelImage);
}

void TrophyScreen::BuyInterface::load_slots()
{
    lumora::Skin& skin = *common_skin();
    // Slots are numbered from 0 without gaps: the first number lacking "pos" or "size" ends the
    // list, and later ones are not looked at. A slot's index therefore equals its position in
    // m_slots.
    for (int d = 0;; ++d) {
        const std::string path = slot_path(d);
        if (!skin.value_exist(path, "pos") || !skin.value_exist(path, "size"))
            break;
        const math::Point2<int> pos = math::point2i_from_str(skin.string(path, "pos"));
        const math::Point2<int> size = math::point2i_from_str(skin.string(path, "size"));
        Slot slot;
        slot.index = d;
        slot.rect = {float(pos.x), float(pos.y), float(pos.x + size.x), float(pos.y + size.y)};
        slot.home = slot.target = {float(pos.x), float(pos.y)};
        for (int k = 0;; ++k) {
            core::Trophy trophy;
            // The id is the pair of slot and item number. The row ends at the first trophy that
            // fails to load, so the item number is also the position in slot.trophies, which
            // next_index() relies on.
            trophy.id = {d, k};
            if (!trophy.load(path + "/trophy" + std::to_string(k)))
                break;
            slot.trophies.push_back(trophy);
        }
        m_slots.push_back(std::move(slot));
    }
}

// The place pointer moves on past each slot that still offers an item, so
// a sold-out slot shares the home of the next one, where it is neither
// drawn nor hit.
void TrophyScreen::BuyInterface::lay_out(bool animate)
{
    std::size_t place = 0;
    for (Slot& slot : m_slots) {
        // place grows by at most one per slot, so it never passes the slot being handled and stays
        // in range. With slot 0 of three sold out, slots 0 and 1 both get home 0 and slot 2 gets
        // home 1.
        const math::Point2<float> home = m_slots[place].home;
        if (!animate) {
            slot.target = home;
            slot.rect.move_to(home);
        } else if (slot.target.y != home.y) {
            // update() calls this every time, so a motion starts only when the target changes;
            // otherwise it would restart on each call and not get ahead. It starts from the
            // present top, which lets a slot already gliding turn to a new home without a jump.
            // Only y is animated.
            slot.target.y = home.y;
            slot.motion.start(slot.rect.top, home.y, kSlotRate, kSlotRate, kSlotRate);
        }
        if (offers(slot))
            ++place;
    }
}

bool TrophyScreen::BuyInterface::offers(const Slot& slot) const
{
    // An empty row offers nothing, as next_index() is at least 0.
    return next_index(slot.index) < static_cast<int>(slot.trophies.size());
}

int TrophyScreen::BuyInterface::next_index(int slot_index) const
{
    if (!m_player)
        return 0;
    // The highest bought item counts, not the number bought: purchases of items 0 and 3 give 4,
    // and items 1 and 2 are passed over. The order of the purchases does not matter.
    int next = 0;
    for (const auto& [slot, item] : m_player->bought_trophies())
        if (slot == slot_index)
            next = std::max(next, item + 1);
    return next;
}

const TrophyScreen::BuyInterface::Slot& TrophyScreen::BuyInterface::slot(int slot_index) const
{
    for (const Slot& slot : m_slots)
        if (slot.index == slot_index)
            return slot;
    expect_failed((platform::utf8_to_ansi("Нет слота с id = ") + std::to_string(slot_index)).c_str());
    // Static, so the reference returned for an unknown index stays valid after the call.
    static const Slot none;
    return none;
}

std::vector<core::Trophy> TrophyScreen::BuyInterface::all_trophies() const
{
    std::vector<core::Trophy> all;
    for (const Slot& slot : m_slots)
        all.insert(all.end(), slot.trophies.begin(), slot.trophies.end());
    return all;
}

std::vector<core::Trophy> TrophyScreen::BuyInterface::bought_trophies() const
{
    std::vector<core::Trophy> bought;
    if (!m_player)
        return bought;
    for (const auto& [slot_index, item_index] : m_player->bought_trophies()) {
        // Negative numbers are ruled out before the casts, which would turn them into huge
        // unsigned values. The slot range is checked before slot() is called, so that call finds
        // its slot.
        if (slot_index < 0 || item_index < 0 || std::size_t(slot_index) >= m_slots.size() ||
            std::size_t(item_index) >= slot(slot_index).trophies.size()) {
            expect_failed("slot_index < m_slots.size() && item_index < slot(slot_index).trophies.size()");
            continue;
        }
        bought.push_back(slot(slot_index).trophies[std::size_t(item_index)]);
    }
    return bought;
}

void TrophyScreen::BuyInterface::give_free(const std::function<void(const core::Trophy&)>& buy)
{
    for (const Slot& slot : m_slots) {
        // The index is read anew after each call of buy, which is expected to record the purchase
        // with the player. With prices 0, 0 and 50 the first two items are given and the loop
        // stops at the third; free items behind a priced one have to wait.
        for (int n = next_index(slot.index); n < static_cast<int>(slot.trophies.size()); n = next_index(slot.index)) {
            const core::Trophy& head = slot.trophies[std::size_t(n)];
            if (head.price != 0)
                break;
            buy(head);
            if (next_index(slot.index) == n)
                break;
        }
    }
}

std::optional<core::Trophy> TrophyScreen::BuyInterface::hit_test(const math::Point2<int>& point) const
{
    // Slot rectangles are in panel coordinates, so the panel's offset is taken off the point
    // first: with the panel at x = -100, a point at 30 is tested at 130.
    const math::Point2<float> at{float(point.x - int(m_position.x)), float(point.y - int(m_position.y))};
    // A sold-out slot can share its rectangle with the next one, so a slot that offers nothing
    // must be skipped rather than end the search.
    for (const Slot& slot : m_slots)
        if (slot.rect.contains(at) && offers(slot))
            return slot.trophies[std::size_t(next_index(slot.index))];
    return std::nullopt;
}

void TrophyScreen::BuyInterface::update(float dt)
{
    // Laying out on each update is what makes a purchase visible: once next_index() runs past a
    // row, the slots below receive new targets here.
    lay_out(true);
    for (Slot& slot : m_slots) {
        if (slot.rect.top == slot.target.y)
            continue;
        slot.motion.update(dt);
        // The height is taken before the top changes, so that the bottom can follow and the slot
        // keeps its size.
        const float height = slot.rect.ly();
        // At the end the target itself is assigned, not the motion's value. The exact comparisons
        // of top and target here and in draw_slot() depend on that to see the slot as settled.
        slot.rect.top = slot.motion.done() ? slot.target.y : slot.motion.value();
        slot.rect.bottom = slot.rect.top + height;
    }
    if (m_state != kAppearing && m_state != kHiding)
        return;
    m_motion_x.update(dt);
    m_position.x = m_motion_x.value();
    if (!m_motion_x.done())
        return;
    if (m_state == kAppearing)
        set_shown();
    else
        set_hidden();
}

void TrophyScreen::BuyInterface::set_shown()
{
    m_state = kShown;
    m_position = {0.0f, 0.0f};
    if (!m_toggle)
        return;
    m_toggle->set_visible(true);
    m_toggle->set_position(m_toggle_offset);
    set_toggle_looks("hide_buy_interface");
}

void TrophyScreen::BuyInterface::set_hidden()
{
    m_state = kHidden;
    m_position = {m_hide_x, 0.0f};
    if (!m_toggle)
        return;
    m_toggle->set_visible(true);
    // The toggle keeps its distance from the panel: with a hidden x of -300 and an offset of 310
    // it rests at x = 10.
    m_toggle->set_position({int(m_hide_x) + m_toggle_offset.x, m_toggle_offset.y});
    set_toggle_looks("show_buy_interface");
}

void TrophyScreen::BuyInterface::set_toggle_looks(const char* which)
{
    const std::string base = g_path + "/" + which;
    const std::pair<const char*, int> looks[] = {{"/normal", lumora::BasicButton::kNormal},
                                                 {"/active", lumora::BasicButton::kActive},
                                                 {"/selected", lumora::BasicButton::kSelected}};
    // A look without an image in the skin is left as it is, so the button keeps whatever it showed
    // for that look.
    for (const auto& [suffix, look] : looks)
        if (Vorn::MemoryImage* image = lumora::skin()->find_image(base + suffix))
            m_toggle->set_image(image, look);
}

void TrophyScreen::BuyInterface::start_show()
{
    m_state = kAppearing;
    // Starting from the present x rather than the hidden one lets a panel caught halfway through
    // hiding come back without a jump. start_hide() does the same the other way.
    m_motion_x.start(m_position.x, 0.0f, kPanelRate, kPanelRate, kPanelRate);
    if (m_toggle)
        m_toggle->set_visible(false);
    lumora::play_sound(kAppearSound);
}

void TrophyScreen::BuyInterface::start_hide()
{
    m_state = kHiding;
    m_motion_x.start(m_position.x, m_hide_x, kPanelRate, kPanelRate, 0.0f);
    if (m_toggle)
        m_toggle->set_visible(false);
    lumora::play_sound(kDisappearSound);
}

void TrophyScreen::BuyInterface::forget_icon(const core::Trophy& trophy)
{
    // The key must be built by icon_path(), as in draw_slot(), or the cache would be asked to
    // forget a different name.
    m_images->forget(icon_path(trophy));
}

void TrophyScreen::BuyInterface::clear_images()
{
    m_images->clear();
}

void TrophyScreen::BuyInterface::draw(Vorn::Graphics& graphics)
{
    const bool moving = m_state == kAppearing || m_state == kHiding;
    // The panel is drawn at whole pixels while it rests and at fractional ones while it slides. A
    // missing image leaves out only the panel; the slots are still drawn.
    if (const auto panel = panel_image()) {
        if (m_state == kShown)
            graphics.DrawImage(*panel, 0, 0);
        else if (m_state == kHidden)
            graphics.DrawImage(*panel, int(m_hide_x), 0);
        else
            graphics.DrawImageF(*panel, m_position.x, m_position.y);
    }
    // The toggle button hides while the panel moves; its picture moves along.
    if (moving && m_toggle)
        if (Vorn::Image* normal = m_toggle->image(lumora::BasicButton::kNormal))
            graphics.DrawImageF(*normal, m_position.x + float(m_toggle_offset.x), float(m_toggle_offset.y));
    // Slots are drawn in the other three states, so they travel with the panel while it slides.
    if (m_state == kHidden)
        return;
    for (const Slot& slot : m_slots)
        if (offers(slot))
            draw_slot(graphics, slot);
}

void TrophyScreen::BuyInterface::draw_slot(Vorn::Graphics& graphics, const Slot& slot)
{
    // The caller must have checked offers(): for a sold-out slot this index lies past the end of
    // the row.
    const core::Trophy& item = slot.trophies[std::size_t(next_index(slot.index))];
    const std::string path = icon_path(item);
    const std::shared_ptr<Vorn::MemoryImage> icon = m_images->load_image(path);
    if (!icon) {
        expect_failed(("Could not load image: " + path).c_str());
        return;
    }
    Vorn::Font& font = *lumora::skin()->font(g_path + "/BuyInterface/price/font");
    const std::wstring price = std::to_wstring(item.price);
    const int text_width = font.StringWidth(price);
    const float half_w = float(icon->GetCelWidth()) / 2.0f;
    const float half_h = float(icon->GetCelHeight()) / 2.0f;
    const math::Point2<float> centre = slot.rect.center();
    // Font and colour are set on a copy, not on the caller's graphics object.
    Vorn::Graphics g(graphics);
    g.SetFont(&font);
    g.SetColor(m_price_color);
    // m_position is zero while the panel is shown, so this branch leaves it out and uses slot
    // coordinates directly.
    if (m_state == kShown) {
        if (slot.rect.top != slot.target.y)
            g.DrawImageF(*icon, centre.x - half_w, centre.y - half_h);
        else
            g.DrawImage(*icon, int(centre.x) - icon->GetCelWidth() / 2, int(centre.y) - icon->GetCelHeight() / 2);
        // The anchor's x is the middle of the price: with the slot's left at 20, an anchor of 40
        // and a text 30 wide, drawing starts at 20 + 40 - 15 = 45.
        g.DrawString(price, int(slot.rect.left) + m_text_anchor.x - text_width / 2,
                     int(slot.rect.top) + m_text_anchor.y);
        return;
    }
    // Text has no fractional positions: the price goes through an image.
    g.DrawImageF(*icon, m_position.x + centre.x - half_w, m_position.y + centre.y - half_h);
    Vorn::MemoryImage text;
    // The image is twice the font's height and the text is drawn at y = font.Height(), which
    // leaves room both above and below that line.
    text.Create(text_width, font.Height() * 2);
    text.Clear();
    Vorn::Graphics tg(&text);
    tg.SetFont(&font);
    tg.SetColor(m_price_color);
    tg.DrawString(price, 0, font.Height());
    // Moving the image up by one font height cancels the offset of the text inside it, so the
    // price sits at the same anchor as in the resting branch and does not jump when the panel
    // stops.
    g.DrawImageF(text, m_position.x + slot.rect.left + float(m_text_anchor.x) - float(text_width) / 2.0f,
                 m_position.y + slot.rect.top + float(m_text_anchor.y) - float(font.Height()));
}

} // namespace vantr::game::gui

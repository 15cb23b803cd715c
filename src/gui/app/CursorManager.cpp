/*
 * Chooses, loads and draws the mouse cursor for a numbered type, as a custom image or, while
 * disabled, through the framework's cursor. Enabling fills m_cursors from the skin and selects
 * type 0; set_cursor then aims m_data at one entry, and draw paints that entry at the last
 * position given, unless the framework has selected a cursor the set can supply. m_data is a bare
 * pointer into entries that m_cursors owns, so load_all resets it before emptying the map.
 */
#include "gui/app/CursorManager.h"

#include "framework/app/VornAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/window/CursorDisplay.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include <algorithm>
#include <array>

namespace vantr::game {

namespace {

const vantr::lumora::ConfigValueReadOnly<bool> g_cursor_pos("debug/@cursor_pos", false);

constexpr int kArrow = 0;
constexpr int kHand = 1;
constexpr int kDragging = 2;
constexpr int kNone = 11;

struct TypeEntry
{
    const char* name;
    int framework_cursor;
};

// The index is the cursor type, so the order matters: type_of_framework_cursor counts on "hand"
// being 11 and "dragging" being 12.
constexpr std::array<TypeEntry, CursorManager::kTypeCount> kTypes{{
    {"pointer", kArrow},
    {"candle", kHand},
    {"match", kHand},
    {"lock_open", kHand},
    {"lock", kHand},
    {"magnify", kHand},
    {"attach", kHand},
    {"turn_on", kHand},
    {"turn_off", kHand},
    {"ghost_inside", kHand},
    {"ghost_outside", kArrow},
    {"hand", kHand},
    {"dragging", kDragging},
    {"blot_eraser", kHand},
}};

bool known(int type) { return type >= 0 && type < CursorManager::kTypeCount; }

} // namespace

std::string CursorManager::type_name(int type) { return known(type) ? kTypes[type].name : std::string(); }

int CursorManager::framework_cursor(int type) { return known(type) ? kTypes[type].framework_cursor : kNone; }

// Not the inverse of framework_cursor, since many types share one framework cursor: 1 ("candle")
// gives kHand, but kHand gives 11 ("hand").
int CursorManager::type_of_framework_cursor(int framework_cursor)
{
    switch (framework_cursor) {
    case kHand: return 11;
    case kDragging: return 12;
    case kNone: return -1;
    default: return 0;
    }
}

void CursorManager::set_enabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    // Set before load_all, whose closing set_cursor(0) would otherwise take the disabled branch
    // and leave m_data null.
    m_enabled = enabled;
    if (enabled)
        load_all();
    else
        m_data = nullptr;
}

void CursorManager::load_all()
{
    m_data = nullptr;
    m_cursors.clear();
    for (int type = 0; type < kTypeCount; ++type)
        load(type_name(type));
    set_cursor(0);
}

void CursorManager::load(const std::string& name)
{
    auto data = std::make_shared<CursorData>();
    // Stored before the image is looked up, so a failed load still leaves an entry that can be
    // selected but draws nothing.
    m_cursors[name] = data;
    auto* skin = vantr::lumora::skin();
    if (!skin)
        return;
    data->image = skin->image_by_path("data/gui/cursors/" + name);
    if (!data->image)
        return;
    const std::string path = "menu/cursors/" + name;
    if (skin->value_exist(path, "offset"))
        data->hot_spot = skin->offset(path);
    else
        data->hot_spot = {data->image->GetCelWidth() / 2, data->image->GetCelHeight() / 2};
}

void CursorManager::set_cursor(int type)
{
    // While disabled neither m_type nor m_data changes, so a type asked for now is not taken up by
    // enabling, which starts at 0.
    if (!m_enabled) {
        if (Vorn::gVornAppBase)
            Vorn::gVornAppBase->SelectCursor(framework_cursor(type));
        return;
    }
    const auto entry = find(type);
    m_data = entry.get();
    m_type = entry ? type : -1;
}

std::shared_ptr<CursorManager::CursorData> CursorManager::find(int type) const
{
    const auto it = m_cursors.find(type_name(type));
    return known(type) && it != m_cursors.end() ? it->second : nullptr;
}

std::shared_ptr<CursorManager::CursorData> CursorManager::cursor_data() const { return find(m_type); }

const CursorManager::CursorData& CursorManager::current_cursor_data() const
{
    static const CursorData empty;
    return m_data ? *m_data : empty;
}

void CursorManager::show_os_cursor()
{
    platform::CursorDisplay::show(true);
    m_visible = true;
}

void CursorManager::hide_os_cursor()
{
    platform::CursorDisplay::show(false);
    m_visible = false;
}

void CursorManager::set_alpha(int alpha) { m_alpha = alpha; }

void CursorManager::set_position(const math::Point2<int>& position) { m_position = position; }

void CursorManager::draw(Vorn::Graphics& graphics) const
{
    if (!m_enabled || !m_visible)
        return;
    // A pointer beside the frame (on the bars of a wider screen, or outside
    // the window) is drawn on the frame's edge, where the player still sees it.
    math::Point2<int> at = m_position;
    if (const Vorn::Image* frame = graphics.mDestImage) {
        // The inner max keeps the upper bound from falling below 0 for an empty frame, which
        // std::clamp does not allow. In a frame 800 wide, x = 900 becomes 799.
        at.x = std::clamp(at.x, 0, std::max(frame->GetWidth() - 1, 0));
        at.y = std::clamp(at.y, 0, std::max(frame->GetHeight() - 1, 0));
    }
    const CursorData* cursor = m_data;
    // Widgets ask the framework for their cursor (the hand over buttons):
    // that one wins when the set has it.
    const int selected = Vorn::gVornAppBase ? Vorn::gVornAppBase->GetSelectedCursor() : 0;
    if (selected != 0) {
        if (const auto entry = find(type_of_framework_cursor(selected)))
            cursor = entry.get();
    }
    if (cursor && cursor->image) {
        Vorn::Graphics g(graphics);
        g.SetColorizeImages(true);
        g.SetColor(Vorn::Color(255, 255, 255, m_alpha));
        // Puts the hot spot on the pointer: a 32 by 32 image without an offset has it at (16, 16),
        // so at (100, 100) the image's corner goes to (84, 84).
        g.DrawImage(*cursor->image, at.x - cursor->hot_spot.x, at.y - cursor->hot_spot.y);
    }
    if (g_cursor_pos.value()) {
        Vorn::Graphics g(graphics);
        g.SetColor(Vorn::Color(0, 0, 0));
        g.DrawLine(at.x - 5, at.y, at.x + 5, at.y);
        g.DrawLine(at.x, at.y - 5, at.x, at.y + 5);
    }
}

} // namespace vantr::game

/*
 * Picks the transition object for a screen from a type name stored in the common skin. The first
 * function settles two things, the type name and the skin path it was looked up at, and hands both
 * to the second, which builds the effect. A caller that already knows the type can enter at the
 * second function directly.
 */
#include "gui/menus/PushScreenEffectFactory.h"

#include "gui/menus/BrushPushScreenEffect.h"
#include "gui/menus/WavePushScreenEffect.h"
#include "vantr/Expect.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

namespace {

const char kEffectType[] = "push_screen_effect_type";

} // namespace

std::unique_ptr<vantr::lumora::PushScreenEffect> create_push_screen_effect(vantr::lumora::BasicScreen* screen,
                                                                           const std::string& skin_path)
{
    // A copy, because the fallback below moves it: with a "type" of "confirm" it becomes
    // "menu/dialogs/confirm", and the brush path is then read there too, not at the screen's own
    // path.
    std::string path = skin_path;
    std::string type = vantr::lumora::common_skin()->string(path, kEffectType);
    if (type.empty() && vantr::lumora::skin()->value_exist(path, "type")) {
        const std::string dialog_type = vantr::lumora::skin()->string(path, "type");
        if (!dialog_type.empty()) {
            path = "menu/dialogs/" + dialog_type;
            type = vantr::lumora::common_skin()->string(path, kEffectType);
        }
    }
    return create_push_screen_effect_of_type(screen, type, path);
}

std::unique_ptr<vantr::lumora::PushScreenEffect> create_push_screen_effect_of_type(
    vantr::lumora::BasicScreen* screen, const std::string& effect_type, const std::string& skin_path)
{
    if (effect_type == "WavePushScreenEffect")
        return std::make_unique<WavePushScreenEffect>(screen);
    if (effect_type == "BrushPushScreenEffect") {
        // Dialogs share one stroke unless their node names a brush of their own.
        std::string brush_path = "menu/BrushPushScreenEffect";
        vantr::lumora::common_skin()->string_if_exists(skin_path, "BrushPushScreenEffect_skin_path", brush_path);
        return std::make_unique<BrushPushScreenEffect>(screen, brush_path);
    }
    // An empty type is the ordinary case of a screen with no transition and passes the check; only
    // an unrecognised name fails it.
    VANTR_EXPECT(effect_type.empty());
    return nullptr;
}

} // namespace vantr::game::gui

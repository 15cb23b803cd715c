#include "core/Foul.h"

#include "core/FoulCursorHideParams.h"
#include "vantr/Expect.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::core {

void Foul::load()
{
    lumora::Skin* skin = lumora::common_skin();
    if (!VANTR_EXPECT(skin))
        return;
    load(skin->string("menu/game/fouls", "type"));
}

void Foul::load(const std::string& type_text)
{
    type = foul_type_from_text(type_text);
    // A record of an earlier type would answer for a type that has none.
    m_params.reset();
    if (type == foul_cursor_hide)
        m_params = std::make_unique<FoulCursorHideParams>();
    if (m_params)
        m_params->load();
}

} // namespace vantr::game::core

/*
 * Builds the text renderer that shows a won score. Both public overloads turn their number into a
 * wide string and share one helper, which takes the wording from the main skin, and the colour and
 * font from the common skin. The helper dereferences both skins at once, so they must exist before
 * a score is made.
 */
#include "gui/render/PopUpScore.h"

#include "gui/render/TextRenderer.h"
#include "vantr/Expect.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Color.h"

#include <string>

namespace vantr::game::gui {

namespace {

constexpr char kTextKey[] = "menu/game/pop_up_score";
constexpr char kColorPath[] = "menu/game/text_colors/pop_up_score";

std::shared_ptr<TextRenderer> pop_up(GameDesktop& desktop, const std::wstring& score,
                                     const math::Point2<int>& position)
{
    lumora::Skin& skin = *lumora::skin();
    std::wstring text = L"+" + score + L"!";
    if (skin.has_text(kTextKey)) {
        text = skin.text(kTextKey);
        static const std::wstring placeholder = L"%score%";
        // The search resumes behind the inserted score, so inserted text is not scanned again and
        // the loop ends. With score 50, "%score% + %score%" becomes "50 + 50".
        for (auto at = text.find(placeholder); at != std::wstring::npos;
             at = text.find(placeholder, at + score.size()))
            text.replace(at, placeholder.size(), score);
    }
    lumora::Skin& common = *lumora::common_skin();
    if (!common.value_exist(kColorPath, "color"))
        expect_failed("common_skin().value_exist(\"menu/game/text_colors/pop_up_score\", \"color\")");
    const Vorn::Color color = common.color(kColorPath);
    return std::make_shared<TextRenderer>(desktop, std::vector<std::wstring>{text},
                                          math::Point2<float>{float(position.x), float(position.y)},
                                          common.font("pop_up_score"), color.mRed, color.mGreen, color.mBlue,
                                          color.mAlpha);
}

} // namespace

std::shared_ptr<TextRenderer> make_pop_up_score(GameDesktop& desktop, int score, const math::Point2<int>& position)
{
    return pop_up(desktop, std::to_wstring(score), position);
}

std::shared_ptr<TextRenderer> make_pop_up_score(GameDesktop& desktop, unsigned score,
                                                const math::Point2<int>& position)
{
    // The unsigned overload keeps values above the int range from turning negative in the text.
    return pop_up(desktop, std::to_wstring(score), position);
}

} // namespace vantr::game::gui

#pragma once

#include "lumora/gui/Tooltip.h"

namespace vantr::lumora {

class StaticText;

// A tooltip around a static text from the main skin, at most a third of the
// window wide. Its font, text colour and, for an empty text, its text come
// from the skin under the tooltip's path.
class TextTooltip : public Tooltip
{
public:
    // `text` may be a text key of the skin, or the text itself.
    TextTooltip(const std::string& path, const std::wstring& text);
    ~TextTooltip() override;

    // Takes part in left presses only, and handles none.
    ActivationResult activate(const events::Event& event) override;
    HandlingResult handle(const events::Event& event) override;

    const std::wstring& text() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace vantr::lumora

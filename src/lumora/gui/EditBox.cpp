/*
 * Connects a skinned edit widget to the framework's listener, which knows boxes only by number.
 * The registry gives each box its id and maps that id back to the object, so one listener can pass
 * questions to the virtual allow_ methods of the right box. Text changes are not reported as they
 * happen but found by comparing texts in Update.
 */
#include "lumora/gui/EditBox.h"

#include "framework/app/widgets/EditListener.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/WidgetRegistry.h"
#include "lumora/gui/WidgetSkin.h"

namespace vantr::lumora {

namespace impl {

// Asks the edit box that spoke whether it takes a key, a character or a
// text; Enter means nothing here.
class EBListener : public Vorn::EditListener
{
public:
    bool AcceptKey(int id, int key_code) override;
    bool AcceptChar(int id, char16_t character) override;
    bool AcceptText(int id, const std::wstring& text) override;
};

} // namespace impl

namespace {

using Registry = WidgetRegistry<EditBox, impl::EBListener>;

} // namespace

bool impl::EBListener::AcceptKey(int id, int key_code)
{
    EditBox* box = Registry::instance().find(id);
    // An id the registry does not know is answered with a refusal.
    return box && box->allow_key(key_code);
}

bool impl::EBListener::AcceptChar(int id, char16_t character)
{
    EditBox* box = Registry::instance().find(id);
    return box && box->allow_char(character);
}

bool impl::EBListener::AcceptText(int id, const std::wstring& text)
{
    EditBox* box = Registry::instance().find(id);
    return box && box->allow_text(text);
}

// The id is needed by the base constructor, so the box registers before its own members exist; the
// registry must only keep the pointer at that point.
EditBox::EditBox(Vorn::WidgetContainer& parent, const std::string& skin_path)
    : Vorn::EditWidget(Registry::instance().add(this), &Registry::instance().listener()), m_path(skin_path),
      m_parent(parent)
{
    // Comes after the member initialisers because apply_skin reads m_path and m_parent.
    Registry::instance().finish_construction(mId, [this] { apply_skin(); });
}

EditBox::~EditBox()
{
    // The parent is reached through a stored reference, so it must outlive the box.
    m_parent.RemoveChild(this);
    Registry::instance().remove(mId);
}

void EditBox::apply_skin()
{
    place_from_skin(*this, m_path);
    // Dropped first, so a skin without a font entry does not leave the previous font in place.
    mFont.reset();
    if (Vorn::Font* font = skin()->find_font(m_path + "/font"))
        SetEditFont(*font);
    m_background = skin()->find_image(m_path);
    backdrop_from_skin(*this, m_path, m_background != nullptr);
    color_from_skin(*this, COLOR_TEXT, m_path + "/text");
    color_from_skin(*this, COLOR_HILITE, m_path + "/hilite");
    color_from_skin(*this, COLOR_HILITE_TEXT, m_path + "/hilite_text");
    // Joins the parent last, when the rectangle, font and colours are already set.
    m_parent.AddChild(this);
}

void EditBox::set_callback(std::function<void()> on_change)
{
    m_on_change = std::move(on_change);
}

const std::wstring& EditBox::text() const
{
    return mText;
}

void EditBox::set_text(const std::wstring& text)
{
    SetEditText(text, true);
}

void EditBox::set_max_width(int pixels)
{
    mMaxPixels = pixels;
}

void EditBox::set_focus()
{
    // Focus belongs to the widget manager, so a box outside a managed tree ignores the request.
    if (mWidgetManager)
        mWidgetManager->SetFocus(this);
}

bool EditBox::allow_key(int)
{
    return true;
}

bool EditBox::allow_char(char16_t)
{
    return true;
}

bool EditBox::allow_text(const std::wstring&)
{
    return true;
}

void EditBox::Update()
{
    Vorn::EditWidget::Update();
    // Compares with the text of the last report, which starts empty. Going from "ab" to "abc" and
    // back between two updates therefore reports nothing, while several different edits give one
    // call.
    if (mText == m_last_text)
        return;
    // Copied first: the callback may change the text again.
    m_last_text = mText;
    if (m_on_change)
        m_on_change();
}

void EditBox::Draw(Vorn::Graphics& g)
{
    // Drawn before the base class so that the text lies over the image.
    if (m_background)
        g.DrawImage(*m_background, 0, 0);
    Vorn::EditWidget::Draw(g);
}

} // namespace vantr::lumora

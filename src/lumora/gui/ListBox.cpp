/*
 * Fills a framework list from skin data and adds trimming, a scroll bar on demand and callbacks.
 * The framework reports clicks and hover moves by list id to one shared listener, which finds the
 * box in the registry and calls its virtual handlers. The framework's lines hold the trimmed texts
 * while m_items holds the full ones, so both must gain and lose lines together to keep the same
 * indexes.
 */
#include "lumora/gui/ListBox.h"

#include "framework/app/widgets/ListListener.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/ScrollBar.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/WidgetRegistry.h"
#include "lumora/gui/WidgetSkin.h"

namespace vantr::lumora {

namespace impl {

// Passes a list's clicks and hover moves to the list box that spoke.
class LBListener : public Vorn::ListListener
{
public:
    void ListLineClicked(int id, int line, int click_count) override;
    void ListHighlightMoved(int id, int old_line, int new_line) override;
};

} // namespace impl

namespace {

using Registry = WidgetRegistry<ListBox, impl::LBListener>;

// Room kept free at the right of every line, where the scroll bar sits.
constexpr int kLineMargin = 30;

} // namespace

void impl::LBListener::ListLineClicked(int id, int line, int click_count)
{
    ListBox* box = Registry::instance().find(id);
    if (!box)
        return;
    // Counts above two do nothing, so a triple click does not activate again.
    if (click_count == 1)
        box->on_click(line);
    else if (click_count == 2)
        box->on_double_click(line);
}

void impl::LBListener::ListHighlightMoved(int id, int old_line, int new_line)
{
    if (ListBox* box = Registry::instance().find(id))
        box->on_hilite_changed(old_line, new_line);
}

// The font is looked up before the list registers, so a missing one leaves
// no id behind.
ListBox::ListBox(Vorn::WidgetContainer& parent, const std::string& skin_path)
    : ListBox(parent, skin_path, skin()->font(skin_path + "/font"))
{
}

// The id is made in the base initialiser, before the members below exist, so the registry gets a
// pointer to a box still under construction.
ListBox::ListBox(Vorn::WidgetContainer& parent, const std::string& skin_path, Vorn::Font* font)
    : Vorn::ListWidget(Registry::instance().add(this), font, &Registry::instance().listener()), m_path(skin_path),
      m_parent(parent)
{
    Registry::instance().finish_construction(mId, [this] { apply_skin(); });
}

ListBox::~ListBox()
{
    // Leaves the parent first, while the list is still whole, and gives up the id last.
    m_parent.RemoveChild(this);
    // A bar moved here from another list must not keep pointing at this one.
    if (auto* attached = dynamic_cast<ScrollBar*>(mScrollbar))
        attached->detach();
    // The bar is shared and may outlive this reset, which is why detaching came first.
    m_scroll_bar.reset();
    Registry::instance().remove(mId);
}

void ListBox::apply_skin()
{
    place_from_skin(*this, m_path);
    m_background = skin()->find_image(m_path + "/background");
    backdrop_from_skin(*this, m_path, m_background != nullptr);
    color_from_skin(*this, COLOR_TEXT, m_path + "/text");
    color_from_skin(*this, COLOR_HIGHLIGHT_TEXT, m_path + "/hilite");
    color_from_skin(*this, COLOR_SELECT, m_path + "/select");
    color_from_skin(*this, COLOR_SELECT_TEXT, m_path + "/select_text");
    // Joins the parent once place and colours are set.
    m_parent.AddChild(this);
}

int ListBox::add_line(const std::wstring& text)
{
    m_items.push_back(text);
    std::wstring display = text;
    if (mFont)
    {
        // At least the last character goes before "..." is added.
        int width = mFont->StringWidth(display);
        std::size_t shown = text.size();
        // With a width of 200 the limit is 170. Each pass drops one more character, so "abcdef" is
        // tried as "abcde...", then "abcd..."; if even "..." is too wide, shown reaches 0 and the
        // loop stops.
        while (width > mWidth - kLineMargin && shown > 0)
        {
            --shown;
            display = text.substr(0, shown) + L"...";
            width = mFont->StringWidth(display);
        }
    }
    const int index = AddLine(display, false);
    update_scroll_bar();
    return index;
}

void ListBox::clear()
{
    RemoveAllLines();
    m_items.clear();
    update_scroll_bar();
}

int ListBox::selected_index() const
{
    return mSelectedLine;
}

int ListBox::line_count() const
{
    return static_cast<int>(mLines.size());
}

void ListBox::set_activate_callback(std::function<void(int)> on_activate)
{
    m_on_activate = std::move(on_activate);
}

void ListBox::update_scroll_bar()
{
    // Checked after lines are added or cleared; a bar that already exists is kept, so adding more
    // lines does not attach a second one.
    if (PreferredHeight() > mHeight)
    {
        if (!m_scroll_bar)
        {
            m_scroll_bar = create_scroll_bar();
            m_scroll_bar->attach(*this);
        }
    }
    else
    {
        m_scroll_bar.reset();
    }
}

void ListBox::on_click(int line)
{
    MarkDirty();
    SetSelection(line);
}

void ListBox::on_double_click(int line)
{
    if (m_on_activate)
        m_on_activate(line);
}

void ListBox::on_hilite_changed(int, int)
{
    MarkDirty();
}

// First called from add_line, not from the constructor, so an override in a derived class is
// reached.
std::shared_ptr<ScrollBar> ListBox::create_scroll_bar()
{
    return std::make_shared<ScrollBar>(m_path + "/scrollbar");
}

void ListBox::Draw(Vorn::Graphics& g)
{
    if (m_background)
        g.DrawImage(*m_background, 0, 0);
    Vorn::ListWidget::Draw(g);
}

void ListBox::MouseLeave()
{
    Vorn::ListWidget::MouseLeave();
    MarkDirty(); // the hover colour goes
}

} // namespace vantr::lumora

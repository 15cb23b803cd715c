#pragma once

#include <map>

namespace vantr::lumora {

// The framework tells its listeners which widget spoke by a numeric id; a
// registry per widget class maps the ids to the widgets and keeps the one
// listener they all share. Ids start at 1 and are never reused, so a late
// call for a destroyed widget finds nothing. Made on first use, it lives
// until the program ends.
template <class Widget, class Listener>
class WidgetRegistry
{
public:
    static WidgetRegistry& instance()
    {
        static WidgetRegistry registry;
        return registry;
    }

    int add(Widget* widget)
    {
        m_widgets[++m_next_id] = widget;
        return m_next_id;
    }
    void remove(int id) { m_widgets.erase(id); }
    // Runs the rest of a registered widget's construction; a failure forgets
    // the id before it goes on, so no call reaches the half-made widget.
    template <class Step>
    void finish_construction(int id, Step step)
    {
        try
        {
            step();
        }
        catch (...)
        {
            remove(id);
            throw;
        }
    }
    // Null for an id no widget holds now.
    Widget* find(int id) const
    {
        const auto found = m_widgets.find(id);
        return found == m_widgets.end() ? nullptr : found->second;
    }
    Listener& listener() noexcept { return m_listener; }

private:
    WidgetRegistry() = default;

    int m_next_id = 0;
    std::map<int, Widget*> m_widgets;
    Listener m_listener;
};

} // namespace vantr::lumora

#pragma once

namespace Vorn {

// Told by a list widget about clicks on lines, its leaving the widget
// manager and moves of the highlighted line.
class ListListener
{
public:
    virtual void ListLineClicked(int /*id*/, int /*lineIndex*/, int /*clickCount*/) {}
    virtual void ListDetached(int /*id*/) {}
    virtual void ListHighlightMoved(int /*id*/, int /*oldIndex*/, int /*newIndex*/) {}

protected:
    ~ListListener() = default;
};

} // namespace Vorn

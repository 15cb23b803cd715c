#pragma once

#include "framework/app/widgets/FlagChange.h"
#include "framework/app/widgets/FlagsRecord.h"
#include "framework/app/widgets/IntRect.h"
#include "framework/graphics/Point.h"

#include <list>

namespace Vorn {

class Graphics;
class Widget;
class WidgetManager;

// A node of the widget tree: the widget manager at the root and every widget
// below it. Keeps its children ordered by ascending z-order (the last child
// is drawn last and hit first), runs the update, fractional update and draw
// passes over its subtree, and passes dirty marking up to the root, which
// decides what else must be redrawn. Children are not owned.
class WidgetContainer
{
public:
    using WidgetList = std::list<Widget*>;

    WidgetList mWidgets;
    WidgetManager* mWidgetManager = nullptr; // the manager points at itself
    WidgetContainer* mParent = nullptr;
    // Set when the child the update walk stands on was moved or removed.
    bool mUpdateIteratorModified = false;
    WidgetList::iterator mUpdateIterator; // the child the update walk stands on
    int mLastWidgetUpdateCount = 0;       // the manager's update count at the last Update
    int mUpdateCount = 0;
    bool mDirty = false;
    int mX = 0; // relative to the parent
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mHasAlpha = false; // partly transparent: what lies beneath is redrawn with it
    bool mClip = true;      // clip drawing to the container when WidgetFlags::Clip applies
    FlagChange mWidgetFlagsMod; // applied to the flags of this container and its subtree
    int mPriority = 0;          // deferred overlays of lower priority are drawn before it
    int mZOrder = 0;

    WidgetContainer();
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;
    // Neither removes nor deletes the children; they only forget this parent.
    virtual ~WidgetContainer();

    virtual IntRect GetRect();
    virtual bool Intersects(WidgetContainer* other);
    // Nothing when the widget is already a child. A widget that is the child
    // of another container leaves that one first.
    virtual void AddChild(Widget* widget);
    // Nothing when the widget is not a child; the widget is not deleted.
    virtual void RemoveChild(Widget* widget);
    virtual bool HasChild(Widget* widget);
    virtual void ForgetWidget(Widget* widget);
    virtual void RemoveAllChildren(bool deleteWidgets = false, bool recursive = false);
    virtual void SetFocus(Widget* widget);
    // True when a is met before b in a depth-first walk of this subtree in
    // list order (a is drawn beneath b); false when neither is met.
    virtual bool LiesBelow(Widget* a, Widget* b);
    virtual void MarkTreeDirty();
    // The four reorderings do nothing for a widget that is not a child and
    // mark nothing dirty. A reference that is not a child stands for the end.
    virtual void BringToFront(Widget* widget);
    virtual void SendToBack(Widget* widget);
    virtual void PlaceBehind(Widget* widget, Widget* reference);
    virtual void PlaceInFront(Widget* widget, Widget* reference);
    virtual Point GetAbsolutePosition();
    virtual void MarkChildDirty(Widget* child);
    virtual void MarkDirty();
    virtual void MarkChildDirtyDeep(Widget* child);
    virtual void MarkDirtyDeep();
    virtual void AttachedToManager(WidgetManager* manager);
    virtual void DetachedFromManager(WidgetManager* manager);
    virtual void Update();
    virtual void UpdateTree(FlagsRecord& record);
    virtual void UpdateFraction(float fraction);
    virtual void UpdateTreeFraction(FlagsRecord& record, float fraction);
    virtual void Draw(Graphics& g);
    // `g` is translated so that (0, 0) is this container's top-left corner.
    virtual void DrawTree(FlagsRecord& record, Graphics& g);
    virtual void SystemColorsChangedTree();
    virtual void SystemColorsChanged();

protected:
    // Inserts so that the list stays sorted by ascending z-order, as close
    // to `wanted` as the order allows.
    void InsertByZOrder(WidgetList::iterator wanted, Widget* widget);

private:
    WidgetList::iterator Find(Widget* widget);
    // Takes the child at `position` out of the list, stepping the update
    // walk past it when it stands there.
    void Unlink(WidgetList::iterator position);
    // Unlinks a child for reordering; false when the widget is not a child.
    bool TakeOutForReorder(Widget* widget);
    void FinishReorder(Widget* widget, WidgetList::iterator wanted);
    // The depth-first search behind LiesBelow: `decided` is set once a or b is met.
    bool SearchBelow(Widget* a, Widget* b, bool& decided);
};

} // namespace Vorn

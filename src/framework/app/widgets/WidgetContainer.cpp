/*
 * Keeps a tree of widgets in drawing order and runs dirty marking, updates and drawing over it.
 * Dirty marks climb from a widget through its parents to the root, and only the root compares
 * rectangles to find which of its other children must be redrawn too. Update and draw passes go
 * down the tree with one shared flags record, which each container modifies for its subtree and
 * then restores. The update walks keep their position in a member, so that children can be removed
 * or reordered while a walk is under way; the draw walk has no such protection.
 */
#include "framework/app/widgets/WidgetContainer.h"

#include "framework/app/widgets/Widget.h"
#include "framework/app/widgets/WidgetFlags.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <vector>

namespace Vorn {

// An empty list's begin is its end, which stays valid as children come and go. Unlink can
// therefore compare against it before any walk has run.
WidgetContainer::WidgetContainer() : mUpdateIterator(mWidgets.begin()) {}

WidgetContainer::~WidgetContainer()
{
    // A child destroyed later would otherwise call RemoveChild on this destroyed parent.
    for (Widget* child : mWidgets)
        child->mParent = nullptr;
}

IntRect WidgetContainer::GetRect()
{
    return IntRect(mX, mY, mWidth, mHeight);
}

bool WidgetContainer::Intersects(WidgetContainer* other)
{
    return GetRect().Intersects(other->GetRect());
}

WidgetContainer::WidgetList::iterator WidgetContainer::Find(Widget* widget)
{
    return std::find(mWidgets.begin(), mWidgets.end(), widget);
}

bool WidgetContainer::HasChild(Widget* widget)
{
    return Find(widget) != mWidgets.end();
}

void WidgetContainer::InsertByZOrder(WidgetList::iterator wanted, Widget* widget)
{
    // The search first goes forward past lower children, then back past higher ones. Inserting z 3
    // into 0, 0, 5, 5 lands between the 0s and the 5s from either end. Among children of equal
    // z-order, starting at the end puts the widget after them and starting at the beginning puts
    // it before them.
    const int z = widget->mZOrder;
    auto it = wanted;
    while (it != mWidgets.end() && (*it)->mZOrder < z)
        ++it;
    if (it != mWidgets.end() && (it == mWidgets.begin() || (*it)->mZOrder == z)) {
        mWidgets.insert(it, widget);
        return;
    }
    // At the end, or before a child of higher z-order: step back over every
    // child above z.
    while (it != mWidgets.begin() && (*std::prev(it))->mZOrder > z)
        --it;
    mWidgets.insert(it, widget);
}

void WidgetContainer::AddChild(Widget* widget)
{
    if (HasChild(widget))
        return;
    // A widget in two lists would be reached through a parent it no longer has.
    if (widget->mParent != nullptr)
        widget->mParent->RemoveChild(widget);
    InsertByZOrder(mWidgets.end(), widget);
    // Both links are set before the callback and the marking below, which climb through mParent.
    widget->mWidgetManager = mWidgetManager;
    widget->mParent = this;
    if (mWidgetManager != nullptr) {
        widget->AttachedToManager(mWidgetManager);
        widget->MarkDirtyDeep();
        mWidgetManager->RefreshMouseOver();
    }
    MarkDirty();
}

void WidgetContainer::Unlink(WidgetList::iterator position)
{
    // Erasing invalidates only the erased position, so the walk steps off it first. If B removes
    // itself while A, B, C are updated, the walk already stands on C, and the flag keeps it from
    // advancing again and skipping C.
    if (position == mUpdateIterator) {
        ++mUpdateIterator;
        mUpdateIteratorModified = true;
    }
    mWidgets.erase(position);
}

void WidgetContainer::RemoveChild(Widget* widget)
{
    if (!HasChild(widget))
        return;
    // Done while the widget is still linked and listed: the root needs its place among the
    // children to find what lies beneath and above it.
    widget->LeaveManager();
    widget->mParent = nullptr;
    // Found again: the widget's leaving may have reordered the list.
    const auto position = Find(widget);
    if (position != mWidgets.end())
        Unlink(position);
}

void WidgetContainer::ForgetWidget(Widget*) {}

void WidgetContainer::RemoveAllChildren(bool deleteWidgets, bool recursive)
{
    // Starts again from the front each time, so changes to the list by callbacks do no harm. The
    // loop ends only if RemoveChild really takes the child out.
    while (!mWidgets.empty()) {
        Widget* child = mWidgets.front();
        RemoveChild(child);
        // Has to come before the delete. With deleteWidgets but not recursive, grandchildren are
        // not deleted; they only lose their parent.
        if (recursive)
            child->RemoveAllChildren(deleteWidgets, recursive);
        if (deleteWidgets)
            delete child;
    }
}

void WidgetContainer::SetFocus(Widget*) {}

bool WidgetContainer::SearchBelow(Widget* a, Widget* b, bool& decided)
{
    for (Widget* child : mWidgets) {
        // A container is compared before its descendants, so it counts as below them. If a and b
        // are the same widget, meeting it gives true.
        if (child == a || child == b) {
            decided = true;
            return child == a;
        }
        const bool result = static_cast<WidgetContainer*>(child)->SearchBelow(a, b, decided);
        if (decided)
            return result;
    }
    return false;
}

bool WidgetContainer::LiesBelow(Widget* a, Widget* b)
{
    bool decided = false;
    return SearchBelow(a, b, decided);
}

void WidgetContainer::MarkTreeDirty()
{
    MarkDirty();
    for (Widget* child : mWidgets) {
        // Set directly, so that the child's own MarkDirty finds it already marked and returns
        // without a search for overlaps.
        child->mDirty = true;
        child->MarkTreeDirty();
    }
}

bool WidgetContainer::TakeOutForReorder(Widget* widget)
{
    const auto position = Find(widget);
    if (position == mWidgets.end())
        return false;
    Unlink(position);
    return true;
}

void WidgetContainer::FinishReorder(Widget* widget, WidgetList::iterator wanted)
{
    InsertByZOrder(wanted, widget);
    widget->ZOrderChanged();
}

void WidgetContainer::BringToFront(Widget* widget)
{
    // The z-order still limits the move: a widget of z 5 goes to the front of the other 5s but
    // stays beneath a 7.
    if (TakeOutForReorder(widget))
        FinishReorder(widget, mWidgets.end());
}

void WidgetContainer::SendToBack(Widget* widget)
{
    if (TakeOutForReorder(widget))
        FinishReorder(widget, mWidgets.begin());
}

void WidgetContainer::PlaceBehind(Widget* widget, Widget* reference)
{
    if (TakeOutForReorder(widget))
        FinishReorder(widget, Find(reference));
}

void WidgetContainer::PlaceInFront(Widget* widget, Widget* reference)
{
    if (!TakeOutForReorder(widget))
        return;
    auto wanted = Find(reference);
    if (wanted != mWidgets.end())
        ++wanted;
    FinishReorder(widget, wanted);
}

Point WidgetContainer::GetAbsolutePosition()
{
    if (mParent == nullptr)
        return Point(mX, mY);
    const Point parent = mParent->GetAbsolutePosition();
    return Point(parent.mX + mX, parent.mY + mY);
}

void WidgetContainer::MarkChildDirty(Widget* child)
{
    // Stops repeated work and also ends the recursion between overlapping widgets, which mark each
    // other through this method.
    if (child->mDirty)
        return;
    MarkDirty();
    child->mDirty = true;
    // Only the root goes on. There the child is the top-level widget that holds the one first
    // marked.
    if (mParent != nullptr)
        return;
    if (child->mHasAlpha) {
        MarkChildDirtyDeep(child);
        return;
    }
    // Widgets drawn over the child that overlap it are redrawn with it.
    auto it = Find(child);
    if (it == mWidgets.end())
        return;
    const IntRect area = child->GetRect();
    for (++it; it != mWidgets.end(); ++it) {
        Widget* above = *it;
        if (above->mVisible && above->GetRect().Intersects(area))
            MarkChildDirty(above);
    }
}

void WidgetContainer::MarkDirty()
{
    if (mParent == nullptr)
        mDirty = true;
    else
        mParent->MarkChildDirty(static_cast<Widget*>(this));
}

void WidgetContainer::MarkChildDirtyDeep(Widget* child)
{
    MarkDirtyDeep();
    child->mDirty = true;
    if (mParent != nullptr)
        return;
    const auto position = Find(child);
    if (position == mWidgets.end())
        return;
    const IntRect area = child->GetRect();
    // The part of the child on screen: an opaque widget beneath that covers
    // all of it hides everything further down.
    const int left = std::max(area.mX, 0);
    // In a root of 800 by 600, a child at (-20, 10) sized 100 by 50 gives left 0, top 10, right
    // 80, bottom 60. The corners tested are (0, 10) and (79, 59), because Contains excludes the
    // far edges. Two opposite corners are enough for a rectangle.
    const int top = std::max(area.mY, 0);
    const int right = std::min(area.mX + area.mWidth, mWidth);
    const int bottom = std::min(area.mY + area.mHeight, mHeight);
    // Goes down from the child towards the back and skips hidden widgets, which cover nothing.
    for (auto it = position; it != mWidgets.begin();) {
        Widget* below = *--it;
        if (!below->mVisible)
            continue;
        if (!below->mHasAlpha && !below->mHasTransparencies && below->Contains(left, top) &&
            below->Contains(right - 1, bottom - 1)) {
            below->MarkDirty();
            break;
        }
        if (below->GetRect().Intersects(area))
            MarkChildDirty(below);
    }
    // Starts at the child itself, which is already dirty, so MarkChildDirty returns at once for
    // it.
    for (auto it = position; it != mWidgets.end(); ++it) {
        Widget* above = *it;
        if (above->mVisible && above->GetRect().Intersects(area))
            MarkChildDirty(above);
    }
}

void WidgetContainer::MarkDirtyDeep()
{
    if (mParent == nullptr)
        mDirty = true;
    else
        mParent->MarkChildDirtyDeep(static_cast<Widget*>(this));
}

void WidgetContainer::AttachedToManager(WidgetManager* manager)
{
    // A copy: the children's callbacks may change the list.
    const std::vector<Widget*> children(mWidgets.begin(), mWidgets.end());
    for (Widget* child : children) {
        // Set before the call, so that the child's override can already use its manager.
        child->mWidgetManager = manager;
        child->AttachedToManager(manager);
        MarkDirty();
    }
}

void WidgetContainer::DetachedFromManager(WidgetManager* manager)
{
    // A copy: forgetting a child calls its mouse and focus callbacks.
    const std::vector<Widget*> children(mWidgets.begin(), mWidgets.end());
    for (Widget* child : children) {
        // The child keeps its manager pointer until it has been forgotten and its own subtree
        // detached.
        manager->ForgetWidget(child);
        child->DetachedFromManager(manager);
        child->mWidgetManager = nullptr;
    }
    if (manager->mPopupCommandWidget == this)
        manager->mPopupCommandWidget = nullptr;
}

void WidgetContainer::Update()
{
    // On the manager this is the count that UpdateTree compares against to update each widget
    // once.
    ++mUpdateCount;
}

void WidgetContainer::UpdateTree(FlagsRecord& record)
{
    // The record is shared with the siblings visited later, so both flag sets are put back on
    // every way out. mIsOver is not put back: once the base modal widget is reached, it stays set
    // for that widget, its subtree and everything after it in the walk.
    const int overModal = record.mOverModalFlags;
    const int underModal = record.mUnderModalFlags;
    record.mOverModalFlags = mWidgetFlagsMod.Apply(overModal);
    record.mUnderModalFlags = mWidgetFlagsMod.Apply(underModal);
    const int flags = record.GetFlags();

    if (flags & WidgetFlags::AlwaysDirty)
        MarkDirty();
    if (mWidgetManager == nullptr) {
        record.mOverModalFlags = overModal;
        record.mUnderModalFlags = underModal;
        return;
    }
    // A child brought to the front during its own update is met again later in the same walk. The
    // stored count prevents a second Update while the manager's count is unchanged.
    if ((flags & WidgetFlags::Update) && mLastWidgetUpdateCount != mWidgetManager->mUpdateCount) {
        mLastWidgetUpdateCount = mWidgetManager->mUpdateCount;
        Update();
    }

    mUpdateIterator = mWidgets.begin();
    while (mUpdateIterator != mWidgets.end()) {
        mUpdateIteratorModified = false;
        Widget* child = *mUpdateIterator;
        if (child == mWidgetManager->mBaseModalWidget)
            record.mIsOver = true;
        child->UpdateTree(record);
        if (!mUpdateIteratorModified)
            ++mUpdateIterator;
    }
    // If this walk ran inside another walk of the same container, the outer one finds the iterator
    // at the end and must not advance it.
    mUpdateIteratorModified = true;
    record.mOverModalFlags = overModal;
    record.mUnderModalFlags = underModal;
}

void WidgetContainer::UpdateFraction(float) {}

void WidgetContainer::UpdateTreeFraction(FlagsRecord& record, float fraction)
{
    const int overModal = record.mOverModalFlags;
    const int underModal = record.mUnderModalFlags;
    record.mOverModalFlags = mWidgetFlagsMod.Apply(overModal);
    record.mUnderModalFlags = mWidgetFlagsMod.Apply(underModal);

    // There is no count check as in UpdateTree, and the walk also runs without a manager.
    if (record.GetFlags() & WidgetFlags::Update)
        UpdateFraction(fraction);

    mUpdateIterator = mWidgets.begin();
    while (mUpdateIterator != mWidgets.end()) {
        mUpdateIteratorModified = false;
        Widget* child = *mUpdateIterator;
        if (mWidgetManager != nullptr && child == mWidgetManager->mBaseModalWidget)
            record.mIsOver = true;
        child->UpdateTreeFraction(record, fraction);
        if (!mUpdateIteratorModified)
            ++mUpdateIterator;
    }
    mUpdateIteratorModified = true;
    record.mOverModalFlags = overModal;
    record.mUnderModalFlags = underModal;
}

void WidgetContainer::Draw(Graphics&) {}

void WidgetContainer::DrawTree(FlagsRecord& record, Graphics& g)
{
    if (mWidgetManager != nullptr && mWidgetManager->mMinDeferredOverlayPriority < mPriority)
        mWidgetManager->FlushOverlays(mPriority);

    const int overModal = record.mOverModalFlags;
    const int underModal = record.mUnderModalFlags;
    record.mOverModalFlags = mWidgetFlagsMod.Apply(overModal);
    record.mUnderModalFlags = mWidgetFlagsMod.Apply(underModal);
    const int flags = record.GetFlags();

    // Narrows g itself, so the clip also holds for the children, whose contexts are copied from
    // it.
    if (mClip && (flags & WidgetFlags::Clip))
        g.IntersectClipRect(0, 0, mWidth, mHeight);

    if (mWidgets.empty()) {
        if (flags & WidgetFlags::Draw)
            Draw(g);
    } else {
        if (flags & WidgetFlags::Draw) {
            // Keeps changes Draw makes to the state from reaching the children. Without children
            // nothing is drawn from g afterwards in this method, so the branch above does without
            // it.
            g.PushState();
            Draw(g);
            g.PopState();
        }
        // Iterates the list directly, so a child must not be removed or reordered while it is
        // being drawn.
        for (Widget* child : mWidgets) {
            if (!child->mVisible)
                continue;
            if (mWidgetManager != nullptr && child == mWidgetManager->mBaseModalWidget)
                record.mIsOver = true;
            // A fresh copy for each child, so its translation and clip do not carry over to the
            // next.
            Graphics childG(g);
            childG.Translate(child->mX, child->mY);
            child->DrawTree(record, childG);
            // The parent clears the flag once the child's subtree is drawn. Hidden children are
            // skipped and keep theirs, and the root's own flag is not cleared here.
            child->mDirty = false;
        }
    }
    record.mOverModalFlags = overModal;
    record.mUnderModalFlags = underModal;
}

void WidgetContainer::SystemColorsChangedTree()
{
    // The container is told before its children, hidden ones included.
    SystemColorsChanged();
    for (Widget* child : mWidgets)
        child->SystemColorsChangedTree();
}

void WidgetContainer::SystemColorsChanged() {}

} // namespace Vorn

#pragma once

#include "engine/base/Create.h"
#include "engine/base/RefVector.h"
#include "engine/ui/ClippingPanel.h"

#include <functional>

namespace engine::ui {

// Pages side by side, one showing at a time, turned by swiping. Pages are
// children (found by name as usual) filed in page order; page i stands one
// page view's width to the right of page i - 1. A horizontal swipe that
// travels at least the swipe threshold turns one page; a shorter one springs
// back. A disabled page view cannot be swiped and lets touches through.
// The view clips its pages and takes touches from the start.
class PageView : public ClippingPanel {
public:
    enum class EventType { TurningPage };
    using PageCallback = std::function<void(Ref* sender, EventType type)>;

    static PageView* create();
    bool init() override;

    // Appends a page (also a child).
    void addPage(Node* page);
    // Removes the page and the child.
    void removePage(Node* page);
    // A page removed as a child also stops being a page.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllPages();
    std::size_t getPageCount() const { return pages_.size(); }
    // None when out of range.
    Node* getPage(std::size_t index) const;
    const RefVector<Node*>& getPages() const { return pages_; }

    // The page showing, or being scrolled to; -1 without pages.
    int getCurrentPageIndex() const { return current_; }
    // Shows the page at once, without scrolling and without telling the
    // listener. Out-of-range indexes are clamped.
    void setCurrentPageIndex(int index);
    // Scrolls to the page over the scroll duration; the listener hears the
    // turn at once if the page changes. Out-of-range indexes are clamped.
    void scrollToPage(int index);
    bool isScrolling() const { return scrollTime_ < scrollDuration_; }

    // In points; a swipe must travel this far to turn the page. 0 (the
    // default) means half the page view's width.
    void setSwipeThreshold(float points) { swipeThreshold_ = points; }
    float getSwipeThreshold() const { return swipeThreshold_; }
    // Seconds a turn takes; 0.3 by default.
    void setScrollDuration(float seconds) { scrollDuration_ = seconds; }
    float getScrollDuration() const { return scrollDuration_; }

    // Overwrites the previous listener; it hears every turn by swipe or by
    // scrollToPage, once the current page index has changed.
    void addEventListener(PageCallback callback) { pageCallback_ = std::move(callback); }

    // Horizontal distance of page 0's left edge from the view's left edge.
    float getScrollOffset() const { return offset_; }

    // Advances a scroll; runs only while one is under way.
    void update(float dt) override;
    Node* clone() const override;
    void addClonedChild(const Widget& source, const Node& originalChild, Node* copy) override;

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    PageView() = default;
    void onSizeChanged() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

private:
    float pageOffset(int index) const;
    float effectiveThreshold() const;
    void setOffset(float offset);
    void layoutPages();
    void stopScrolling();
    void settle(float swipe);

    RefVector<Node*> pages_;
    PageCallback pageCallback_;
    int current_ = -1;
    float offset_ = 0.0f;
    float swipeThreshold_ = 0.0f;
    float scrollDuration_ = 0.3f;
    float scrollTime_ = 0.3f; // == duration: not scrolling
    float scrollFrom_ = 0.0f;
    float scrollTo_ = 0.0f;
    float dragStartX_ = 0.0f; // local x where the swipe began
    float dragStartOffset_ = 0.0f;
    bool dragging_ = false;
};

} // namespace engine::ui

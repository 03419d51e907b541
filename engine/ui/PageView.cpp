/*
 * Lays pages out in a row and slides the row by one shared value, offset_, which is 0 for page 0
 * and falls by a view width per page. Dragging writes the offset directly, while a scroll moves it
 * in update from scrollFrom_ to scrollTo_. A touch stops a running scroll and starts a drag; its
 * end or cancellation hands over to scrollToPage. current_ already names the target while a scroll
 * runs.
 */
#include "engine/ui/PageView.h"

#include "engine/base/Create.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Frame times summed in floats miss an exact end by a hair; this much is "there".
constexpr float kEndTolerance = 1e-4f;

// Starts fast and slows towards the end: t = 0.5 already gives 0.75, while 0 and 1 map to
// themselves.
float easeOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

} // namespace

PageView* PageView::create() { return createInitialized<PageView>(); }

bool PageView::init() {
    if (!ClippingPanel::init()) return false;
    setTouchEnabled(true);
    return true;
}

void PageView::addPage(Node* page) {
    if (!page || pages_.contains(page)) return;
    // A node under another parent is refused; one that is already a child of this view is filed as
    // a page without being added again.
    if (page->getParent() && page->getParent() != this) return;
    pages_.pushBack(page);
    if (!page->getParent()) addChild(page);
    if (current_ < 0) current_ = 0;
    layoutPages();
}

void PageView::removePage(Node* page) {
    if (page && pages_.contains(page)) removeChild(page, true);
}

void PageView::removeChild(Node* child, bool cleanup) {
    // The page list is updated before the base class drops the child, so the layout afterwards no
    // longer touches it.
    if (child && pages_.contains(child)) {
        pages_.eraseObject(child);
        // Removing the last of three pages while it is current moves the index from 2 to 1;
        // removing the sole page gives -1.
        current_ = std::min(current_, static_cast<int>(pages_.size()) - 1);
        if (!isScrolling()) offset_ = pageOffset(std::max(current_, 0));
    }
    ClippingPanel::removeChild(child, cleanup);
    layoutPages();
}

void PageView::removeAllPages() {
    // Iterates over a copy because removeChild erases from pages_ during the loop.
    RefVector<Node*> pages(pages_);
    for (Node* page : pages) removeChild(page, true);
}

Node* PageView::getPage(std::size_t index) const { return index < pages_.size() ? pages_.at(index) : nullptr; }

void PageView::setCurrentPageIndex(int index) {
    if (pages_.empty()) return;
    current_ = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
    stopScrolling();
    setOffset(pageOffset(current_));
}

void PageView::scrollToPage(int index) {
    if (pages_.empty()) return;
    const int target = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
    const bool turned = target != current_;
    // Updated before the callback runs, so a listener asking for the current index gets the new
    // page.
    current_ = target;
    scrollFrom_ = offset_;
    scrollTo_ = pageOffset(target);
    if (scrollDuration_ <= 0.0f) {
        stopScrolling();
        setOffset(scrollTo_);
    } else {
        scrollTime_ = 0.0f;
        scheduleUpdate();
    }
    if (turned && pageCallback_) {
        // The listener may remove the page view.
        RefPtr<PageView> keep(this);
        // Calling a copy keeps the running function alive if the listener installs another one.
        PageCallback callback = pageCallback_;
        callback(this, EventType::TurningPage);
    }
}

float PageView::pageOffset(int index) const { return -static_cast<float>(index) * getContentSize().width; }

float PageView::effectiveThreshold() const {
    return swipeThreshold_ > 0.0f ? swipeThreshold_ : getContentSize().width / 2;
}

void PageView::setOffset(float offset) {
    offset_ = offset;
    layoutPages();
}

void PageView::layoutPages() {
    const float width = getContentSize().width;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Node* page = pages_.at(i);
        // A position places the anchor point, so the scaled anchor distance is added to put the
        // page's left and bottom edges where they belong. In a 300 wide view at offset -300, page
        // 1 has its left edge at 0.
        const Vec2 anchor = page->getAnchorPointInPoints();
        const float left = static_cast<float>(i) * width + offset_;
        page->setPosition(left + anchor.x * page->getScaleX(), anchor.y * page->getScaleY());
    }
}

void PageView::stopScrolling() {
    // Moving the clock to the end is what makes isScrolling false; the offset stays where it was.
    scrollTime_ = scrollDuration_;
    unscheduleUpdate();
}

void PageView::update(float dt) {
    scrollTime_ += dt;
    const bool done = scrollTime_ >= scrollDuration_ - kEndTolerance;
    // A duration of zero counts as done, so it never reaches the division.
    const float t = done ? 1.0f : scrollTime_ / scrollDuration_;
    setOffset(scrollFrom_ + (scrollTo_ - scrollFrom_) * easeOut(t));
    if (done) stopScrolling();
}

void PageView::onSizeChanged() {
    ClippingPanel::onSizeChanged();
    // Offsets are multiples of the width, so a resize at rest must recompute this one to keep the
    // current page in view.
    if (!isScrolling() && !dragging_) offset_ = pageOffset(std::max(current_, 0));
    layoutPages();
}

bool PageView::onTouchBegan(const Touch& touch) {
    if (!ClippingPanel::onTouchBegan(touch)) return false;
    stopScrolling();
    dragging_ = true;
    dragStartX_ = convertToNodeSpace(touch.getLocation()).x;
    // Movement is measured from the offset at touch down, so a page caught in mid-scroll does not
    // jump.
    dragStartOffset_ = offset_;
    return true;
}

void PageView::onTouchMoved(const Touch& touch) {
    ClippingPanel::onTouchMoved(touch);
    if (!dragging_) return;
    setOffset(dragStartOffset_ + convertToNodeSpace(touch.getLocation()).x - dragStartX_);
}

void PageView::onTouchEnded(const Touch& touch) {
    ClippingPanel::onTouchEnded(touch);
    if (!dragging_) return;
    dragging_ = false;
    settle(convertToNodeSpace(touch.getLocation()).x - dragStartX_);
}

void PageView::onTouchCancelled(const Touch& touch) {
    ClippingPanel::onTouchCancelled(touch);
    if (!dragging_) return;
    dragging_ = false;
    // Scrolling to the page that is already current springs back without calling the listener.
    scrollToPage(current_);
}

// A leftward swipe is negative and leads to the next page. In a 300 wide view with the default
// threshold of 150, -160 turns forward and -140 springs back. Steps past either end are clamped by
// scrollToPage.
void PageView::settle(float swipe) {
    const float threshold = effectiveThreshold();
    int target = current_;
    if (swipe <= -threshold) {
        target = current_ + 1;
    } else if (swipe >= threshold) {
        target = current_ - 1;
    }
    scrollToPage(target);
}

Node* PageView::clone() const {
    PageView* copy = create();
    if (!copy) return nullptr;
    copyPanelSettingsTo(*copy);
    copy->pageCallback_ = pageCallback_;
    copy->swipeThreshold_ = swipeThreshold_;
    copy->scrollDuration_ = scrollDuration_;
    // Matches the copied duration, as a longer one than the default would otherwise make the idle
    // copy report that it is scrolling.
    copy->scrollTime_ = scrollDuration_;
    return copy;
}

// Runs on the copy, with source as the original view, whose page list decides whether the child
// becomes a page or a plain child.
void PageView::addClonedChild(const Widget& source, const Node& originalChild, Node* copy) {
    const auto* view = dynamic_cast<const PageView*>(&source);
    if (!view || !view->pages_.contains(const_cast<Node*>(&originalChild))) {
        ClippingPanel::addClonedChild(source, originalChild, copy);
        return;
    }
    // Set beforehand because addPage takes no z-order.
    copy->setLocalZOrder(originalChild.getLocalZOrder());
    addPage(copy);
    // Once the copy has as many pages, it shows the same one.
    setCurrentPageIndex(std::min(view->current_, static_cast<int>(pages_.size()) - 1));
}

} // namespace engine::ui

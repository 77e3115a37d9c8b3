/*
 * Moves a horizontal scroll view and snaps it to whole pages. The pagination reads the pixel
 * position from the controller every frame to find the centred page, and hands back a normalised
 * target when a drag ends or a page is asked for. The controller then glides there in its own
 * Update. Both classes receive the drag events and keep their own dragging flag: one holds the
 * glide back, the other gathers the swipe velocity. A glide target and an eased scroll exclude
 * each other through `_movingToTarget`.
 */
#include "game/menus/PagedScroll.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {
constexpr const char* kEasedScrollName = "EasedScroll";
}

// ---- ScrollController --------------------------------------------------------------------------

void ScrollController::Describe(engine::TypeInfo<ScrollController>& t) {
    t.Field("_scrollRect", &ScrollController::_scrollRect).Field("_movingSmoothParam", &ScrollController::_movingSmoothParam);
}
DICHROMA_COMPONENT(ScrollController)

float ScrollController::Width() const {
    const engine::ScrollRect* scroll = _scrollRect.Get();
    engine::Rect view;
    if (scroll && scroll->ViewRect(view)) return view.width;
    return 0.0f;
}

// Gives 0 when the view or content rectangle can't be had, so callers treat that case like content
// that doesn't scroll.
float ScrollController::ScrollRange() const {
    const engine::ScrollRect* scroll = _scrollRect.Get();
    engine::Rect view, content;
    if (!scroll || !scroll->ViewRect(view) || !scroll->ContentRect(content)) return 0.0f;
    return content.width - view.width;
}

engine::Vector2 ScrollController::NormalizedPosition() const {
    const engine::ScrollRect* scroll = _scrollRect.Get();
    return scroll ? scroll->normalizedPosition() : engine::Vector2{0, 0};
}

// A negative range (content narrower than the view) counts as 0, which keeps the position at 0 and
// so on page 0.
float ScrollController::PosX() const { return std::max(ScrollRange(), 0.0f) * NormalizedPosition().x; }

void ScrollController::SetNormalizedTargetPosX(float x) {
    _normalizedTargetPosX = x;
    // Besides starting the glide, this flag makes a running EasedScroll stop at its next step.
    _movingToTarget = true;
}

void ScrollController::SetNormalizedPosition(float x, float y) {
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetNormalizedPosition({x, y});
}

// Inverse of PosX. With five 380-wide pages in a 380-wide view the range is 1900 - 380 = 1520, so
// page 2 gives 760 / 1520 = 0.5. The range check also prevents a division by zero.
float ScrollController::NormalizedHorizontalPosForPage(int pageNum, float pageWidth) const {
    const float range = ScrollRange();
    if (range <= 0.0f) return 0.0f;
    return static_cast<float>(pageNum) * pageWidth / range;
}

void ScrollController::Update() { Glide(engine::Time::deltaTime()); }

void ScrollController::Glide(float dt) {
    if (!_movingToTarget || _dragging) return;
    const engine::Vector2 p = NormalizedPosition();
    // The clamp stops a long frame from overshooting the target: at 8 per second, 0.016 s covers
    // 0.128 of the remaining way, and 0.125 s or more lands on it.
    const float k = std::clamp(dt * _movingSmoothParam, 0.0f, 1.0f);
    const float x = p.x + (_normalizedTargetPosX - p.x) * k;
    // The glide has a target in x alone; y is drawn back to 0.
    const float y = p.y + (0.0f - p.y) * k;
    if (x != p.x || y != p.y) SetNormalizedPosition(x, y);
}

void ScrollController::OnBeginDrag(engine::PointerEventData&) { _dragging = true; }
void ScrollController::OnEndDrag(engine::PointerEventData&) { _dragging = false; }

void ScrollController::ScrollToNormalizedPosition(float x, float y, float duration, std::function<void()> completion) {
    // Must be cleared before the sequence starts, or EasedScroll would take the old glide target
    // for a new one and end at once.
    _movingToTarget = false;
    StopSequence(kEasedScrollName);
    const engine::Vector2 start = NormalizedPosition();
    const float dx = x - start.x, dy = y - start.y;
    // Compares the squared distance, so moves shorter than about 0.003 count as already there. On
    // an inactive object the view jumps to the target instead of easing. Either way the completion
    // runs before this call returns.
    if (dx * dx + dy * dy < 0.00001f || !gameObject().activeInHierarchy()) {
        if (dx * dx + dy * dy >= 0.00001f) SetNormalizedPosition(x, y);
        if (completion) completion();
        return;
    }
    StartSequence(EasedScroll({x, y}, duration, std::move(completion)), kEasedScrollName);
}

// The parameters are taken by value because the sequence outlives the call that started it.
engine::Sequence ScrollController::EasedScroll(engine::Vector2 target, float duration, std::function<void()> completion) {
    const engine::Vector2 start = NormalizedPosition();
    const engine::Vector2 c{target.x - start.x, target.y - start.y};
    float elapsed = 0.0f;
    for (;;) {
        // Tested before the division below, so a zero duration goes straight to the target. It
        // also makes the last step land exactly on the target, whatever the frame times add up to.
        if (elapsed >= duration) {
            SetNormalizedPosition(target.x, target.y);
            break;
        }
        if (_movingToTarget) break;  // someone set a glide target: it takes over
        // `t` runs from 0 to 2, with one cubic for each half. For a duration of 1 s, 0.25 s gives
        // t = 0.5 and e = 0.0625; 0.75 s gives t = 1.5, u = -0.5 and e = 0.9375.
        const float t = elapsed / (duration / 2.0f);
        float e;
        if (t < 1.0f)
            e = 0.5f * t * t * t;
        else {
            const float u = t - 2.0f;
            e = 0.5f * (u * u * u + 2.0f);
        }
        SetNormalizedPosition(start.x + c.x * e, start.y + c.y * e);
        elapsed += engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
    }
    if (completion) completion();
}

// ---- ScrollPagination --------------------------------------------------------------------------

void ScrollPagination::Describe(engine::TypeInfo<ScrollPagination>& t) {
    t.Field("_numberOfPages", &ScrollPagination::_numberOfPages)
        .Field("_pageWidth", &ScrollPagination::_pageWidth)
        .Field("_minDelta", &ScrollPagination::_minDelta)
        .Field("_velocityTestMul", &ScrollPagination::_velocityTestMul)
        .Method("ScrollToNextPage", &ScrollPagination::ScrollToNextPage)
        .Method("ScrollToPreviousPage", &ScrollPagination::ScrollToPreviousPage);
}
DICHROMA_COMPONENT(ScrollPagination)

void ScrollPagination::Awake() {
    // A controller that was already assigned is kept.
    if (!_scrollController.Get()) _scrollController = GetComponent<ScrollController>();
}

void ScrollPagination::Setup(int numberOfPages, float pageWidth) {
    _numberOfPages = numberOfPages;
    _pageWidth = pageWidth;
}

void ScrollPagination::Update() { Track(engine::Time::deltaTime()); }

void ScrollPagination::Track(float dt) {
    ScrollController* controller = _scrollController.Get();
    if (!controller || _pageWidth <= 0.0f) return;
    const float posX = controller->PosX();
    const int last = std::max(_numberOfPages - 1, 0);
    // Rounds to the nearest page: at width 380, position 500 is 1.32 pages and gives page 1. The
    // clamp covers positions beyond either end, and gives page 0 when there are no pages.
    const int page = std::clamp(static_cast<int>(std::lround(posX / _pageWidth)), 0, last);
    if (page != _currentPage) {
        _currentPage = page;
        CurrentPageDidChangeEvent.Raise(page);
    }
    if (_dragging && dt > 0.0f) {
        const float measured = (posX - _prevPosX) / dt;
        // Quick to rise and slow to fall, so a swipe still counts if the pointer slows just before
        // release. From 0, a measured 1000 gives 900; a following frame at 0 leaves 720.
        const float f = std::fabs(_velocityX) < std::fabs(measured) ? 0.9f : 0.2f;
        _velocityX += (measured - _velocityX) * f;
    } else if (!_dragging) {
        _velocityX = 0.0f;
    }
    // Kept up to date outside drags too, so the first measurement of a drag spans one frame's
    // movement.
    _prevPosX = posX;
}

void ScrollPagination::OnBeginDrag(engine::PointerEventData& e) { BeginDrag(e.position); }
void ScrollPagination::BeginDrag(engine::Vector2 pointer) {
    _dragging = true;
    _beginDragPos = pointer;
}

void ScrollPagination::OnEndDrag(engine::PointerEventData& e) { EndDrag(e.position.x); }

// Dragging right (positive `diff`) leads to lower pages. With width 380, position 500 and
// `_velocityTestMul` 0.2, a right swipe has k = 2 and has covered 260, so it goes to page 1, or to
// page 0 above 600 pixels per second. A left swipe has k = 1 and has covered 120, so it goes to
// page 2, or to page 3 above 1300.
int ScrollPagination::SnapPage(float diff, float posX, float velocityX) const {
    const float w = _pageWidth;
    const float v = std::fabs(velocityX) * _velocityTestMul;
    int target;
    if (diff > _minDelta) {
        const int k = static_cast<int>(std::ceil(posX / w));
        target = (static_cast<float>(k) * w - posX) + v > w ? k - 2 : k - 1;
    } else if (diff < -_minDelta) {
        const int k = static_cast<int>(std::floor(posX / w));
        target = (posX - static_cast<float>(k) * w) + v > w ? k + 2 : k + 1;
    } else {
        target = static_cast<int>(std::lround(posX / w));
    }
    return std::clamp(target, 0, std::max(_numberOfPages - 1, 0));
}

void ScrollPagination::EndDrag(float pointerX) {
    _dragging = false;
    ScrollController* controller = _scrollController.Get();
    if (!controller || _pageWidth <= 0.0f) return;
    // Uses the velocity before the next Track, which resets it to 0 now that the drag is over.
    const int target = SnapPage(pointerX - _beginDragPos.x, controller->PosX(), _velocityX);
    controller->SetNormalizedTargetPosX(controller->NormalizedHorizontalPosForPage(target, _pageWidth));
}

void ScrollPagination::ScrollToPage(int page) {
    if (ScrollController* controller = _scrollController.Get())
        controller->SetNormalizedTargetPosX(controller->NormalizedHorizontalPosForPage(page, _pageWidth));
}

// Counts from the centred page, not from the target of a glide under way, so a second call before
// the centred page changes asks for the same page again.
void ScrollPagination::ScrollToNextPage() { ScrollToPage(std::min(_currentPage + 1, _numberOfPages - 1)); }
void ScrollPagination::ScrollToPreviousPage() { ScrollToPage(std::max(_currentPage - 1, 0)); }

void ScrollPagination::OnMove(engine::AxisEventData& e) {
    if (e.moveDir == engine::MoveDirection::Right) {
        ScrollToNextPage();
        e.Use();
    } else if (e.moveDir == engine::MoveDirection::Left) {
        ScrollToPreviousPage();
        e.Use();
    }
}

void ScrollPagination::OnSubmit(engine::BaseEventData& e) {
    // Reports the page centred at the last Track, even while a glide is heading for another one.
    SubmitButtonRecognizedEvent.Raise(_currentPage);
    e.Use();
}

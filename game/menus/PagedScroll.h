#pragma once
// Paged scrolling of a horizontal scroll view (the level selection's row of cards).
//
// ScrollController  knows the pixel position and moves the view: a glide toward a target (every
//                   frame p += (target − p) × clamp(dt × `_movingSmoothParam`, 0, 1), suspended while
//                   dragging; it stays on after the target is reached) or an eased scroll over a
//                   fixed time (ease-in-out cubic, game time; ends early when a glide target is set
//                   meanwhile; its completion is called once either way).
//   Width()         width of the controller's own rectangle (canvas units), used as the view width
//   PosX()          (content width − view width) × normalised position
//   NormalizedHorizontalPosForPage(k, w)   k × w / (content width − view width); 0 when nothing scrolls
//
// ScrollPagination  works out the centred page (PosX / page width, rounded, clamped) every frame and
//                   raises CurrentPageDidChangeEvent when it changes (always in its first frame);
//                   keeps a smoothed drag velocity (rises with factor 0.9, falls with 0.2); when a
//                   drag ends it snaps: a swipe of more than `_minDelta` pixels moves at least one
//                   page its way, two when the part of a page already covered plus
//                   `_velocityTestMul` seconds of the velocity exceed a page; a shorter one snaps to
//                   the nearest page. Moves left / right page; submit raises
//                   SubmitButtonRecognizedEvent(current page).
// Both live on the scroll view's object (beside the engine's ScrollRect, which does the dragging:
// its inertia is off so that the snap alone moves the view after a drag).
#include <functional>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
template <class T> class TypeInfo;
class ScrollRect;
}

class ScrollController : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    static void Describe(engine::TypeInfo<ScrollController>& t);

    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    float Width() const;
    float PosX() const;
    float NormalizedTargetPosX() const { return _normalizedTargetPosX; }
    void SetNormalizedTargetPosX(float x);
    void SetNormalizedPosition(float x, float y);
    void ScrollToNormalizedPosition(float x, float y, float duration, std::function<void()> completion);
    float NormalizedHorizontalPosForPage(int pageNum, float pageWidth) const;
    // Content width − view width (canvas units); 0 or less when nothing scrolls.
    float ScrollRange() const;
    bool Dragging() const { return _dragging; }
    bool MovingToTarget() const { return _movingToTarget; }
    // One frame of the glide over `dt` seconds (what Update does with the frame time).
    void Glide(float dt);

    engine::Ref<engine::ScrollRect> _scrollRect;
    float _movingSmoothParam = 8.0f;  // per second

private:
    engine::Sequence EasedScroll(engine::Vector2 target, float duration, std::function<void()> completion);
    engine::Vector2 NormalizedPosition() const;

    float _normalizedTargetPosX = 0.0f;
    bool _dragging = false;
    bool _movingToTarget = false;
};

class ScrollPagination : public engine::Behaviour,
                         public engine::IBeginDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IMoveHandler,
                         public engine::ISubmitHandler {
public:
    static void Describe(engine::TypeInfo<ScrollPagination>& t);

    void Awake() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnMove(engine::AxisEventData& e) override;
    void OnSubmit(engine::BaseEventData& e) override;

    void Setup(int numberOfPages, float pageWidth);
    int NumberOfPages() const { return _numberOfPages; }
    void SetNumberOfPages(int n) { _numberOfPages = n; }
    float PageWidth() const { return _pageWidth; }
    int CurrentPage() const { return _currentPage; }
    float VelocityX() const { return _velocityX; }

    void ScrollToNextPage();
    void ScrollToPreviousPage();

    // The page a drag ends on: pointer travel `diff` (pixels, + = right), pixel position `posX`,
    // page width `w`, smoothed velocity `velocityX`; clamped to the pages.
    int SnapPage(float diff, float posX, float velocityX) const;
    // One frame of the page and velocity bookkeeping over `dt` seconds (what Update does).
    void Track(float dt);
    // The drag's end at pointer x `pointerX`, as OnEndDrag sees it.
    void EndDrag(float pointerX);
    void BeginDrag(engine::Vector2 pointer);

    engine::Event<void(int)> CurrentPageDidChangeEvent;
    engine::Event<void(int)> SubmitButtonRecognizedEvent;

    int _numberOfPages = 5;
    float _pageWidth = 380.0f;
    float _minDelta = 5.0f;          // pixels
    float _velocityTestMul = 0.2f;   // seconds
    engine::Ref<ScrollController> _scrollController;

private:
    void ScrollToPage(int page);

    engine::Vector2 _beginDragPos{0, 0};
    int _currentPage = -1;
    float _velocityX = 0.0f;  // pixels per second
    float _prevPosX = 0.0f;
    bool _dragging = false;
};

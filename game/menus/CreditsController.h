#pragma once
// CreditsController: the credits' auto-scroll, on the credits scroll view.
//
// Positions are canvas units from the bottom of the scroll range: position = vertical normalised
// position × _scrollHeight, where _scrollHeight = content height − view height (at least 0), so
// the top of the credits is at _scrollHeight.
//   OnEnable   _velocity = 0, _targetYPos = 0, and the view jumps to the top
//   Update     while the pointer is down or the view itself moves (|velocity.y| ≥
//              kScrollRectStillSpeed) nothing but _velocity = 0. Otherwise the target flips to the
//              other end at each end (top: 0, bottom: _scrollHeight), the speed builds up towards
//              the target by _elasticity per second² up to ±_maxVelocity, and the view moves by it;
//              with _scrollHeight ≤ 1 (credits shorter than the view) it stays at the top
//   OnPointerDown / OnPointerUp   after a drag the scroll goes on in the drag's direction: towards
//              the top when released higher than pressed, else towards the bottom
// _scrollHeight is taken at creation and again every frame, since the text (and so the content's
// height) is filled in when the screen starts.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
class ScrollRect;
template <class T> class TypeInfo;
}

class CreditsController : public engine::Behaviour, public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    static constexpr float kScrollRectStillSpeed = 0.5f;  // canvas units per second

    static void Describe(engine::TypeInfo<CreditsController>& t);

    bool ReceivesFrameCalls() const override { return true; }
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The frame's step for `dt` seconds (Update passes the frame time).
    void Advance(float dt);
    // The current position (units from the bottom of the scroll range).
    float Position() const;

    float _maxVelocity = 40.0f;  // canvas units per second
    float _elasticity = 10.0f;   // canvas units per second²
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _rectTransform;
    float _velocity = 0.0f;
    float _targetYPos = 0.0f;
    float _scrollHeight = 0.0f;
    bool _pointerDown = false;
    float _pointerDownYPos = 0.0f;

private:
    void MeasureScrollHeight();
};

/*
 * Scrolls a ScrollRect by itself and gives way to the player's hand. Each frame Update hands the
 * frame time to Advance, which measures the range anew, reads the position back from the view and
 * writes the next one, so the view holds the position and this class the speed and the target. The
 * pointer handlers set the flag that holds Advance back and choose the end to head for after
 * release.
 */
#include "game/menus/CreditsController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void CreditsController::Describe(engine::TypeInfo<CreditsController>& t) {
    t.Field("_maxVelocity", &CreditsController::_maxVelocity)
        .Field("_elasticity", &CreditsController::_elasticity)
        .Field("_scrollRect", &CreditsController::_scrollRect)
        .Field("_rectTransform", &CreditsController::_rectTransform);
}

DICHROMA_COMPONENT(CreditsController)

void CreditsController::Awake() {
    if (!_scrollRect) _scrollRect = GetComponent<engine::ScrollRect>();
    if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
    MeasureScrollHeight();
}

void CreditsController::MeasureScrollHeight() {
    engine::ScrollRect* scroll = _scrollRect.Get();
    engine::Rect view, content;
    if (scroll == nullptr || !scroll->ViewRect(view) || !scroll->ContentRect(content)) {
        _scrollHeight = 0.0f;
        return;
    }
    // Content 1500 high in a view of 900 gives a range of 600; content shorter than the view gives
    // 0, not a negative range.
    _scrollHeight = std::max(0.0f, content.height - view.height);
}

void CreditsController::OnEnable() {
    _velocity = 0.0f;
    _targetYPos = 0.0f;
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetNormalizedPosition({0.0f, 1.0f});
}

float CreditsController::Position() const {
    const engine::ScrollRect* scroll = _scrollRect.Get();
    return scroll ? scroll->verticalNormalizedPosition() * _scrollHeight : 0.0f;
}

void CreditsController::Update() { Advance(engine::Time::deltaTime()); }

void CreditsController::Advance(float dt) {
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (scroll == nullptr) return;
    MeasureScrollHeight();
    if (_pointerDown || std::fabs(scroll->velocity().y) >= kScrollRectStillSpeed) {
        _velocity = 0.0f;
        return;
    }
    const float position = Position();
    if (position >= _scrollHeight) {
        _targetYPos = 0.0f;
    } else if (position <= 0.0f) {
        _targetYPos = _scrollHeight;
    }
    // Comparing with half the range tells the two ends apart even if the range changed since the
    // target was set: a target of 600 still means the top when the range grows to 1000.
    _velocity += (_targetYPos > _scrollHeight / 2.0f ? dt : -dt) * _elasticity;
    // The speed is not reset at an end: with the defaults, going from -40 to 0 at 10 per second²
    // takes 4 seconds.
    _velocity = std::clamp(_velocity, -_maxVelocity, _maxVelocity);
    // This branch also keeps a range of 0 out of the division below.
    if (_scrollHeight <= 1.0f) {
        scroll->SetNormalizedPosition({0.0f, 0.0f});
    } else {
        scroll->SetNormalizedPosition({0.0f, (position + _velocity * dt) / _scrollHeight});
    }
}

void CreditsController::OnPointerDown(engine::PointerEventData&) {
    _pointerDown = true;
    _pointerDownYPos = Position();
}

void CreditsController::OnPointerUp(engine::PointerEventData&) {
    _pointerDown = false;
    // Released higher than pressed: the player dragged towards the top.
    _targetYPos = Position() > _pointerDownYPos ? _scrollHeight : 0.0f;
}

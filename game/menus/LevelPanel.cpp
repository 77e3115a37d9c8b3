/*
 * Builds a level card from templates, fills it with values, runs its animations and adapts it each
 * frame to its horizontal place in the view. SetInitialState makes the first face, and the Animate
 * methods change or add one afterwards. The counting and state animations share a single
 * completion slot in the card: BeginAnimation fills it and FinishWith empties it, reached from a
 * counting sequence, from the TransitionDidFinish event or at once when nothing can play.
 * Objective pops use a separate slot in the finished face. LateUpdate drives size, height, fading
 * and detaching, and relies on offsets that Start records.
 */
#include "game/menus/LevelPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/platform/ChannelService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/audio/MenuSoundManager.h"
#include "game/menus/LevelPanelLeaderboard.h"
#include "game/util/IntToRoman.h"

namespace {
// These names are keys for the counting sequences: StopSequence must get the same name
// StartSequence was given, or an earlier count would run on beside the new one.
constexpr const char* kProgressName = "ProgressChange";
constexpr const char* kTimeName = "TimeChange";
// Animator parameter names, indexed by objective number. Callers mask the index with & 3, so both
// tables must keep four entries.
constexpr const char* kObjectiveDisable[4] = {"Objective0Disable", "Objective1Disable", "Objective2Disable",
                                              "Objective3Disable"};
constexpr const char* kObjectivePop[4] = {"Objective0Pop", "Objective1Pop", "Objective2Pop", "Objective3Pop"};
}  // namespace

// ---- faces -------------------------------------------------------------------------------------

void LevelPanelLocked::Describe(engine::TypeInfo<LevelPanelLocked>& t) {
    // The strings are the names reflection knows these members by, so they have to change together
    // with whatever data refers to them.
    t.Field("_text", &LevelPanelLocked::_text)
        .Field("_tessilImageGO", &LevelPanelLocked::_tessilImageGO)
        .Field("_lockImageGO", &LevelPanelLocked::_lockImageGO);
}
DICHROMA_COMPONENT(LevelPanelLocked)

void LevelPanelLocked::SetTessilsToUnlock(int value) {
    // A positive value shows the tessil picture and the number, and exactly 0 shows the lock. A
    // negative value hides all three.
    if (engine::GameObject* tessil = _tessilImageGO.Get()) tessil->SetActive(value > 0);
    if (engine::GameObject* lock = _lockImageGO.Get()) lock->SetActive(value == 0);
    if (engine::UIText* text = _text.Get()) {
        text->gameObject().SetActive(value > 0);
        // The number is written even while its object is hidden, so the text matches the value
        // last given.
        text->SetText(std::to_string(value));
    }
}

void LevelPanelUnfinished::Describe(engine::TypeInfo<LevelPanelUnfinished>& t) {
    t.Field("_progressCircleImage", &LevelPanelUnfinished::_progressCircleImage)
        .Field("_percentText", &LevelPanelUnfinished::_percentText);
}
DICHROMA_COMPONENT(LevelPanelUnfinished)

void LevelPanelUnfinished::SetProgress(float value) {
    // The raw value is kept and also goes to the circle; only the percent text is clamped.
    // AnimateProgressChange later reads it back as the start of its count.
    _progress = value;
    if (engine::UIImage* circle = _progressCircleImage.Get()) circle->fillAmount = value;
    if (engine::UIText* text = _percentText.Get()) {
        char buffer[16];
        // Rounding down keeps 100% for a progress that is really complete: 0.999 reads 99%. After
        // the clamp the longest text is "100%", well within the buffer.
        std::snprintf(buffer, sizeof buffer, "%d%%", static_cast<int>(std::floor(std::clamp(value, 0.0f, 1.0f) * 100.0f)));
        text->SetText(buffer);
    }
}

void LevelPanelFinished::Describe(engine::TypeInfo<LevelPanelFinished>& t) {
    // TransitionDidFinish is registered by name so that an animation clip can call it. Without
    // that call a popped objective's completion would stay pending.
    t.Field("_medalImage", &LevelPanelFinished::_medalImage)
        .Field("_medalText", &LevelPanelFinished::_medalText)
        .Field("_timeText", &LevelPanelFinished::_timeText)
        .Field("_animator", &LevelPanelFinished::_animator)
        .Method("TransitionDidFinish", &LevelPanelFinished::TransitionDidFinish);
}
DICHROMA_COMPONENT(LevelPanelFinished)

std::string LevelPanelFinished::FormatTime(float seconds) {
    // Works on the absolute value so that rounding down and the remainder behave alike for
    // negative times; the sign is put back in the text. For example, 83.25 gives 83 whole seconds
    // and 250 ms, read as 1:23.250, and -83.25 gives -1:23.250.
    const double a = std::fabs(static_cast<double>(seconds));
    long long whole = static_cast<long long>(std::floor(a));
    long long ms = std::llrint((a - static_cast<double>(whole)) * 1000.0);  // halves to even
    if (ms >= 1000) {  // 59.9996 s reads 1:00.000, not 0:59.1000
        ms -= 1000;
        ++whole;
    }
    char buffer[48];
    // Minutes are not folded into hours, so 3600 s reads 60:00.000.
    std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld.%03lld", seconds < 0 ? "-" : "", whole / 60, whole % 60, ms);
    return buffer;
}

void LevelPanelFinished::SetLevelTime(float value) {
    // Stored apart from the text because AnimateTimeChange starts counting from this number.
    _levelTime = value;
    if (engine::UIText* text = _timeText.Get()) text->SetText(FormatTime(value));
}

void LevelPanelFinished::SetMedalType(Medal::MedalTypeEnum medal) {
    _medalType = medal;
    // Bronze, silver and gold read by colour and by their letter, so they read without hue too.
    static const engine::Color kColors[4] = {
        {0.4f, 0.4f, 0.45f, 0.0f}, {0.80f, 0.52f, 0.30f, 1}, {0.78f, 0.80f, 0.86f, 1}, {1.0f, 0.80f, 0.22f, 1}};
    static const char* const kLetters[4] = {"", "3", "2", "1"};
    // The enum's number is the index into both tables, so their order must follow the enum. Values
    // outside 0 to 3 are clamped to the nearest end. Entry 0 has zero alpha and an empty text, so
    // it shows no medal.
    const int i = std::clamp(static_cast<int>(medal), 0, 3);
    if (engine::UIImage* image = _medalImage.Get()) image->color = kColors[i];
    if (engine::UIText* text = _medalText.Get()) text->SetText(kLetters[i]);
}

void LevelPanelFinished::SetObjectiveDisabled(int objective, bool disabled) {
    // Masking keeps the index inside the table by wrapping it: 4 addresses objective 0 and -1
    // addresses objective 3.
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(kObjectiveDisable[objective & 3], disabled);
}

void LevelPanelFinished::SetObjective3Show(bool show) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool("Objective3Show", show);
}

void LevelPanelFinished::Settle() {
    // An update of zero seconds makes the animator take in the parameters without moving time on.
    // It has to follow the SetBool calls it is meant to apply.
    if (engine::Animator* animator = _animator.Get()) animator->Update(0.0f);
}

void LevelPanelFinished::PopObjective(int objective, Completion completion) {
    if (_completion) engine::Log::Error(LevelPanel::kTransitionError);
    // Stored before the animator is looked at, because the path without an animator ends through
    // TransitionDidFinish, which takes the completion from this member.
    _completion = std::move(completion);
    engine::Animator* animator = _animator.Get();
    if (!animator) {
        TransitionDidFinish();
        return;
    }
    animator->SetTrigger(kObjectivePop[objective & 3]);
}

void LevelPanelFinished::TransitionDidFinish() {
    // The slot is emptied before the call, so a completion can start the next pop at once without
    // meeting the pending check and without its new completion being cleared afterwards. The
    // explicit nullptr is needed because a moved-from std::function has no specified content. With
    // nothing pending, the call does nothing.
    Completion completion = std::move(_completion);
    _completion = nullptr;
    if (completion) completion();
}

// ---- LevelPanel --------------------------------------------------------------------------------

void LevelPanel::Describe(engine::TypeInfo<LevelPanel>& t) {
    // Besides the scene references, the two corner values can be set through reflection, so 0.8
    // and 80 are only defaults. TransitionDidFinish is registered for the state animation's clips
    // and ends the pending transition.
    t.Field("_stateAnimator", &LevelPanel::_stateAnimator)
        .Field("_levelNameText", &LevelPanel::_levelNameText)
        .Field("_levelNumberText", &LevelPanel::_levelNumberText)
        .Field("_tutorialIndicatorGO", &LevelPanel::_tutorialIndicatorGO)
        .Field("_finishedLevelTemplate", &LevelPanel::_finishedLevelTemplate)
        .Field("_finishedTutorialTemplate", &LevelPanel::_finishedTutorialTemplate)
        .Field("_lockedTemplate", &LevelPanel::_lockedTemplate)
        .Field("_unfinishedTemplate", &LevelPanel::_unfinishedTemplate)
        .Field("_leaderboardTemplate", &LevelPanel::_leaderboardTemplate)
        .Field("_backgroundCanvasGroup", &LevelPanel::_backgroundCanvasGroup)
        .Field("_faces", &LevelPanel::_faces)
        .Field("_cornerScale", &LevelPanel::_cornerScale)
        .Field("_cornerOffset", &LevelPanel::_cornerOffset)
        .Method("TransitionDidFinish", &LevelPanel::TransitionDidFinish)
        .Method("MainButtonPressed", &LevelPanel::MainButtonPressed);
}
DICHROMA_COMPONENT(LevelPanel)

void LevelPanel::Awake() { _menuSoundManager = MenuSoundManager::Instance(); }

// Records the resting vertical offsets, bottom in x and top in y of the vector. ApplyCentredness
// adds its raise to these, so they must be taken before the card is first moved.
void LevelPanel::Start() {
    // Interface elements are placed by their rectangle: the card's "position" is its offsets.
    if (const engine::RectTransform* rect = GetComponent<engine::RectTransform>())
        _startLocalPos = {rect->offsetMin.y, rect->offsetMax.y, 0.0f};
    _startRemembered = true;
    // A parent that is already remembered is kept: if the card was detached before this ran, its
    // current parent would be null and it could not find its way back.
    if (!_rememberedParent) _rememberedParent = transform().parent();
}

std::string LevelPanel::NumberText(int worldNum, int levelNum) {
    std::string roman;
    try {
        // Both numbers come in counted from zero: world 0, level 2 gives "I - 3". If the
        // conversion throws, the world is written in ordinary digits, so the card still has a
        // number.
        roman = IntToRoman::Roman(worldNum + 1);
    } catch (const std::exception&) {
        roman = std::to_string(worldNum + 1);
    }
    return roman + " - " + std::to_string(levelNum + 1);
}

engine::GameObject* LevelPanel::AddFace(engine::GameObject* templ, const char* name) {
    // A null return means that no face was made, and callers then leave their face reference as it
    // was. Each successful call adds one more copy, even if a face from the same template exists.
    if (!templ) return nullptr;
    engine::GameObject* parentObject = _faces.Get() ? _faces.Get() : &gameObject();
    engine::GameObject* face = engine::Object::Instantiate(*templ, &parentObject->transform());
    if (!face) return nullptr;
    face->transform().SetParent(&parentObject->transform(), false);
    // Without a given name the copy takes its template's name, so faces have predictable names
    // instead of whatever instantiating gives them.
    face->name = name ? std::string(name) : templ->name;
    return face;
}

void LevelPanel::SetInitialState(std::string_view levelName, int worldNum, int levelNum, bool isTutorial,
                                 LevelStateEnum levelState, float progress, float time, bool objective0,
                                 bool objective1, bool objective2, bool objective3, bool showObjective3,
                                 Medal::MedalTypeEnum medalType, int tessilsToUnlock) {
    // This is the one place that writes _levelState. The Animate methods add faces but leave the
    // state as it was set here.
    _levelState = levelState;
    if (engine::UIText* name = _levelNameText.Get()) name->SetText(levelName);
    if (engine::UIText* number = _levelNumberText.Get()) number->SetText(NumberText(worldNum, levelNum));
    if (!isTutorial) {
        // The marker is destroyed and not just hidden, and the reference is cleared with it. A
        // card set up once as a normal level therefore can't show the marker later.
        if (engine::GameObject* marker = _tutorialIndicatorGO.Get()) engine::Object::Destroy(marker);
        _tutorialIndicatorGO = nullptr;
    }
    switch (levelState) {
        case LevelStateEnum::Unfinished:
            if (engine::GameObject* face = AddFace(_unfinishedTemplate.Get(), nullptr))
                _levelPanelUnfinished = face->GetComponent<LevelPanelUnfinished>();
            break;
        case LevelStateEnum::Locked:
            if (engine::GameObject* face = AddFace(_lockedTemplate.Get(), nullptr))
                _levelPanelLocked = face->GetComponent<LevelPanelLocked>();
            break;
        // The tutorial's finished face has no component to remember, so _levelPanelFinished stays
        // empty. The time, medal and objective steps below, and later pops and time changes, then
        // skip it.
        case LevelStateEnum::Finished:
            if (isTutorial)
                AddFace(_finishedTutorialTemplate.Get(), nullptr);
            else if (engine::GameObject* face = AddFace(_finishedLevelTemplate.Get(), "FinishedLevel"))
                _levelPanelFinished = face->GetComponent<LevelPanelFinished>();
            break;
    }
    // The face references decide what is filled in, not the level state, so values for a face that
    // was not made are ignored.
    if (LevelPanelLocked* locked = _levelPanelLocked.Get()) locked->SetTessilsToUnlock(tessilsToUnlock);
    if (LevelPanelUnfinished* unfinished = _levelPanelUnfinished.Get()) unfinished->SetProgress(progress);
    if (LevelPanelFinished* finished = _levelPanelFinished.Get()) {
        finished->SetMedalType(medalType);
        finished->SetLevelTime(time);
        // The animator parameter means disabled while the argument means achieved, hence the
        // negation.
        finished->SetObjectiveDisabled(0, !objective0);
        finished->SetObjectiveDisabled(1, !objective1);
        finished->SetObjectiveDisabled(2, !objective2);
        finished->SetObjective3Show(showObjective3);
        if (showObjective3) finished->SetObjectiveDisabled(3, !objective3);
    }
    // Comes after all the parameters, so the card first appears with its objectives in place and
    // not moving towards them.
    if (LevelPanelFinished* finished = _levelPanelFinished.Get()) finished->Settle();
}

void LevelPanel::BeginAnimation(Completion completion) {
    if (_completion) engine::Log::Error(kTransitionError);
    // Runs first in each Animate method, since the paths that end at once call FinishWith before
    // returning and need the new completion already in the slot.
    _completion = std::move(completion);
}

void LevelPanel::FinishWith() {
    // Same order as in the finished face: the slot is empty before the completion runs, so the
    // completion may start another animation on this card.
    Completion completion = std::move(_completion);
    _completion = nullptr;
    if (completion) completion();
}

void LevelPanel::TransitionDidFinish() { FinishWith(); }

void LevelPanel::AnimateProgressChange(float progress, Completion completion) {
    BeginAnimation(std::move(completion));
    if (_menuSoundManager) _menuSoundManager->PlayLevelProgress();
    // An earlier count has to stop here. It shares the completion slot, so on reaching its own
    // target it would end the new animation too early.
    StopSequence(kProgressName);
    // With no face to count on, or on an inactive card, no sequence is started. The value jumps to
    // its target and the completion runs before this method returns, so callers must be ready for
    // that.
    if (!_levelPanelUnfinished.Get() || !gameObject().activeInHierarchy()) {
        if (LevelPanelUnfinished* face = _levelPanelUnfinished.Get()) face->SetProgress(progress);
        FinishWith();
        return;
    }
    // Counting starts from the value now shown, so interrupting a count continues from where it
    // stopped. Going from 0.2 to 0.6 takes 0.4 × 0.5 = 0.2 s.
    StartSequence(CountSequence(_levelPanelUnfinished.Get()->Progress(), progress, kProgressSecondsPerUnit, &LevelPanel::ShowProgress),
                  kProgressName);
}

// Counts a face's number from `start` to `target`, `secondsPerUnit` long per unit of difference,
// showing each frame's value through `show` (which finds the face again: it may be gone).
engine::Sequence LevelPanel::CountSequence(float start, float target, float secondsPerUnit, void (*show)(LevelPanel&, float)) {
    // The absolute difference lets the count run down as well. A time going from 60 to 50 lasts 10
    // × 0.05 = 0.5 s and shows 55 after 0.25 s.
    const float duration = std::fabs(target - start) * secondsPerUnit;
    float elapsed = 0.0f;
    // Equal start and target give a duration of 0. The second condition then skips the loop and
    // with it a division by zero.
    while (elapsed <= duration && duration > 0.0f) {
        show(*this, start + (target - start) * elapsed / duration);
        elapsed += engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
    }
    // The frames rarely land exactly on the duration, so the exact target is shown once more
    // before the end is reported.
    show(*this, target);
    FinishWith();
}

void LevelPanel::ShowProgress(LevelPanel& panel, float progress) {
    if (LevelPanelUnfinished* face = panel._levelPanelUnfinished.Get()) face->SetProgress(progress);
}

void LevelPanel::ShowTime(LevelPanel& panel, float time) {
    if (LevelPanelFinished* face = panel._levelPanelFinished.Get()) face->SetLevelTime(time);
}

void LevelPanel::AnimateTimeChange(float time, Completion completion) {
    BeginAnimation(std::move(completion));
    StopSequence(kTimeName);
    // The same rule as for progress: without a finished face or on an inactive card the time is
    // set directly and the completion runs at once. A finished tutorial takes this path.
    if (!_levelPanelFinished.Get() || !gameObject().activeInHierarchy()) {
        if (LevelPanelFinished* face = _levelPanelFinished.Get()) face->SetLevelTime(time);
        FinishWith();
        return;
    }
    StartSequence(CountSequence(_levelPanelFinished.Get()->LevelTime(), time, kTimeSecondsPerSecond, &LevelPanel::ShowTime), kTimeName);
}

void LevelPanel::PlayStateTrigger(const char* trigger) {
    engine::Animator* animator = _stateAnimator.Get();
    if (!animator) {
        // Nothing to play the change with: it is over at once.
        FinishWith();
        return;
    }
    // SetOutOfBounds may have switched the animator off, and a trigger needs it running for the
    // clip to reach its TransitionDidFinish event. Rebinding comes after the callers have added
    // their face, so the new objects are there to be bound, and before the trigger, so that the
    // trigger is set on the fresh binding.
    animator->SetEnabled(true);
    animator->Rebind();
    animator->SetTrigger(trigger);
}

void LevelPanel::AnimateUnlock(float progress, Completion completion) {
    BeginAnimation(std::move(completion));
    // The new face is made and filled before the trigger, so it already shows the right progress
    // when the animation reveals it. If the template is missing, the state animation still plays
    // and still ends the transition.
    if (engine::GameObject* face = AddFace(_unfinishedTemplate.Get(), nullptr)) {
        _levelPanelUnfinished = face->GetComponent<LevelPanelUnfinished>();
        if (LevelPanelUnfinished* unfinished = _levelPanelUnfinished.Get()) unfinished->SetProgress(progress);
    }
    PlayStateTrigger("Unlock");
}

void LevelPanel::AnimateFinishLevel(float time, bool objective0, bool objective1, bool objective2, bool objective3,
                                    bool showObjective3, Medal::MedalTypeEnum medalType, Completion completion) {
    BeginAnimation(std::move(completion));
    if (engine::GameObject* face = AddFace(_finishedLevelTemplate.Get(), "FinishedLevel")) {
        _levelPanelFinished = face->GetComponent<LevelPanelFinished>();
        if (LevelPanelFinished* finished = _levelPanelFinished.Get()) {
            finished->SetMedalType(medalType);
            finished->SetLevelTime(time);
            finished->SetObjectiveDisabled(0, !objective0);
            finished->SetObjectiveDisabled(1, !objective1);
            finished->SetObjectiveDisabled(2, !objective2);
            finished->SetObjective3Show(showObjective3);
            finished->SetObjectiveDisabled(3, !objective3);
            // The objective parameters are settled before the card's own animation starts, so the
            // face is revealed in its final look. Newly reached objectives can then be passed as
            // not achieved and popped afterwards.
            finished->Settle();
        }
    }
    PlayStateTrigger("FinishLevel");
}

void LevelPanel::AnimateFinishTutorial(Completion completion) {
    BeginAnimation(std::move(completion));
    AddFace(_finishedTutorialTemplate.Get(), nullptr);
    PlayStateTrigger("FinishTutorial");
}

void LevelPanel::PopObjective(int objective, Completion completion) {
    // The completion is handed to the face and never enters this card's slot, so a pop can be
    // pending while the card's HasPendingCompletion is false. Without a finished face the
    // completion runs at once.
    LevelPanelFinished* finished = _levelPanelFinished.Get();
    if (!finished) {
        if (completion) completion();
        return;
    }
    finished->PopObjective(objective, std::move(completion));
}

void LevelPanel::LoadLeaderboardData(std::string_view leaderboardID, float levelTime, bool onlyFromCache,
                                     std::function<void(bool)> completion) {
    // The board is made on first use and reused by later loads. A face without the needed
    // component is destroyed again, so a failed attempt leaves nothing behind and the next call
    // tries anew.
    if (!_levelPanelLeaderboard.Get()) {
        engine::GameObject* face = AddFace(_leaderboardTemplate.Get(), nullptr);
        LevelPanelLeaderboard* board = face ? face->GetComponent<LevelPanelLeaderboard>() : nullptr;
        if (!board) {
            // The scene gives no leaderboard face: nothing is loaded, and the card stays as it is.
            if (face) engine::Object::Destroy(face);
            if (completion) completion(false);
            return;
        }
        _levelPanelLeaderboard = board;
        // ApplyCentredness runs only when the card's centredness changes, so a board made while
        // the card rests has to get its alpha here: 0.75 gives 0.5. The comparison with -1 skips
        // this while no centredness has been applied, as _prevT then holds a huge negative number.
        if (_prevT > -1.0f) board->SetAlpha(std::clamp(2.0f * _prevT - 1.0f, 0.0f, 1.0f));
        // The view is only sure to be valid during this call, so the handler below reads a stored
        // copy.
        _leaderboardID = std::string(leaderboardID);
        board->LeaderboardButtonPressedEvent.Add([this] { LeaderboardButtonPressedEvent.Raise(_leaderboardID); });
    }
    _levelPanelLeaderboard.Get()->LoadLeaderboardData(std::string(leaderboardID), levelTime, onlyFromCache,
                                                      std::move(completion));
}

LevelPanelLeaderboard* LevelPanel::Leaderboard() const { return _levelPanelLeaderboard.Get(); }

bool LevelPanel::LeaderboardWasShown() const {
    const LevelPanelLeaderboard* board = _levelPanelLeaderboard.Get();
    return board && board->LeaderboardWasShown();
}

void LevelPanel::MainButtonPressed() {
    // With no listeners the press is dropped before the channel service is told, so no screen
    // change is announced that nobody carries out.
    if (MainButtonPressedEvent.Count() == 0) return;
    engine::ChannelService::NotifyScreenChange(2);
    MainButtonPressedEvent.Raise();
}

// ---- centredness and drawing bounds ---------------------------------------------------------

float LevelPanel::CentrednessFor(float x) { return 1.0f - std::clamp(std::fabs(x - 0.5f) * 2.0f, 0.0f, 1.0f); }

// The container is the remembered parent first, because a detached card has no parent of its own
// and must still notice when it scrolls back. If a rectangle or the view width is missing, the
// result is 0.5, which counts as centred and in view.
float LevelPanel::ViewportX() const {
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    engine::Transform* parent = _rememberedParent ? _rememberedParent : transform().parent();
    const engine::RectTransform* container = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !container) return 0.5f;
    float view = _viewWidth;
    if (view <= 0.0f) return 0.5f;
    // The card sits by offsets from its container's left edge; the container by offsets from the
    // view's left edge (the scroll view moves it that way).
    const float cardCentre = 0.5f * (rect->offsetMin.x + rect->offsetMax.x);
    // For example, a container at -800 with a card from 1000 to 1400 has its centre at 400. In a
    // view 800 wide that gives 0.5, the middle.
    return (container->offsetMin.x + cardCentre) / view;
}

void LevelPanel::LateUpdate() {
    // Without a positive view width the card keeps its size and parent, as no position can be
    // worked out.
    if (_viewWidth <= 0.0f) return;
    ApplyViewportX(ViewportX());
}

void LevelPanel::ApplyViewportX(float x) {
    // While detached the card skips restyling and only the bounds are watched. Centredness comes
    // before the bounds check, so a card leaving the view gets its last values first. The exact
    // comparison is enough, since a resting card gives the same number each frame, and the
    // starting value of _prevT makes the first call apply.
    if (!_outOfBounds) {
        const float t = CentrednessFor(x);
        if (t != _prevT) {
            _prevT = t;
            ApplyCentredness(t);
        }
    }
    // The margin makes x from -0.2 to 1.2 count as inside, so a card whose centre has just passed
    // the edge stays attached while part of it can still be seen.
    const bool outside = x < -kOutOfBoundsMargin || x > 1.0f + kOutOfBoundsMargin;
    if (!_outOfBounds && outside)
        SetOutOfBounds(true);
    else if (_outOfBounds && !outside)
        SetOutOfBounds(false);
}

void LevelPanel::ApplyCentredness(float t) {
    // With the default corner values, t = 0.5 gives scale 0.85, a raise of 60 and alpha 0; t = 1
    // gives scale 1, no raise and alpha 1. The background thus fades in only over the inner half
    // of the way.
    const float t2 = t * t;
    const float s = _cornerScale + (1.0f - _cornerScale) * t2;
    transform().SetLocalScale({s, s, 1.0f});
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>(); rect && _startRemembered) {
        const float raise = _cornerOffset * (1.0f - t2);
        // The raise is added to the offsets from Start and not to the current ones, or it would
        // build up with each call. The horizontal offsets pass through unchanged because ViewportX
        // reads them to place the card.
        rect->SetOffsets({rect->offsetMin.x, _startLocalPos.x + raise}, {rect->offsetMax.x, _startLocalPos.y + raise});
    }
    const float alpha = std::clamp(2.0f * t - 1.0f, 0.0f, 1.0f);
    if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get()) background->alpha = alpha;
    if (LevelPanelLeaderboard* board = _levelPanelLeaderboard.Get()) board->SetAlpha(alpha);
}

void LevelPanel::SetOutOfBounds(bool out) {
    _outOfBounds = out;
    if (engine::Animator* animator = _stateAnimator.Get()) animator->SetEnabled(!out);
    // The finished face has an animator of its own, which is stopped and restarted along with the
    // card's.
    if (LevelPanelFinished* finished = _levelPanelFinished.Get())
        if (engine::Animator* animator = finished->_animator.Get()) animator->SetEnabled(!out);
    if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get()) {
        background->blocksRaycasts = !out;
        background->interactable = !out;
    }
    if (out) {
        // The parent must be stored before detaching; afterwards it would read as null and the
        // card could not be attached again. ViewportX uses the same pointer in the meantime.
        _rememberedParent = transform().parent();
        transform().SetParent(nullptr, false);
    } else if (_rememberedParent) {
        transform().SetParent(_rememberedParent, false);
    }
}

// ---- sounds ------------------------------------------------------------------------------------

void LevelPanelAnimationSoundController::Describe(engine::TypeInfo<LevelPanelAnimationSoundController>& t) {
    // Each sound method is registered by name so that animation clips can call it as an event; the
    // strings must match the names used in the clips.
    t.Method("MoveTransitionSound", &LevelPanelAnimationSoundController::MoveTransitionSound)
        .Method("Woosh0Sound", &LevelPanelAnimationSoundController::Woosh0Sound)
        .Method("Woosh1Sound", &LevelPanelAnimationSoundController::Woosh1Sound)
        .Method("RevealObjectivesSound", &LevelPanelAnimationSoundController::RevealObjectivesSound)
        .Method("UnlockLockSound", &LevelPanelAnimationSoundController::UnlockLockSound)
        .Method("Objective0Sound", &LevelPanelAnimationSoundController::Objective0Sound)
        .Method("Objective1Sound", &LevelPanelAnimationSoundController::Objective1Sound)
        .Method("Objective2Sound", &LevelPanelAnimationSoundController::Objective2Sound)
        .Method("Objective3Sound", &LevelPanelAnimationSoundController::Objective3Sound);
}
DICHROMA_COMPONENT(LevelPanelAnimationSoundController)

namespace {
// Looks the manager up for each sound and stays silent when there is none, so the clips also play
// where no menu sounds exist.
template <class F>
void WithSounds(F f) {
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) f(*sounds);
}
}  // namespace

void LevelPanelAnimationSoundController::MoveTransitionSound() { WithSounds([](MenuSoundManager& s) { s.PlayMenuMoveTransition(); }); }
void LevelPanelAnimationSoundController::Woosh0Sound() { WithSounds([](MenuSoundManager& s) { s.PlayWoosh0Sound(); }); }
void LevelPanelAnimationSoundController::Woosh1Sound() { WithSounds([](MenuSoundManager& s) { s.PlayWoosh1Sound(); }); }
void LevelPanelAnimationSoundController::RevealObjectivesSound() { WithSounds([](MenuSoundManager& s) { s.PlayRevealObjectives(); }); }
void LevelPanelAnimationSoundController::UnlockLockSound() { WithSounds([](MenuSoundManager& s) { s.PlayUnlockLock(); }); }
void LevelPanelAnimationSoundController::Objective0Sound() { WithSounds([](MenuSoundManager& s) { s.PlayObjective0Sound(); }); }
void LevelPanelAnimationSoundController::Objective1Sound() { WithSounds([](MenuSoundManager& s) { s.PlayObjective1Sound(); }); }
void LevelPanelAnimationSoundController::Objective2Sound() { WithSounds([](MenuSoundManager& s) { s.PlayObjective2Sound(); }); }
void LevelPanelAnimationSoundController::Objective3Sound() { WithSounds([](MenuSoundManager& s) { s.PlayObjective3Sound(); }); }

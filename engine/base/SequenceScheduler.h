#pragma once
// Internal to engine/base: the frame loop's entry points into the sequence scheduler.
namespace engine {
class Behaviour;
namespace detail {
void SequencesBeginFixedStep();
void SequencesResumeFixed();
void SequencesResumeUpdate();
void SequencesResumeEndOfFrame();
void SequencesCompact();
void SequencesStopAll();  // every sequence of every behaviour (reset)
}  // namespace detail
}  // namespace engine

// The character's pose state machine (from the animator parameters) and the figure it poses.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/CharacterFigure.h"
#include "game/effects/CharacterPoseAnimator.h"

using State = CharacterPoseAnimator::CharacterPoseEnum;
using Inputs = CharacterPoseAnimator::Inputs;

// Drives NextState directly, with no engine or components. The expected state of a frame depends
// on the frames before it in its script, so reordering frames or changing a dt changes what later
// rows must say.
TEST(CharacterPose, StatesFollowTheParameters) {
    struct Frame {
        bool grounded, jump, skating;
        float dt;
        State expected;
    };
    const float f = 1.0f / 60;
    struct Script {
        const char* what;
        std::vector<Frame> frames;
    };
    // The dt values bracket the timings. In the flip script DoubleJump still holds after 0.3 s
    // more and has given way to Jump after another 0.2 s. In the first script a grounded frame one
    // sixtieth after the jump is not yet a landing.
    const Script scripts[] = {
        {"run, jump (take-off frame still grounded), land",
         {{true, false, false, f, State::Run},
          {true, true, false, f, State::Jump},
          {true, false, false, f, State::Jump},
          {false, false, false, 0.3f, State::Jump},
          {true, false, false, f, State::Run}}},
        {"second jump flips, the flip ends in the air pose",
         {{true, true, false, f, State::Jump},
          {false, false, false, 0.2f, State::Jump},
          {false, true, false, f, State::DoubleJump},
          {false, false, false, 0.3f, State::DoubleJump},
          {false, false, false, 0.2f, State::Jump},
          {true, false, false, f, State::Run}}},
        {"off an edge, one jump is a first jump",
         {{false, false, false, f, State::Jump},
          {false, true, false, f, State::Jump},
          {false, false, false, 0.2f, State::Jump}}},
        {"skating on the floor, in the air and back",
         {{true, false, true, f, State::Skate},
          {true, true, true, f, State::Jump},
          {false, false, true, 0.3f, State::Jump},
          {true, false, true, f, State::Skate},
          {true, false, false, f, State::Run}}},
        {"a landing cuts the flip short",
         {{true, true, false, f, State::Jump},
          {false, true, false, 0.05f, State::DoubleJump},
          {true, false, false, 0.12f, State::Run}}},
    };
    for (const Script& s : scripts) {
        // Memory carries the state from frame to frame, so it is made anew per script; shared, the
        // end of one script would decide the first state of the next.
        CharacterPoseAnimator::Memory m;
        int i = 0;
        for (const Frame& fr : s.frames) {
            Inputs in;
            in.floorGrounded = fr.grounded;
            in.jump = fr.jump;
            in.skating = fr.skating;
            CharacterPoseAnimator::NextState(m, in, fr.dt);
            EXPECT_EQ(m.state, fr.expected) << s.what << ", frame " << i;
            ++i;
        }
    }
}

TEST(CharacterPose, AnimatorParametersDriveTheFigure) {
    engine::HeadlessEngine engine;
    engine::GameObject* go = engine::GameObject::Create("Character");
    // The object stays inactive until all three components are attached, so none of them starts
    // while one it works with is still absent.
    go->SetActive(false);
    auto* animator = go->AddComponent<engine::Animator>();
    auto* figure = go->AddComponent<CharacterFigure>();
    auto* poses = go->AddComponent<CharacterPoseAnimator>();
    go->SetActive(true);
    ASSERT_NE(go->GetComponent<engine::MeshRenderer>(), nullptr);

    animator->SetBool("FloorGrounded", true);
    animator->SetFloat("RunningSpeed", 1.0f);
    animator->SetLayerWeight(1, 1.0f);
    engine.Step(30);
    EXPECT_EQ(poses->State(), State::Run);
    EXPECT_GT(poses->RunPhase(), 0.0f);
    EXPECT_GT(figure->Pose().lean, 10.0f);  // leaning into the run

    // The near foot is ahead of the far one a quarter into the stride, behind it at three quarters
    // (posed by hand: the state machine stands aside).
    poses->SetEnabled(false);
    // Phases 0.25 and 0.75 are half a stride apart, so the feet must have swapped. The step after
    // SetPose gives the figure a frame to take up the pose before PartCenter is read.
    figure->SetPose(CharacterPose::Run(0.25f, 1));
    engine.Step(1);
    EXPECT_GT(figure->PartCenter(CharacterFigure::Part::NearShin).x, figure->PartCenter(CharacterFigure::Part::FarShin).x);
    figure->SetPose(CharacterPose::Run(0.75f, 1));
    engine.Step(1);
    EXPECT_LT(figure->PartCenter(CharacterFigure::Part::NearShin).x, figure->PartCenter(CharacterFigure::Part::FarShin).x);

    // Without this the hand-set run pose would stay and the skating parameters below would have no
    // effect.
    poses->SetEnabled(true);

    // Skating: the trigger is consumed and the board tilts with the slope.
    animator->SetTrigger("SwitchToSkating");
    animator->SetFloat("SkateAngle", 0.75f);
    // FloorGrounded is still true from the run, so the trigger leads to Skate and not to an air
    // pose.
    engine.Step(30);
    EXPECT_EQ(poses->State(), State::Skate);
    EXPECT_FALSE(animator->IsTriggerSet("SwitchToSkating"));
    EXPECT_GT(figure->Pose().roll, 15.0f);

    // Jump: rising tucks the knees, the head stays above the feet.
    animator->SetBool("FloorGrounded", false);
    // Jump is set for a single frame. In the last script above, a second frame in a row with jump
    // set turns Jump into DoubleJump, which would fail the state check below.
    animator->SetBool("Jump", true);
    animator->SetFloat("JumpParam", 0.0f);
    engine.Step(1);
    animator->SetBool("Jump", false);
    engine.Step(20);
    EXPECT_EQ(poses->State(), State::Jump);
    EXPECT_LT(figure->Pose().shin[0], -60.0f);
    EXPECT_GT(figure->PartCenter(CharacterFigure::Part::Head).y, figure->PartCenter(CharacterFigure::Part::NearShin).y);
}

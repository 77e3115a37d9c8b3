#pragma once
// The showcase's demo HUD: a top bar with a running clock and a bold label, a radial countdown that
// empties and refills, and a boost bar filled from the left, so a screenshot of "Showcase" shows
// text and filled images over the world.
namespace engine {
class Scene;
}

void AddShowcaseHud(engine::Scene& scene);
// "ShowcaseHud": the same HUD alone (no camera, a black screen), to measure an interface-only frame.
void RegisterShowcaseHudScene();

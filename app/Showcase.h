#pragma once
// "Showcase": a small code-built scene that shows the look of the game (red, blue and neutral
// platforms with their colour markings, the character, fog and sky colour) until level scenes are
// drawn. Registered on demand because a runtime reset forgets code-built scenes.
void RegisterShowcaseScene();

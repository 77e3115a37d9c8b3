#pragma once
// MenuScreen: what the small menu screens share.
//
//   BackKeyPressed()      Escape / pad B / Start pressed this frame while the event system has no
//                         selection. With a selection the event system sends the cancel to it and
//                         up to the screen's ICancelHandler; without one (a mouse player who never
//                         selected anything) this keeps back working.
//   SelectFirst(object)   makes `object` the selected control (keyboard and pad players start there)
//   SaveGameData(screen)  writes the progress file; a failed write is logged with the screen's name
//                         and the screen goes on (the settings stay in memory until the next save)
//   PlayMenuMove()        the menu move sound, when the menu sound manager can be had
namespace engine {
class GameObject;
}

namespace MenuScreen {
bool BackKeyPressed();
void SelectFirst(engine::GameObject* object);
void SaveGameData(const char* screen);
void PlayMenuMove();
}  // namespace MenuScreen

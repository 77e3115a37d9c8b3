#pragma once
// DeviceLibraries: the libraries of the window, input, sound and text drawing (SDL2, OpenAL,
// FreeType, HarfBuzz, FriBidi), loaded on the first call into them instead of at program start.
//
// A headless run (`dichroma simulate`, the levels tests, the bot) needs none of them, yet loading
// them with their own dependencies (X11, Wayland, PulseAudio, ALSA, GLib ...: some sixty shared
// objects) and relocating them cost about 10 ms of every process, more than the level load.
// On x86-64 Linux the engine therefore does not link them: DeviceLibraries.cpp defines each
// function the program calls as a small stub that jumps through a pointer. The pointer starts at a
// binder, which on the first call loads the library (dlopen), looks the function up (dlsym),
// stores its address in the pointer and goes on into it with the caller's arguments untouched.
// Later calls cost one indirect jump. Other systems link the libraries as usual (Lazy() false).
//
//   DeviceLibraries::Lazy()                           true when the stubs are in use
//   DeviceLibraries::Loaded(DeviceLibrary::OpenAL)    whether any OpenAL function was called
//
// A function the code starts to use must be added to the list in DeviceLibraries.cpp; the link
// fails with "undefined reference" until it is. A library that cannot be loaded (not installed)
// or lacks a function ends the program with a message naming both, exit code 127, as the
// system's loader did before when the library was missing at start.
namespace engine {

enum class DeviceLibrary { SDL2, OpenAL, FreeType, HarfBuzz, FriBidi };

struct DeviceLibraries {
  static bool Lazy();
  static bool Loaded(DeviceLibrary library);
  // The library's file name ("libopenal.so.1").
  static const char* FileName(DeviceLibrary library);
};

}  // namespace engine

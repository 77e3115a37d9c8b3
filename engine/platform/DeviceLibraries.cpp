/*
 * Lets the program start without its device libraries and load each one on the first call into it,
 * when the lazy build option is on. One macro list generates a slot, a table row and a pair of
 * assembly stubs for each function. A call enters the stub and jumps through the slot, which at
 * first leads to the binder; DichromaDeviceBindSlot then opens the library, finds the function and
 * overwrites the slot, so later calls jump straight to the real code. With the option off,
 * ordinary linking does this work and the query methods give fixed answers.
 */
#include "engine/platform/DeviceLibraries.h"

#if DICHROMA_LAZY_DEVICE_LIBRARIES

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

// Every function of the device libraries that the program calls, with the library it is in.
// F(library, function). Keep it sorted by library, then name.
#define DICHROMA_DEVICE_FUNCTIONS(F) \
  F(SDL2, SDL_CaptureMouse) \
  F(SDL2, SDL_ClearQueuedAudio) \
  F(SDL2, SDL_CloseAudioDevice) \
  F(SDL2, SDL_CreateRGBSurfaceWithFormatFrom) \
  F(SDL2, SDL_CreateSystemCursor) \
  F(SDL2, SDL_CreateWindow) \
  F(SDL2, SDL_DestroyWindow) \
  F(SDL2, SDL_FreeCursor) \
  F(SDL2, SDL_FreeSurface) \
  F(SDL2, SDL_GL_CreateContext) \
  F(SDL2, SDL_GL_DeleteContext) \
  F(SDL2, SDL_GL_GetCurrentContext) \
  F(SDL2, SDL_GL_GetCurrentWindow) \
  F(SDL2, SDL_GL_GetDrawableSize) \
  F(SDL2, SDL_GL_SetAttribute) \
  F(SDL2, SDL_GL_SetSwapInterval) \
  F(SDL2, SDL_GL_SwapWindow) \
  F(SDL2, SDL_GameControllerAddMappingsFromRW) \
  F(SDL2, SDL_GameControllerClose) \
  F(SDL2, SDL_GameControllerGetAxis) \
  F(SDL2, SDL_GameControllerGetButton) \
  F(SDL2, SDL_GameControllerGetJoystick) \
  F(SDL2, SDL_GameControllerName) \
  F(SDL2, SDL_GameControllerOpen) \
  F(SDL2, SDL_GetClipboardText) \
  F(SDL2, SDL_GetCurrentVideoDriver) \
  F(SDL2, SDL_GetError) \
  F(SDL2, SDL_GetGlobalMouseState) \
  F(SDL2, SDL_GetKeyboardFocus) \
  F(SDL2, SDL_GetModState) \
  F(SDL2, SDL_GetMouseFocus) \
  F(SDL2, SDL_GetMouseState) \
  F(SDL2, SDL_GetPerformanceCounter) \
  F(SDL2, SDL_GetPerformanceFrequency) \
  F(SDL2, SDL_GetPrefPath) \
  F(SDL2, SDL_GetPreferredLocales) \
  F(SDL2, SDL_GetQueuedAudioSize) \
  F(SDL2, SDL_GetWindowFlags) \
  F(SDL2, SDL_GetWindowPosition) \
  F(SDL2, SDL_GetWindowSize) \
  F(SDL2, SDL_InitSubSystem) \
  F(SDL2, SDL_JoystickGetDeviceInstanceID) \
  F(SDL2, SDL_JoystickInstanceID) \
  F(SDL2, SDL_OpenAudioDevice) \
  F(SDL2, SDL_PauseAudioDevice) \
  F(SDL2, SDL_PollEvent) \
  F(SDL2, SDL_QueueAudio) \
  F(SDL2, SDL_QuitSubSystem) \
  F(SDL2, SDL_RWFromFile) \
  F(SDL2, SDL_SetClipboardText) \
  F(SDL2, SDL_SetCursor) \
  F(SDL2, SDL_SetHint) \
  F(SDL2, SDL_SetWindowFullscreen) \
  F(SDL2, SDL_SetWindowIcon) \
  F(SDL2, SDL_SetWindowTitle) \
  F(SDL2, SDL_ShowCursor) \
  F(SDL2, SDL_WarpMouseInWindow) \
  F(SDL2, SDL_free) \
  F(OpenAL, alBufferData) \
  F(OpenAL, alDeleteBuffers) \
  F(OpenAL, alDeleteSources) \
  F(OpenAL, alGenBuffers) \
  F(OpenAL, alGenSources) \
  F(OpenAL, alGetError) \
  F(OpenAL, alGetSourcef) \
  F(OpenAL, alGetSourcei) \
  F(OpenAL, alListenerf) \
  F(OpenAL, alSource3f) \
  F(OpenAL, alSourcePause) \
  F(OpenAL, alSourcePlay) \
  F(OpenAL, alSourceStop) \
  F(OpenAL, alSourcef) \
  F(OpenAL, alSourcei) \
  F(OpenAL, alcCloseDevice) \
  F(OpenAL, alcCreateContext) \
  F(OpenAL, alcDestroyContext) \
  F(OpenAL, alcGetProcAddress) \
  F(OpenAL, alcGetString) \
  F(OpenAL, alcIsExtensionPresent) \
  F(OpenAL, alcMakeContextCurrent) \
  F(OpenAL, alcOpenDevice) \
  F(FreeType, FT_Done_Face) \
  F(FreeType, FT_Get_Char_Index) \
  F(FreeType, FT_Init_FreeType) \
  F(FreeType, FT_Load_Glyph) \
  F(FreeType, FT_MulFix) \
  F(FreeType, FT_New_Face) \
  F(FreeType, FT_Outline_Embolden) \
  F(FreeType, FT_Render_Glyph) \
  F(FreeType, FT_Set_Pixel_Sizes) \
  F(HarfBuzz, hb_blob_create_from_file) \
  F(HarfBuzz, hb_blob_destroy) \
  F(HarfBuzz, hb_buffer_add_codepoints) \
  F(HarfBuzz, hb_buffer_clear_contents) \
  F(HarfBuzz, hb_buffer_create) \
  F(HarfBuzz, hb_buffer_get_glyph_infos) \
  F(HarfBuzz, hb_buffer_get_glyph_positions) \
  F(HarfBuzz, hb_buffer_guess_segment_properties) \
  F(HarfBuzz, hb_buffer_set_direction) \
  F(HarfBuzz, hb_buffer_set_language) \
  F(HarfBuzz, hb_buffer_set_script) \
  F(HarfBuzz, hb_face_create) \
  F(HarfBuzz, hb_face_destroy) \
  F(HarfBuzz, hb_face_get_glyph_count) \
  F(HarfBuzz, hb_font_create) \
  F(HarfBuzz, hb_font_destroy) \
  F(HarfBuzz, hb_font_set_scale) \
  F(HarfBuzz, hb_language_from_string) \
  F(HarfBuzz, hb_language_get_default) \
  F(HarfBuzz, hb_ot_layout_has_positioning) \
  F(HarfBuzz, hb_shape) \
  F(HarfBuzz, hb_unicode_funcs_get_default) \
  F(HarfBuzz, hb_unicode_script) \
  F(FriBidi, fribidi_get_bidi_types) \
  F(FriBidi, fribidi_get_bracket_types) \
  F(FriBidi, fribidi_get_par_embedding_levels_ex)

namespace engine {
namespace {

// State of one shared library. The handle is never closed, because the filled slots keep pointing
// into the library until the process ends.
struct Library {
  const char* fileName;
  void* handle = nullptr;
  bool loaded = false;
};

// Indexed by the number of the DeviceLibrary enumerator, so the rows must stay in the enum's
// order; a swapped pair would open the wrong file and fail at the symbol lookup. The handle and
// loaded fields take their defaults.
Library gLibraries[] = {
    {"libSDL2-2.0.so.0"}, {"libopenal.so.1"}, {"libfreetype.so.6"}, {"libharfbuzz.so.0"}, {"libfribidi.so.0"},
};

Library& Of(DeviceLibrary library) { return gLibraries[static_cast<int>(library)]; }

}  // namespace
}  // namespace engine

// Per function: the pointer its stub jumps through ("DichromaDeviceSlot_<name>"), at first the
// function's binder ("DichromaDeviceBind_<name>").
extern "C" {
// For SDL_PollEvent this makes DichromaDeviceSlot_SDL_PollEvent, holding the address of
// DichromaDeviceBind_SDL_PollEvent. C linkage keeps both names unmangled, since the assembly text
// below spells them out. The binder is declared as void() whatever the real signature is, because
// C++ code only takes its address.
#define DICHROMA_DECLARE_SLOT(library, name)     \
  void DichromaDeviceBind_##name();              \
  __attribute__((visibility("hidden"))) void* DichromaDeviceSlot_##name = reinterpret_cast<void*>(&DichromaDeviceBind_##name);
// The list is expanded three times: here for the slots, then for kFunctions, then for the stubs. A
// function added to the list therefore gets all three, but a new library also needs an enumerator
// and a file name row.
DICHROMA_DEVICE_FUNCTIONS(DICHROMA_DECLARE_SLOT)
#undef DICHROMA_DECLARE_SLOT
}

namespace {

// Links a slot back to the symbol and library it stands for. The slot's address is the lookup key,
// as it is the only thing a binder passes on.
struct DeviceFunction {
  void** slot;
  const char* name;
  engine::DeviceLibrary library;
};

const DeviceFunction kFunctions[] = {
#define DICHROMA_FUNCTION_ENTRY(library, name) {&DichromaDeviceSlot_##name, #name, engine::DeviceLibrary::library},
    DICHROMA_DEVICE_FUNCTIONS(DICHROMA_FUNCTION_ENTRY)
#undef DICHROMA_FUNCTION_ENTRY
};

// Guards the library handles, the loaded flags and the writing of slots. Its constructor is
// constexpr, so it is ready even when another file's static initializer makes the first device
// call.
std::mutex gBindMutex;

// Ends the process, because a binder has no error value that would suit every function signature.
// _Exit skips static destructors and exit handlers; the caller still holds gBindMutex, and a
// destructor calling an unbound device function would try to lock it again.
[[noreturn]] void Unavailable(const char* fileName, const char* function, const char* why) {
  std::fprintf(stderr, "dichroma: cannot use %s (needed for %s): %s\n", fileName, function, why ? why : "unknown error");
  std::fflush(stderr);
  std::_Exit(127);
}

}  // namespace

// Called by the binders with the slot of the function being called: loads its library when
// needed, stores the function's address in the slot and returns it. Several threads may arrive
// at once; the slot is written once, under the lock.
extern "C" __attribute__((visibility("hidden"))) void* DichromaDeviceBindSlot(void** slot) {
  std::lock_guard<std::mutex> lock(gBindMutex);
  // A linear search is enough, since a function comes here only until its slot is filled. A second
  // thread that entered the binder before that waits for the lock, looks up the same address and
  // stores it again.
  for (const DeviceFunction& function : kFunctions) {
    if (function.slot != slot) continue;
    engine::Library& library = engine::Of(function.library);
    if (!library.handle) {
      // RTLD_LOCAL keeps the library's symbols out of the global scope; they are reached through
      // this handle alone. dlerror has to be read right after the failing call, as a later dl call
      // can replace its message.
      library.handle = dlopen(library.fileName, RTLD_LAZY | RTLD_LOCAL);
      if (!library.handle) Unavailable(library.fileName, function.name, dlerror());
    }
    void* address = dlsym(library.handle, function.name);
    if (!address) Unavailable(library.fileName, function.name, dlerror());
    library.loaded = true;
    // The stubs read the slot without the lock, so the pointer is stored in one atomic step:
    // another thread jumps either to the binder or to the finished address. The release order
    // makes the loading work visible before the pointer.
    __atomic_store_n(slot, address, __ATOMIC_RELEASE);
    return address;
  }
  // Reached only when a slot is missing from kFunctions, which the shared list rules out for the
  // generated stubs.
  Unavailable("a device library", "an unlisted function", "its stub has no entry");
}

// The stubs. Each public name jumps through its slot. Each binder passes its slot in r11 (a
// register no call passes arguments in) to the common binder, which keeps every argument
// register (the six integer ones, rax with the vector count of a variadic call, xmm0-7), calls
// DichromaDeviceBindSlot on a 16-byte aligned stack, restores them and jumps to the function as
// if it had been called directly: its return goes straight back to the original caller.
asm(R"(
  .pushsection .text
  .p2align 4
  .type DichromaDeviceBindCommon, @function
DichromaDeviceBindCommon:
  push %rbp
  mov %rsp, %rbp
  push %rdi
  push %rsi
  push %rdx
  push %rcx
  push %r8
  push %r9
  push %rax
  push %r11
  sub $128, %rsp
  movdqu %xmm0, 0(%rsp)
  movdqu %xmm1, 16(%rsp)
  movdqu %xmm2, 32(%rsp)
  movdqu %xmm3, 48(%rsp)
  movdqu %xmm4, 64(%rsp)
  movdqu %xmm5, 80(%rsp)
  movdqu %xmm6, 96(%rsp)
  movdqu %xmm7, 112(%rsp)
  mov %r11, %rdi
  call DichromaDeviceBindSlot
  mov %rax, %r10
  movdqu 0(%rsp), %xmm0
  movdqu 16(%rsp), %xmm1
  movdqu 32(%rsp), %xmm2
  movdqu 48(%rsp), %xmm3
  movdqu 64(%rsp), %xmm4
  movdqu 80(%rsp), %xmm5
  movdqu 96(%rsp), %xmm6
  movdqu 112(%rsp), %xmm7
  add $128, %rsp
  pop %r11
  pop %rax
  pop %r9
  pop %r8
  pop %rcx
  pop %rdx
  pop %rsi
  pop %rdi
  pop %rbp
  jmp *%r10
  .size DichromaDeviceBindCommon, .-DichromaDeviceBindCommon
  .popsection
)");

// Emits two entry points: the public name, which jumps to the address held in the slot, and the
// binder, which loads the address of the slot itself into r11. Both jump and never call, so the
// return address and any stack arguments stay where the real function expects them. Both start
// with endbr64 because they can be reached by an indirect branch. Hidden visibility keeps the
// public names out of the dynamic symbol table, so a loaded library cannot bind its own calls to
// these stubs. The pushsection and popsection pair puts the assembler back in the section it was
// in.
#define DICHROMA_STUB(library, name)                                             \
  asm(".pushsection .text\n"                                                     \
      ".p2align 4\n"                                                             \
      ".globl " #name "\n"                                                       \
      ".hidden " #name "\n"                                                      \
      ".type " #name ", @function\n" #name ":\n"                                 \
      "  endbr64\n"                                                              \
      "  jmp *DichromaDeviceSlot_" #name "(%rip)\n"                              \
      ".size " #name ", .-" #name "\n"                                           \
      ".globl DichromaDeviceBind_" #name "\n"                                    \
      ".hidden DichromaDeviceBind_" #name "\n"                                   \
      ".type DichromaDeviceBind_" #name ", @function\n"                          \
      "DichromaDeviceBind_" #name ":\n"                                          \
      "  endbr64\n"                                                              \
      "  lea DichromaDeviceSlot_" #name "(%rip), %r11\n"                         \
      "  jmp DichromaDeviceBindCommon\n"                                         \
      ".size DichromaDeviceBind_" #name ", .-DichromaDeviceBind_" #name "\n"     \
      ".popsection\n");
// On entry rsp is 8 off a 16-byte boundary; the common binder's push of rbp corrects that, and its
// eight further pushes (64 bytes) and 128 bytes for xmm0-7 keep it aligned for the call.
DICHROMA_DEVICE_FUNCTIONS(DICHROMA_STUB)
#undef DICHROMA_STUB

namespace engine {

bool DeviceLibraries::Lazy() { return true; }

// False until the first function of the library has been bound; asking does not load it. It takes
// the binding lock, so it can wait while another thread is loading a library.
bool DeviceLibraries::Loaded(DeviceLibrary library) {
  std::lock_guard<std::mutex> lock(gBindMutex);
  return Of(library).loaded;
}

// Needs no lock, because the file names are not changed after initialization.
const char* DeviceLibraries::FileName(DeviceLibrary library) { return Of(library).fileName; }

}  // namespace engine

#else  // linked as usual

namespace engine {

namespace {
// The same names in the same order as gLibraries, again indexed by the enumerator's number.
constexpr const char* kFileNames[] = {"libSDL2-2.0.so.0", "libopenal.so.1", "libfreetype.so.6", "libharfbuzz.so.0",
                                      "libfribidi.so.0"};
}

bool DeviceLibraries::Lazy() { return false; }
// Ordinary linking has the system's loader bring the libraries in before the program runs, so the
// answer does not depend on which one is asked about.
bool DeviceLibraries::Loaded(DeviceLibrary) { return true; }
const char* DeviceLibraries::FileName(DeviceLibrary library) { return kFileNames[static_cast<int>(library)]; }

}  // namespace engine

#endif

#pragma once
// SingletonRegistry: forgets the static state of every Singleton<T> and PersistentSingleton<T>
// (remembered instance, quitting flag) when the engine's runtime is reset, so that a fresh
// runtime (each test's HeadlessEngine) starts as a freshly started program would.
//
// Each manager type registers itself the first time its state is used; the registry hooks
// itself into the engine's reset.
namespace singleton_detail {
using ResetFunction = void (*)();
void RegisterReset(ResetFunction reset);
void ResetAll();
}  // namespace singleton_detail

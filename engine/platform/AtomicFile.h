#pragma once
// WriteFileAtomically: replace a file's contents so that a crash or a full disk at any moment
// leaves either the old file or the new one, never a mix.
//
//   std::string error;
//   if (!engine::WriteFileAtomically(dir / "settings.json", text, &error)) Log(error);
//
// Writes a temporary file in the same folder ("<name>.tmp-XXXXXX"), flushes it to disk, renames
// it over the target and flushes the folder. On failure the temporary file is removed, the old
// file is untouched and error holds a message naming the file and the cause. Files inside a
// disposable data folder (Platform::SetPersistentDataDisposable) are replaced the same way but
// not flushed: the folder goes away with the run.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error);
}

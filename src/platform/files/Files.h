// Whole files on disk.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// None when it is not a regular file or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);
// Who may read a file that is written: the user alone (the game's own files), or whoever the umask lets
// (what a tool makes for others to see).
enum class Readers { user, umask };
// Replaces the file in one step. Throws std::system_error.
void replaceFile(const std::filesystem::path& path, std::string_view bytes, Readers readers = Readers::user);
// Makes a folder and its parents, for the user alone. Throws std::filesystem::filesystem_error.
void makePrivateFolder(const std::filesystem::path& path);

// A name that stays in its folder: not empty, not hidden, without separators or control characters.
bool isPlainFileName(std::string_view name);
// The folder that holds the running program.
std::filesystem::path programFolder();

}  // namespace vantor

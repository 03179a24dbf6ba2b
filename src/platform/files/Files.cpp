#include "platform/files/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <system_error>

namespace vantor {
namespace fs = std::filesystem;
namespace {

// Leaves room in a file name for the temporary file's additions.
constexpr std::size_t longestName = 200;

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return true;
}

// Hidden, so that no plain name can collide with it. The kernel takes the umask off `mode`. The name
// is unique to this process, and one left by a process that had its number is stepped over.
int createTemporary(const fs::path& path, mode_t mode, std::string& name) {
    static std::atomic<unsigned> made = 0;
    for (;;) {
        name = path.parent_path() / fmt::format(".{}.{}-{}", path.filename().string(), ::getpid(), made++);
        const int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file >= 0 || errno != EEXIST) return file;
    }
}

// Makes a rename in the folder last through a power cut.
void syncFolder(const fs::path& folder) {
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    ::fsync(handle);
    ::close(handle);
}

}  // namespace

std::optional<std::string> readFile(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

void replaceFile(const fs::path& path, std::string_view bytes, Readers readers) {
    std::string temporary;
    const int file = createTemporary(path, readers == Readers::user ? 0600 : 0666, temporary);
    const bool replaced = file >= 0 && writeAll(file, bytes) && ::fsync(file) == 0 &&
                          ::rename(temporary.c_str(), path.c_str()) == 0;
    const int cause = errno;
    if (file >= 0) ::close(file);
    if (replaced) return syncFolder(path.parent_path());
    if (file >= 0) ::unlink(temporary.c_str());
    throw std::system_error(cause, std::generic_category(), path.filename());
}

void makePrivateFolder(const fs::path& path) {
    if (fs::create_directories(path)) fs::permissions(path, fs::perms::owner_all);
}

bool isPlainFileName(std::string_view name) {
    const auto forbidden = [](unsigned char c) { return c == '/' || c == '\\' || c < ' '; };
    return !name.empty() && name.size() <= longestName && name.front() != '.' &&
           std::ranges::none_of(name, forbidden);
}

fs::path programFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace vantor

/*
 * Serves the game's files from one folder by checked relative path, and keeps each picture it has
 * loaded as a texture in a map. Direct reads, posted reads and picture loads go through `read`, so
 * the path check, the count and the log of missing files apply to them alike. The map is asked
 * first, so a known picture costs no read.
 */
#include "platform/files/Package.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/core/Strings.h"
#include "platform/files/Files.h"
#include "platform/time/Loop.h"

namespace vantor {

Package::Package(Loop& loop, Renderer& renderer, std::filesystem::path folder)
    : loop_(loop), renderer_(renderer), folder_(std::move(folder)) {}

std::optional<std::string> Package::read(std::string_view path) const {
    ++readCount_;
    // The check comes before the disk is touched: "image/../x" fails because ".." starts with a
    // dot.
    auto bytes =
        std::ranges::all_of(split(path, "/"), isPlainFileName) ? readFile(folder_ / path) : std::nullopt;
    if (!bytes) log::missing("file", path);
    return bytes;
}

void Package::fetch(Owner owner, std::string path, FileCallback done) const {
    // The task holds a bare `this`, so the package must still exist when it runs.
    loop_.post(std::move(owner),
               [this, path = std::move(path), done = std::move(done)] { done(read(path)); });
}

TexturePtr Package::picture(std::string_view path) {
    if (const auto known = pictures_.find(path); known != pictures_.end()) return known->second;
    const auto bytes = read(path);
    if (!bytes) return nullptr;
    const auto bitmap = Bitmap::decode(*bytes);
    if (!bitmap) {
        log::missing("picture", path);
        return nullptr;
    }
    return pictures_[std::string(path)] =
               renderer_.createTexture(*bitmap, {.source = source(std::string(path))});
}

PictureSource Package::source(std::string path) {
    return [path = std::move(path)]() -> std::optional<Bitmap> {
        const auto bytes = platform().package.read(path);
        return bytes ? Bitmap::decode(*bytes) : std::nullopt;
    };
}

}  // namespace vantor

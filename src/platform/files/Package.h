// The files that ship with the game.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace vantor {

class Loop;

// Receives a file's bytes, or none when it cannot be read.
using FileCallback = std::function<void(std::optional<std::string>)>;

// Reads by relative path, such as "image/ui/yes.png". A path that would leave the package is
// missing like any other, and every missing file is logged.
class Package {
public:
    Package(Loop& loop, Renderer& renderer, std::filesystem::path folder);

    std::optional<std::string> read(std::string_view path) const;
    // The same as a later event.
    void fetch(Owner owner, std::string path, FileCallback done) const;

    // A picture as a texture, read once for the whole run; null when it cannot be loaded.
    TexturePtr picture(std::string_view path);

    // How many reads were asked for, so that a steady frame can be seen to read nothing.
    int readCount() const { return readCount_; }

    // Reads and decodes a picture of the current platform's package again, for a texture that is
    // rebuilt after a lost context.
    static PictureSource source(std::string path);

private:
    Loop& loop_;
    Renderer& renderer_;
    std::filesystem::path folder_;
    std::map<std::string, TexturePtr, std::less<>> pictures_;
    mutable int readCount_ = 0;
};

}  // namespace vantor

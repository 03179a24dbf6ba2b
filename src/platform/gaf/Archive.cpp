/*
 * Turns a ZIP bundle into timelines in stages. The constructor unpacks everything, files the
 * pictures in a shared image store and queues the configurations in `entries_`. `readNext` parses
 * one queued configuration per call; `makeTimelines` parses the rest, builds timelines on the
 * store and then drops the images. `configs_` fills in the order of `entries_`, so one index
 * serves both. As `makeTimelines` moves the configurations out, it has to be the last call.
 */
#include "platform/gaf/Archive.h"

#include <algorithm>
#include <cctype>

#include "platform/Platform.h"
#include "platform/files/Codecs.h"

namespace vantor::gaf {
namespace {

constexpr std::size_t maxUnpackedBytes = 64 << 20;
// Pictures have a limit of their own because a small PNG can decode to far more bytes than it
// takes up in the archive.
constexpr std::size_t maxBitmapBytes = 256 << 20;

ConversionError unreadable() {
    return ConversionError("onParseError", Fault::unreadableArchive);
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string baseName(const std::string& entryName) {
    // Without a slash `rfind` gives npos, and npos + 1 wraps to 0, so the whole name is kept;
    // "a/b.png" gives "b.png".
    return entryName.substr(entryName.rfind('/') + 1);
}

// The first PNG entry filed under `name`, decoded again.
PictureSource atlasSource(std::string packagePath, std::string name) {
    return [packagePath = std::move(packagePath), name = std::move(name)]() -> std::optional<Bitmap> {
        // Only the path and the name are held between calls, so each rebuild reads and unpacks the
        // whole archive again.
        const auto bytes = platform().package.read(packagePath);
        const auto entries = bytes ? unzip(*bytes, maxUnpackedBytes) : std::nullopt;
        if (!entries) return std::nullopt;
        for (const auto& entry : *entries)
            if (baseName(entry.name) == name) return Bitmap::decode(entry.bytes);
        return std::nullopt;
    };
}

}  // namespace

Archive::Archive(std::string_view zipBytes, std::string packagePath) : packagePath_(std::move(packagePath)) {
    auto entries = unzip(zipBytes, maxUnpackedBytes);
    if (!entries) throw unreadable();
    if (entries->empty()) throw ConversionError("zero file count in zip", Fault::emptyArchive);
    for (auto& entry : *entries) file(baseName(entry.name), std::move(entry.bytes));
}

void Archive::file(const std::string& name, std::string bytes) {
    const auto has = [&](const char* extension) { return name.find(extension) != name.npos; };
    if (has(".png")) {
        fileBitmap(name, bytes);
    } else if (const auto extension = lowered(name).find(".pkm"); extension != name.npos) {
        // Filed under a PNG name, so that a configuration asking for "hero.png" finds "hero.PKM".
        // Lowering keeps the length, so the position found also fits the original name.
        store_->addImage(name.substr(0, extension) + ".png", std::move(bytes));
    } else if (has(".json") || has(".gaf")) {
        // The id ends at the last dot: "hero.walk.gaf" becomes "hero.walk".
        entries_.push_back(
            {name.substr(0, name.rfind('.')), std::move(bytes), has(".json") ? readJson : readBinary});
    }
}

void Archive::fileBitmap(const std::string& name, std::string_view bytes) {
    auto bitmap = Bitmap::decode(bytes);
    if (!bitmap) throw unreadable();
    // Counted over all PNG entries together, and before the bitmap is moved into the store.
    bitmapBytes_ += bitmap->pixels.size();
    if (bitmapBytes_ > maxBitmapBytes) throw unreadable();
    bitmapSizes_.push_back({bitmap->width, bitmap->height});
    store_->addImage(name, std::move(*bitmap),
                     packagePath_.empty() ? PictureSource{} : atlasSource(packagePath_, name));
}

void Archive::readNext() {
    // The number of parsed configurations is the index of the next entry. Once all are read, `at`
    // throws std::out_of_range, so check `allRead` first. A failed parse adds nothing, and the
    // entry stays next.
    const Entry& entry = entries_.at(configs_.size());
    try {
        configs_.push_back(entry.read(entry.bytes));
    } catch (const ConversionError& error) {
        throw ConversionError(entry.id + ": " + error.what(), error.fault());
    }
}

std::vector<GAFTimeline> Archive::makeTimelines(const ErrorCallback& onMissingAtlas) {
    while (!allRead()) readNext();
    std::vector<GAFTimeline> timelines;
    for (std::size_t i = 0; i < configs_.size(); ++i) {
        // Has to precede the move in the next statement, which takes the configuration's contents.
        reportMissingAtlases(configs_[i], onMissingAtlas);
        const auto made = GAFTimeline::makeAll(entries_[i].id, std::move(configs_[i]), store_);
        // Checked before the insert, so that timelines from this same configuration do not count
        // as duplicates; only earlier configurations can clash.
        if (!made.empty() && std::ranges::count(timelines, entries_[i].id, &GAFTimeline::id) > 0) {
            throw std::runtime_error("Bundle error. More then one timeline use id: '" + made[0].uniqueId() +
                                     "'");
        }
        timelines.insert(timelines.end(), made.begin(), made.end());
    }
    // Waits until every configuration has used the store, and comes before the throw so that the
    // images go in that case too.
    store_->removeImages();
    if (timelines.empty()) throw std::runtime_error("No animations found.");
    return timelines;
}

void Archive::reportMissingAtlases(const Config& config, const ErrorCallback& report) const {
    for (const auto& atlas : config.atlases) {
        for (const auto& source : atlas.sources) {
            if (source == noAtlas || store_->hasImage(source)) continue;
            report(ConversionError("There is no texture atlas file '" + source + "' in zip",
                                   Fault::missingAtlas));
        }
    }
}

}  // namespace vantor::gaf

// An animation bundle on its way from ZIP bytes to timelines.
#pragma once

#include <functional>

#include "platform/gaf/GAFTimeline.h"
#include "platform/gaf/GafReader.h"

namespace vantor::gaf {

// Unpacks a bundle and reads its configurations one at a time, so that the caller can spread the work
// over several turns of the loop. Each step throws ConversionError for a bundle that is broken.
class Archive {
public:
    using ErrorCallback = std::function<void(const ConversionError&)>;

    // `packagePath`, when given, is where the bytes came from: the atlases' textures are rebuilt from
    // there after a lost context, rather than from copies of their pictures.
    explicit Archive(std::string_view zipBytes, std::string packagePath = {});

    // Of every PNG entry, whether or not a timeline uses it.
    const std::vector<Size>& bitmapSizes() const { return bitmapSizes_; }
    const GAFGFXData& store() const { return *store_; }

    bool allRead() const { return configs_.size() == entries_.size(); }
    void readNext();
    // The last step: reads what is left, makes the textures and frees the images. The timelines come
    // in archive order. An atlas that the bundle lacks is reported, and its parts stay blank.
    // Throws std::runtime_error when there is no timeline, or two configurations have one name.
    std::vector<GAFTimeline> makeTimelines(const ErrorCallback& onMissingAtlas);

private:
    struct Entry {
        std::string id;
        std::string bytes;
        Config (*read)(std::string_view);
    };

    void file(const std::string& name, std::string bytes);
    void fileBitmap(const std::string& name, std::string_view bytes);
    void reportMissingAtlases(const Config& config, const ErrorCallback& report) const;

    std::string packagePath_;
    std::shared_ptr<GAFGFXData> store_ = std::make_shared<GAFGFXData>();
    std::vector<Size> bitmapSizes_;
    std::size_t bitmapBytes_ = 0;
    std::vector<Entry> entries_;
    std::vector<Config> configs_;  // of the entries read so far
};

}  // namespace vantor::gaf

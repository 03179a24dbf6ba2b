// From a bundle's bytes to its timelines.
#pragma once

#include "platform/core/Object.h"
#include "platform/gaf/Archive.h"

namespace vantor {

// Converts one bundle, its configurations 40 ms apart so that the loading screen keeps moving. It
// touches no shared state: a bundle that fails, or whose converter is destroyed, leaves no trace.
// Make it with std::make_shared, which lets a callback drop it.
class ZipToGAFAssetConverter : public Object {
public:
    Callback onComplete;
    // Ends the conversion, unless the fault is a missing atlas.
    gaf::Archive::ErrorCallback onError;
    // Optional: the conversion has ended without a bundle, for whatever reason.
    Callback onFailure;
    // Optional: the package file of the bytes, from which textures are rebuilt after a lost context.
    std::string packagePath;

    // Calls back as later events.
    void convert(std::string data);

    // The results, once it is complete.
    std::vector<gaf::GAFTimeline> gafBundle;  // every timeline, in archive order
    double gpuUnits = 0;                      // what its bitmap atlases cost
    TexturePtr texture;                       // the last one made from a bitmap, if any

private:
    void setGPU(int width, int height);
    void schedule(double ms, Callback step);
    void convertNext();
    void drop();

    std::optional<gaf::Archive> archive_;
};

}  // namespace vantor

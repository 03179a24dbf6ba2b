/*
 * Splits a conversion into event loop steps: the first opens the archive and adds up its cost, and
 * the last makes the timelines. Every step runs through schedule, which on an exception drops the
 * partial results and calls onFailure.
 */
#include "anim/ZipToGAFAssetConverter.h"

#include "platform/Platform.h"

namespace vantor {
namespace {

constexpr double pixelsPerUnit = 512 * 512;
constexpr double msBetweenConfigurations = 40;

}  // namespace

void ZipToGAFAssetConverter::convert(std::string data) {
    schedule(0, [this, data = std::move(data)] {
        archive_.emplace(data, packagePath);
        for (const Size& size : archive_->bitmapSizes()) setGPU(size.width, size.height);
        convertNext();
    });
}

void ZipToGAFAssetConverter::setGPU(int width, int height) {
    // Dividing by a double keeps fractions: 1024 x 512 adds 2 units, 256 x 256 adds 0.25.
    gpuUnits += width * height / pixelsPerUnit;
}

void ZipToGAFAssetConverter::schedule(double ms, Callback step) {
    platform().loop.after(*this, ms, [this, step = std::move(step)] {
        try {
            step();
        } catch (const gaf::ConversionError& error) {
            drop();
            onError(error);
            if (onFailure) onFailure();
        } catch (const std::exception&) {
            drop();
            if (onFailure) onFailure();
            throw;
        }
    });
}

// What a failed bundle made goes at once, its textures too.
void ZipToGAFAssetConverter::drop() {
    archive_.reset();
    gafBundle.clear();
    texture.reset();
}

void ZipToGAFAssetConverter::convertNext() {
    if (!archive_->allRead()) archive_->readNext();
    // Checked again so that the last read goes straight on to the timelines: three configurations
    // need two waits, not three.
    if (!archive_->allRead()) return schedule(msBetweenConfigurations, [this] { convertNext(); });

    gafBundle = archive_->makeTimelines(onError);
    texture = archive_->store().lastBitmapTexture();
    archive_.reset();
    onComplete();
}

}  // namespace vantor

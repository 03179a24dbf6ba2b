// Small bundles made on the spot, and a device whose package holds them.
#pragma once

#include <gmock/gmock.h>

#include "anim/BundleCache.h"
#include "anim/GAFTimelinesManager.h"
#include "platform/files/Codecs.h"
#include "tools/gafwriter/GafWriter.h"
#include "tools/harness/Headless.h"

namespace vantor {

// A white picture.
std::string whitePng(int width, int height);
// One timeline of empty frames, whose atlas names `sources`.
gaf::Config plainConfig(int frames = 2, std::vector<std::string> sources = {});

// Uses everything that a frame can show, each in a place of its own; AnimationPixelsTest says where.
gaf::Config showcase();
// Its atlas image "0.png", at content-scale factor 2.
std::string showcasePng();

class AnimationTest : public testing::Test {
protected:
    explicit AnimationTest(bool realGl = false);
    ~AnimationTest() override;

    void addFile(const std::string& path, std::string_view bytes);
    void addBundle(const std::string& id, const std::vector<ZipEntry>& entries) {
        addFile("image/g/" + id, zip(entries));
    }
    // A clip of a bundle's first timeline, by way of no registry.
    static ClipPtr clipOf(const std::vector<ZipEntry>& entries);

    TemporaryFolder package;
    Headless device;
};

}  // namespace vantor

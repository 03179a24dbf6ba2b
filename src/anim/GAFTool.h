// The loader of a battle's animation bundles.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace vantor {

class ZipToGAFAssetConverter;

// Works through a list of bundle names, such as "cloud.zip", one at a time, and skips those that are
// loaded. It stops for good at a bundle that is missing or broken. A bundle is registered whole or
// not at all, so its owner may destroy the loader at any time, also from a callback.
class GAFTool : public Object {
public:
    using Progress = std::function<void(double percent)>;

    // `cb` is called after the last bundle and `jd` before each but the first, or `failed` when it
    // stops; none of them from in here.
    GAFTool(Callback cb, std::vector<std::string> a, Progress jd = {}, Callback failed = {});

private:
    void load();
    void convert(std::string bytes, std::string path);
    void registerBundle();
    void next();
    void fail();

    Callback callback, failed_;
    Progress loadingCallBack;
    std::vector<std::string> arr;  // the bundle names
    std::size_t idx = 0;           // the one in hand
    std::string ids;               // its id
    std::shared_ptr<ZipToGAFAssetConverter> converter_;
};

}  // namespace vantor

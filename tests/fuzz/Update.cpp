// Any bytes as the update archive, downloaded, stored entry by entry and read back as tables, the way
// the data update does it.
#include "base/DataManager.h"
#include "platform/files/Codecs.h"
#include "shell/FileTools.h"
#include "tests/fuzz/Fuzz.h"

VANTOR_FUZZ(update, data, size) {
    const std::string archive(vantor::fuzz::view(data, size));
    vantor::fuzz::Game game({archive});
    // The names that the version check would list: those of the archive, if it has any.
    vantor::FileTool::Names names;
    if (const auto entries = vantor::unzip(archive, 64 << 20))
        for (const auto& entry : *entries) names.push_back(entry.name);

    std::shared_ptr<vantor::FileTool> reader;
    const auto readBack = [&] {
        reader = std::make_shared<vantor::ReadFileTool>(names, vantor::FileTool::Reports{});
    };
    const vantor::FileTool::Reports reports{.done = readBack, .failed = [](const std::string&) {}};
    const auto unpacker = std::make_shared<vantor::LoadZipTool>(reports, readBack, [] {});
    game.device.run(2000);
    vantor::DataManager::dispose();
    return 0;
}

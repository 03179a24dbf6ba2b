// Any bytes as a file in the private folder: a key-value store, or a compressed table.
#include <fstream>

#include "base/DataManager.h"
#include "platform/files/Codecs.h"
#include "platform/files/Storage.h"
#include "shell/StoredFile.h"
#include "tests/fuzz/Fuzz.h"
#include "tools/harness/Headless.h"

// Writes the input to a temporary file, opens it as a key-value store, changes it and opens it
// again. Then tries the same bytes as LZMA and as zlib data, adding whatever unpacks as a table.
VANTOR_FUZZ(stored, data, size) {
    const std::string_view bytes = vantor::fuzz::view(data, size);
    vantor::TemporaryFolder folder;
    const auto file = folder.path() / "store.json";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    vantor::KeyValueStore store(file);
    (void)store.get("version");
    store.set("version", "2");
    // Has to come before the second store, which reads the same file while this one is still open.
    store.flush();
    (void)vantor::KeyValueStore(file).get("version");

    for (const auto& text : {vantor::lzmaDecompress(bytes, vantor::StoredFile::maxBytes),
                             vantor::zlibDecompress(bytes, vantor::StoredFile::maxBytes)})
        if (text) vantor::DataManager::addFile("sys_fuzz.txt", *text);
    vantor::DataManager::dispose();
    return 0;
}

// The app's private folder.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/files/Package.h"

namespace vantor {

// Texts by key, kept from run to run. A file that cannot be parsed is set aside, and the store
// starts empty.
class KeyValueStore {
public:
    explicit KeyValueStore(std::filesystem::path file);

    std::optional<std::string> get(std::string_view key) const;
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    void remove(const std::string& key) { values_.erase(key); }
    // Writes everything in one step. A failure is logged, and the values stay for this run.
    void flush() const;

private:
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
};

// Flat files under plain names (see `isPlainFileName`), and the key-value stores. The two lie in
// sub-folders of their own, so that no name from outside reaches anything but a stored file.
class Storage {
public:
    Storage(Loop& loop, std::filesystem::path folder);

    std::optional<std::string> read(std::string_view name) const;
    // The same as a later event.
    void fetch(Owner owner, std::string name, FileCallback done) const;
    // Replaces the file in one step. Throws std::runtime_error, also for a name that is not plain.
    void write(std::string_view name, std::string_view bytes) const;

    KeyValueStore& store(const std::string& name);

private:
    Loop& loop_;
    std::filesystem::path folder_;
    std::map<std::string, KeyValueStore> stores_;
};

}  // namespace vantor

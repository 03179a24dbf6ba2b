/*
 * Keeps two kinds of data in one folder: flat files, and stores of texts saved as JSON objects. A
 * store loads its file once, when it is built, then answers from memory; changes reach the disk
 * only through `flush`. Both kinds are written by `writeInto`, which makes the folders first and
 * then replaces the file whole.
 */
#include "platform/files/Storage.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "platform/time/Loop.h"

namespace vantor {
namespace fs = std::filesystem;
namespace {

constexpr const char* filesFolder = "files";
constexpr const char* storesFolder = "stores";

// Keeps an unreadable file, and any that were set aside before it, for whoever wants to mend it.
void setAside(const fs::path& file) {
    std::error_code error;
    fs::path aside;
    int number = 0;
    do {
        // The rename would replace an existing target, so a free number is sought first: with
        // "a.json.unreadable-1" present, the next is "a.json.unreadable-2".
        aside = fmt::format("{}.unreadable-{}", file.string(), ++number);
    } while (fs::exists(aside, error));
    fs::rename(file, aside, error);
    log::debug("the store cannot be read; set aside as " + aside.filename().string());
}

void writeInto(const fs::path& file, std::string_view bytes) {
    // The outer folder is made by a call of its own, because `makePrivateFolder` narrows the
    // permissions of only the folder it is given, not of parents created on the way.
    makePrivateFolder(file.parent_path().parent_path());
    makePrivateFolder(file.parent_path());
    replaceFile(file, bytes);
}

}  // namespace

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) {
    if (std::error_code error; !fs::exists(file_, error)) return;
    const auto json = nlohmann::json::parse(readFile(file_).value_or(""), nullptr, false);
    // Parsing reports bad text as a discarded value rather than an exception, and that is no
    // object. One value that is not a string condemns the whole file, as in {"a": "1", "b": 2}.
    if (!json.is_object() || !std::ranges::all_of(json, &nlohmann::json::is_string)) {
        setAside(file_);
        return;
    }
    for (const auto& [key, value] : json.items()) values_[key] = value;
}

std::optional<std::string> KeyValueStore::get(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : std::optional(found->second);
}

void KeyValueStore::flush() const {
    auto json = nlohmann::json::object();
    for (const auto& [key, value] : values_) json[key] = value;
    try {
        // Invalid UTF-8 is replaced in the output, since `dump` would otherwise throw an exception
        // that the handler below does not catch.
        writeInto(file_, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    } catch (const std::system_error& error) {
        log::error(std::string("cannot save ") + error.what());
    }
}

Storage::Storage(Loop& loop, fs::path folder) : loop_(loop), folder_(std::move(folder)) {}

std::optional<std::string> Storage::read(std::string_view name) const {
    return isPlainFileName(name) ? readFile(folder_ / filesFolder / name) : std::nullopt;
}

void Storage::fetch(Owner owner, std::string name, FileCallback done) const {
    loop_.post(std::move(owner),
               [this, name = std::move(name), done = std::move(done)] { done(read(name)); });
}

void Storage::write(std::string_view name, std::string_view bytes) const {
    // The errors of a failed write also derive from std::runtime_error, so one catch covers both
    // cases.
    if (!isPlainFileName(name)) throw std::runtime_error("not a plain file name");
    writeInto(folder_ / filesFolder / name, bytes);
}

KeyValueStore& Storage::store(const std::string& name) {
    // The store is built, and its file read, only on the first request for a name. Map nodes do
    // not move, so the reference stays valid as other stores are added.
    return stores_.try_emplace(name, folder_ / storesFolder / (name + ".json")).first->second;
}

}  // namespace vantor

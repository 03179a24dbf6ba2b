#include "shell/FileTools.h"

#include "base/DataManager.h"
#include "platform/Platform.h"
#include "platform/files/Files.h"
#include "shell/AlertUI.h"
#include "shell/GameUtil.h"
#include "shell/StoredFile.h"

namespace vantor {

namespace {

constexpr const char* updateFolder = "update/";
constexpr std::size_t maxUnpackedBytes = 16 << 20;

}  // namespace

void FileTool::start(Names names) {
    names_ = std::move(names);
    loadNext();
}

void FileTool::loadNext() {
    platform().loop.post(*this, [this] { index_ < names_.size() ? load(names_[index_]) : finish(); });
}

void FileTool::advance() {
    ++index_;
    loadNext();
    if (reports_.progress && index_ < names_.size())
        reports_.progress(static_cast<int>(100 * index_ / names_.size()));
}

void FileTool::finish() const {
    reports_.done();
}

void FileTool::fail(const std::string& what) const {
    if (reports_.failed) reports_.failed(what);
}

void FileTool::registerTable(const std::string& name, const std::optional<std::string>& text) {
    if (!text) return fail(name);
    DataManager::addFile(name, *text);
    advance();
}

void FileTool::download(const std::string& path, std::function<void(const std::string&)> received) {
    platform().http.send(*this, {GameUtil::addUrl + path}, [this, received](const HttpResponse& response) {
        response.ok ? received(response.body) : fail(response.error);
    });
}

void LocalFileTool::load(const std::string& name) {
    registerTable(name, platform().package.read("data/" + name));
}

void ReadFileTool::load(const std::string& name) {
    registerTable(name, StoredFile::read(name));
}

void DownFileTool::load(const std::string& name) {
    if (!isPlainFileName(name)) return fail(name);
    download(updateFolder + name, [this, name](const std::string& bytes) {
        const auto failure = StoredFile::write(name, bytes);
        failure ? fail(*failure) : advance();
    });
}

LoadZipTool::LoadZipTool(Reports reports, Callback broken, Callback entryLost)
    : FileTool(std::move(reports)), broken_(std::move(broken)), entryLost_(std::move(entryLost)) {
    download(std::string(updateFolder) + "file.zip", [this](const std::string& archive) { unpack(archive); });
}

void LoadZipTool::unpack(const std::string& archive) {
    auto entries = unzip(archive, maxUnpackedBytes);
    if (!entries || entries->size() > maxFiles) return broken_();
    // All in this one turn, so that a loader dropped meanwhile cannot leave half an update stored.
    for (const ZipEntry& entry : *entries) {
        if (!isPlainFileName(entry.name)) continue;
        if (const auto failure = StoredFile::write(entry.name, entry.bytes)) {
            AlertUI::show("解压zip错误" + *failure);
            entryLost_();
        }
    }
    finish();
}

}  // namespace vantor

#include "shell/DataUpdate.h"

#include "shell/AlertUI.h"
#include "shell/Cookies.h"
#include "shell/GameUtil.h"
#include "shell/UiUtil.h"

namespace vantor {

namespace {

constexpr int percentWhileDownloading = 30;

}  // namespace

DataUpdate::DataUpdate(std::string version, FileTool::Names names, Callback done)
    : fver(std::move(version)),
      files(std::move(names)),
      done_(std::move(done)),
      upToDate_(fver == GameUtil::fver) {}

void DataUpdate::init() {
    UiUtil::showLoadingBar();
    upToDate_ ? readFiles() : loadArchive();
}

void DataUpdate::loadArchive() {
    showTxt(percentWhileDownloading);
    auto reports = reportsFor([this] { readFiles(); });
    reports.progress = nullptr;  // the bar is left for the reading
    loader_ = std::make_shared<LoadZipTool>(
        std::move(reports), [this] { downloadFiles(); }, [this] { entryLost_ = true; });
}

void DataUpdate::downloadFiles() {
    loader_ = std::make_shared<DownFileTool>(files, reportsFor([this] { readFiles(); }));
}

void DataUpdate::readFiles() {
    loader_ = std::make_shared<ReadFileTool>(files, reportsFor([this] { readAllOk(); }));
}

void DataUpdate::readAllOk() {
    visible = false;
    UiUtil::closeLoadingBar();
    if (!entryLost_) Cookies::setVersion(fver);
    GameUtil::fver = fver;
    done_();
}

FileTool::Reports DataUpdate::reportsFor(Callback next) {
    return {.done = std::move(next),
            .progress = [this](int percent) { showTxt(percent); },
            .failed = [this](const std::string& what) { showFailure(what); }};
}

void DataUpdate::showFailure(const std::string& what) const {
    // Otherwise every later check would try the same bad file, and never download it again.
    if (upToDate_) Cookies::dropVersion();
    AlertUI::show("读取文件错误:" + what + ",请稍后重试.", 20, 3);
}

}  // namespace vantor

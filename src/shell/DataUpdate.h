// Bringing the tables up to the zone server's version.
#pragma once

#include "shell/FileTools.h"
#include "shell/LoadProessBar.h"

namespace vantor {

// The chain of loaders behind a progress bar. Tables of another version than the one in use come from
// the update archive or, when that is broken, one by one; then the stored files are read. A failure
// ends the chain with a toast.
class DataUpdate : public LoadProessBar {
public:
    // `done` runs when the tables are registered and `GameUtil::fver` names their version.
    DataUpdate(std::string version, FileTool::Names names, Callback done);

protected:
    void init() override;

private:
    void loadArchive();
    void downloadFiles();
    void readFiles();
    void readAllOk();
    FileTool::Reports reportsFor(Callback next);
    void showFailure(const std::string& what) const;

    std::string fver;       // the server's version
    FileTool::Names files;  // its tables
    Callback done_;
    bool upToDate_;           // the stored files are said to be of that version
    bool entryLost_ = false;  // some stored file may be of an older one
    std::shared_ptr<FileTool> loader_;
};

}  // namespace vantor

// The loaders that bring data tables to the device and into the registry.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/files/Codecs.h"

namespace vantor {

// Works through a list of files, each as an event of its own so that frames go on between them. A
// loader starts when it is made, and stops at its first failure or when it is dropped. Hold it by a
// shared_ptr: its callbacks may then replace it.
class FileTool : public Object {
public:
    // The most that a server may have the game store; a real update has a dozen.
    static constexpr std::size_t maxFiles = 256;

    using Names = std::vector<std::string>;
    struct Reports {
        Callback done;
        std::function<void(int percent)> progress;  // after each file but the last
        std::function<void(const std::string& what)> failed;
    };

protected:
    explicit FileTool(Reports reports) : reports_(std::move(reports)) {}

    void start(Names names);
    // Deals with one file, and ends, now or later, in `advance` or `fail`.
    virtual void load(const std::string& name) = 0;
    void advance();
    void finish() const;
    void fail(const std::string& what) const;
    // Registers a table file's text and advances; fails with the file's name when there is no text.
    void registerTable(const std::string& name, const std::optional<std::string>& text);
    // Hands over the bytes at a path on the zone server, or fails.
    void download(const std::string& path, std::function<void(const std::string&)> received);

private:
    void loadNext();

    Reports reports_;
    Names names_;
    std::size_t index_ = 0;
};

// Registers tables of the package's folder "data".
class LocalFileTool final : public FileTool {
public:
    LocalFileTool(Names names, Reports reports) : FileTool(std::move(reports)) { start(std::move(names)); }

private:
    void load(const std::string& name) override;
};

// Registers stored tables.
class ReadFileTool final : public FileTool {
public:
    ReadFileTool(Names names, Reports reports) : FileTool(std::move(reports)) { start(std::move(names)); }

private:
    void load(const std::string& name) override;
};

// Downloads files one by one from the zone server, and stores them.
class DownFileTool final : public FileTool {
public:
    DownFileTool(Names names, Reports reports) : FileTool(std::move(reports)) { start(std::move(names)); }

private:
    void load(const std::string& name) override;
};

// Downloads the zone server's update archive, and stores every entry that has a plain name, all at once.
class LoadZipTool final : public FileTool {
public:
    // `broken` runs in place of any report when what arrives is no archive. `entryLost` runs for each
    // entry that cannot be written; the others are stored all the same.
    LoadZipTool(Reports reports, Callback broken, Callback entryLost);

private:
    void unpack(const std::string& archive);
    void load(const std::string&) override {}  // it starts no list: the archive is stored in one turn

    Callback broken_, entryLost_;
};

}  // namespace vantor

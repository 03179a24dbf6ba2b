// The web and zone server over HTTP, for the game to embed or to run alone.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace vantor {

// The signing key of local play. It ships with the game, so it is no secret.
inline constexpr const char* kLocalSignKey = "maple-lane7";
inline constexpr std::size_t kSignKeyLength = 11;  // in characters; the game holds no other length

// The key in VANTOR_SIGN_KEY, or the local one when that is unset or empty. Never an option, since a
// command line shows in the list of processes. Throws std::runtime_error when its length is wrong.
std::string signKeyFromEnvironment();

// Raises this process's limit of open files as far as it may go: each connection takes one, and the
// usual limit is below the number of connections that a server alone accepts.
void raiseOpenFileLimit();

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 0;                        // 0: any free one
    std::filesystem::path dataFolder;    // the database goes into a hidden sub-folder of this
    std::filesystem::path tablesFolder;  // the sys_*.txt files, read once
    std::string signKey = kLocalSignKey;
    // Connections served at once, and of them from one address: 0 for the usual numbers, and fewer where
    // the limit of open files is low. A newcomer beyond the first takes a place of the address that holds
    // the most; one beyond the second is turned away.
    unsigned mostConnections = 0;
    unsigned mostConnectionsPerAddress = 0;
};

// Serves on its own threads from the end of its constructor until its destructor.
class LocalServer {
public:
    // Throws std::runtime_error when the tables, the database or the port cannot be had.
    explicit LocalServer(const ServerSettings& settings);
    ~LocalServer();

    int port() const;
    // Such as "http://127.0.0.1:40123", without a closing slash.
    std::string baseUrl() const;

private:
    struct Running;
    std::unique_ptr<Running> running_;
};

}  // namespace vantor

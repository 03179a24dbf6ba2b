// Any bytes as requests to the local server, past the sockets: each line is "GET path" or "POST path",
// and the lines after a POST, up to an empty one, are its URL-encoded form, a field a line. A POST that
// has a field "sign" with the value "?" is signed as the game would sign it, so that the fuzzer reaches
// the commands behind the signature check; a field "fver" of "?" becomes the tables' version, and a
// "pid" or "token" of "?" the one of the latest reply that had one.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/core/Strings.h"
#include "platform/files/Codecs.h"
#include "server/WebSite.h"
#include "tests/fuzz/Fuzz.h"
#include "tools/harness/Headless.h"

namespace {

std::string signature(const vantor::FormFields& form) {
    std::string text;
    for (const auto& [name, value] : form)
        if (name != "sign") text += fmt::format("{}{}={}", text.empty() ? "" : "&", name, value);
    return vantor::md5(text + vantor::kLocalSignKey);
}

const vantor::GameData& tables() {
    static const vantor::GameData data(VANTOR_TABLES);
    return data;
}

vantor::WebSite& site() {
    static vantor::TemporaryFolder folder;
    static vantor::WebSite site({.dataFolder = folder.path(), .tablesFolder = VANTOR_TABLES});
    return site;
}

}  // namespace

VANTOR_FUZZ(server, data, size) {
    std::map<std::string, std::string> latest = {{"fver", tables().version()}, {"pid", ""}, {"token", ""}};
    const auto lines = vantor::split(vantor::fuzz::view(data, size), "\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.starts_with("GET ")) {
            (void)site().get(std::string_view(line).substr(4), "127.0.0.1:1");
        } else if (line.starts_with("POST ")) {
            std::string body;
            for (++i; i < lines.size() && !lines[i].empty(); ++i)
                body += (body.empty() ? "" : "&") + lines[i];
            auto form = vantor::decodeForm(body);
            for (const auto& [name, value] : latest)
                if (const auto field = form.find(name); field != form.end() && field->second == "?")
                    field->second = value;
            if (const auto sign = form.find("sign"); sign != form.end() && sign->second == "?")
                sign->second = signature(form);
            const auto reply = nlohmann::json::parse(site().post(std::string_view(line).substr(5), form).body,
                                                     nullptr, false);
            for (const char* name : {"pid", "token"})
                if (reply.is_object() && reply.contains(name) && reply[name].is_string())
                    latest[name] = reply[name];
        }
    }
    return 0;
}

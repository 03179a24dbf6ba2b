#include "shell/Reply.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "platform/core/Numbers.h"
#include "platform/core/Strings.h"

namespace vantor {

namespace {

// A real reply is a few kilobytes; parsing many megabytes would hold up the frames.
constexpr std::size_t maxReplyBytes = 1 << 20;

}  // namespace

// Values are never copied or written out whole: both recurse, and a reply may nest without end.
std::optional<Reply> Reply::parse(std::string_view body) {
    if (body.size() > maxReplyBytes) return std::nullopt;
    // A name in another encoding is no reason to refuse the reply around it.
    const std::string wellFormed = encodeUtf8(decodeUtf8(trimmed(body)));
    Reply reply(std::make_shared<nlohmann::json>(nlohmann::json::parse(wellFormed, nullptr, false)));
    if (!reply.isObject()) return std::nullopt;
    return reply;
}

Reply Reply::operator[](std::string_view field) const {
    if (!isObject()) return Reply(nullptr);
    const auto found = value_->find(field);
    if (found == value_->end()) return Reply(nullptr);
    return Reply({value_, &*found});
}

bool Reply::present() const {
    return value_ && !value_->is_null();
}

bool Reply::isObject() const {
    return value_ && value_->is_object();
}

bool Reply::isScalar() const {
    return present() && !value_->is_structured();
}

std::string Reply::text() const {
    if (!isScalar()) return {};
    if (value_->is_string()) return value_->get<std::string>();
    if (value_->is_number_float()) return fmt::format("{}", value_->get<double>());  // 7.0 reads "7"
    return value_->dump();
}

int Reply::integer() const {
    return toInt(text());
}

std::vector<Reply> Reply::list() const {
    std::vector<Reply> entries;
    if (!value_ || !value_->is_array()) return entries;
    for (const auto& entry : *value_) entries.push_back(Reply({value_, &entry}));
    return entries;
}

}  // namespace vantor

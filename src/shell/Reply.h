// Reading what a server sent.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// A JSON reply, or a value inside one. Servers send numbers as text and text as numbers, and a
// broken one sends anything anywhere, so every question has an answer whatever the value's type.
class Reply {
public:
    // None unless the body is a JSON object of a sane size.
    static std::optional<Reply> parse(std::string_view body);

    // A field; absent when this is no object or lacks it.
    Reply operator[](std::string_view field) const;

    // There, and not null.
    bool present() const;
    bool isObject() const;
    // A text, a number or a flag.
    bool isScalar() const;
    // Of a text, a number or a flag; "" for anything else.
    std::string text() const;
    int integer() const;
    // The entries of a list; none for anything else.
    std::vector<Reply> list() const;

private:
    explicit Reply(std::shared_ptr<const nlohmann::json> value) : value_(std::move(value)) {}

    std::shared_ptr<const nlohmann::json> value_;  // keeps the whole document alive
};

}  // namespace vantor

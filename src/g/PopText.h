// The battle's tips.
#pragma once

#include <string>

#include "platform/scene/Node.h"

namespace vantor {

// A short yellow text that rises for a second from where it was placed, and removes itself.
class PopText : public Node {
public:
    explicit PopText(std::string s) : str(std::move(s)) {}

    const std::string str;

protected:
    void init() override;
};

}  // namespace vantor

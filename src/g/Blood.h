// Floating numbers.
#pragma once

#include <string>

#include "platform/scene/Node.h"

namespace vantor {

// A signed whole number in a digit set of the battle's atlas, centred on its parent's origin.
class MyNum : public Node {
public:
    // `e` is the prefix of the glyphs' names.
    MyNum(int n, std::string e) : num(n), ext(std::move(e)) {}

protected:
    void init() override;

private:
    int num;
    std::string ext;
};

enum class NumberColor {
    damage = 1,
    allyDamage = 2,  // dealt to the player's own side, under a charm
    energy = 3,
    healing = 4,
};

// A number that rises from a unit and shrinks on its way; a critical one shakes first.
class Blood : public Node {
public:
    Blood(int n, int xx, int t) : num(n), toX(xx), toY(t) {}

    int num;       // negative for damage
    int toX, toY;  // where it ends
    bool bj = false;
    NumberColor color = NumberColor::damage;

protected:
    void init() override;

private:
    void rise();
};

}  // namespace vantor

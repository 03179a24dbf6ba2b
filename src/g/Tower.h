// The buildings.
#pragma once

#include "g/Unit.h"

namespace vantor {

// A main base or, by its `body`, a guard tower that strikes every enemy near it. A building only
// takes damage: nothing moves it and no status holds on it.
class Tower : public Unit {
public:
    Tower() { body = Body::tower; }

    void update() override;
    void hurt(int n, Hurt d = Hurt::Normal, int dis = 100, bool bj = false) override;
    void setToDead();
    // One level up.
    void updateAttrib();

protected:
    void init() override;
    double barHeight() const override { return hei; }

private:
    const Row& row() const;
    void strike();

    int hei = 0;              // height of the health bar
    int addShandianTime = 0;  // the last strike
};

}  // namespace vantor

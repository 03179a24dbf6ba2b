/*
 * Turns a class name from the game's tables into a new hero. A fixed table pairs each name with a
 * function that builds that class, and createHero scans it from the front, so callers handle a
 * plain Role and need none of the hero headers.
 */
#include "g/heroes/Roster.h"

#include <array>

#include "g/heroes/Byakuya.h"
#include "g/heroes/Eren.h"
#include "g/heroes/Gaara.h"
#include "g/heroes/Gin.h"
#include "g/heroes/Ichigo.h"
#include "g/heroes/Inuyasha.h"
#include "g/heroes/Iori.h"
#include "g/heroes/Kakashi.h"
#include "g/heroes/Kenshin.h"
#include "g/heroes/Luffy.h"
#include "g/heroes/Mihawk.h"
#include "g/heroes/Naruto.h"
#include "g/heroes/Sanji.h"
#include "g/heroes/Sasuke.h"
#include "g/heroes/Seiya.h"
#include "g/heroes/Sesshou.h"
#include "g/heroes/Shanks.h"
#include "g/heroes/SunWuKong.h"
#include "g/heroes/Toushirou.h"
#include "g/heroes/Trunks.h"
#include "g/heroes/Uchiha.h"
#include "g/heroes/Usopp.h"
#include "g/heroes/Vegeta.h"
#include "g/heroes/Zoro.h"

namespace vantor {
namespace {

struct HeroClass {
    std::string_view name;
    std::shared_ptr<Role> (*make)();
};

// Gives every class the same signature, so that one plain function pointer type fits the whole
// table. H needs a public constructor without arguments.
template <class H>
std::shared_ptr<Role> make() {
    return std::make_shared<H>();
}

// A new hero needs its include, an entry here and a higher heroCount. Too many entries fail to
// compile, but too few leave blank ones with a null make, which an empty name would match.
constexpr std::array<HeroClass, GameUtil::heroCount> heroClasses{{
    {"Naruto", make<Naruto>},     {"Sasuke", make<Sasuke>},
    {"Luffy", make<Luffy>},       {"Zoro", make<Zoro>},
    {"Ichigo", make<Ichigo>},     {"Toushirou", make<Toushirou>},
    {"Iori", make<Iori>},         {"Seiya", make<Seiya>},
    {"Eren", make<Eren>},         {"SunWuKong", make<SunWuKong>},
    {"Inuyasha", make<Inuyasha>}, {"Kenshin", make<Kenshin>},
    {"Vegeta", make<Vegeta>},     {"Trunks", make<Trunks>},
    {"Usopp", make<Usopp>},       {"Sanji", make<Sanji>},
    {"Kakashi", make<Kakashi>},   {"Gaara", make<Gaara>},
    {"Gin", make<Gin>},           {"Byakuya", make<Byakuya>},
    {"Sesshou", make<Sesshou>},   {"Shanks", make<Shanks>},
    {"Mihawk", make<Mihawk>},     {"Uchiha", make<Uchiha>},
}};

}  // namespace

std::shared_ptr<Role> createHero(std::string_view className) {
    for (const HeroClass& heroClass : heroClasses) {
        if (heroClass.name == className) return heroClass.make();
    }
    log::missing("class", className);
    return nullptr;
}

}  // namespace vantor

// Any body as a zone server's reply to a command, taken in as the menus take one: through the checks
// that every reply passes, then into the account as after a login or a purchase. The zone list from
// the web host is read from the same bytes.
#include "shell/GameUtil.h"
#include "shell/Net.h"
#include "shell/Zones.h"
#include "tests/fuzz/Fuzz.h"

namespace {

// Asks everything of a value and what it holds; a reply may nest without end, so only so deep.
void walk(const vantor::Reply& value, int depth) {
    (void)value.present();
    (void)value.text();
    (void)value.integer();
    if (depth == 0) return;
    for (const char* field : {"ver", "file_list", "pid", "token", "uid", "heros", "hero", "currency", "type",
                              "value", "skills", "totalWin", "totalLose", "bestTime", "error_code"})
        walk(value[field], depth - 1);
    for (const vantor::Reply& entry : value.list()) walk(entry, depth - 1);
}

void takeIn(const vantor::Reply& reply) {
    walk(reply, 4);
    for (const vantor::Reply& hero : reply["heros"].list()) vantor::GameUtil::addHero(hero);
    vantor::GameUtil::heroUpdate(reply["hero"]);
    for (int id = 0; id <= vantor::GameUtil::heroCount + 1; ++id) {
        (void)vantor::GameUtil::checkHeroUnlock(id);
        (void)vantor::GameUtil::checkHeroUnlockSkill(id);
        (void)vantor::GameUtil::getHeroTime(id);
    }
}

}  // namespace

VANTOR_FUZZ(replies, data, size) {
    const std::string_view body = vantor::fuzz::view(data, size);
    {
        vantor::fuzz::Game game({std::string(body)});
        vantor::Net::call({{"m", "login"}}, takeIn);
        game.device.run(3000);
    }
    if (vantor::Zones::adopt(body)) {
        (void)vantor::Zones::all();
        (void)vantor::Zones::find(1);
    }
    return 0;
}

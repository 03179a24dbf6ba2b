/*
 * Keeps the books on open connections and picks the one to give way when there are too many. A
 * place sits in the line of its stage and, while it may be given up, in its address's claims; the
 * addresses are ranked in standings_ by what they hold and by their weakest claim. Both keys are
 * computed from current fields, so every change runs in one order: unrank, withdraw the claim,
 * change, claim again, rank.
 */
#include "server/Places.h"

#include <limits>

namespace vantor {

// With both counts known they alone decide, and moved is ignored: from 5000 to 5900 acknowledged
// with a least of 1000 is too slow, even if the queue shrank.
bool keepsPace(const Progress& start, const Progress& now, bool moved, std::uint64_t least) {
    if (now.untaken == 0) return true;
    if (start.acknowledged && now.acknowledged) return *now.acknowledged - *start.acknowledged >= least;
    // Without the kernel's count only a client that takes nothing at all shows: what waits for it never
    // moves, since the library adds nothing to a full queue.
    return moved || now.untaken != start.untaken;
}

// Expects raw bytes, not text. Two IPv6 addresses with the same first 8 bytes share one key, and
// so one allowance; a 4-byte address is its own key.
std::string addressKey(std::string_view address) {
    constexpr std::size_t kIpv6 = 16;
    constexpr std::size_t kNetwork = 8;
    return std::string(address.size() == kIpv6 ? address.substr(0, kNetwork) : address);
}

// Stage::cut has to stay the last stage, since its number sizes lines_.
Places::Places(std::size_t places, std::size_t perAddress)
    : places_(places), perAddress_(perAddress), lines_(static_cast<std::size_t>(Stage::cut) + 1) {}

bool Places::Sooner::operator()(const Standing& a, const Standing& b) const {
    const auto& [heldA, claimA, orderA] = a;
    const auto& [heldB, claimB, orderB] = b;
    if (heldA != heldB) return heldA > heldB;
    return std::tie(claimA, orderA) < std::tie(claimB, orderB);
}

// The smallest claim goes first: by stage, then by the longest time in it. The order is unique to
// a place, so two claims never collide.
std::optional<Places::Claim> Places::claimOf(const Place& place) {
    if (place.spared) return std::nullopt;
    switch (place.stage) {
        case Stage::request: return Claim{0, place.since, place.order};
        case Stage::answer:
        case Stage::drain: return Claim{1, place.since, place.order};
        case Stage::queued: return Claim{2, place.since, place.order};
        case Stage::taken:
        case Stage::cut: return std::nullopt;
    }
    return std::nullopt;
}

// Finds the entry by rebuilding its key, so it must run before held or the claims change, and
// build the key just as rank does. An address without claims sorts behind others that hold as
// many.
void Places::unrank(const Address& address) {
    const Claim none{std::numeric_limits<int>::max(), {}, 0};
    const auto weakest = address.claims.empty() ? none : address.claims.begin()->first;
    standings_.erase({address.held, weakest, address.order});
}

void Places::rank(Address& address) {
    const Claim none{std::numeric_limits<int>::max(), {}, 0};
    const auto weakest = address.claims.empty() ? none : address.claims.begin()->first;
    standings_.emplace(Standing{address.held, weakest, address.order}, &address);
}

void Places::withdrawClaim(Place& place) {
    if (const auto claim = claimOf(place)) place.address->claims.erase(*claim);
}

void Places::makeClaim(Place& place) {
    if (const auto claim = claimOf(place)) place.address->claims.emplace(*claim, &place);
}

// Admits without checking any limit; forNewcomer judges afterwards, with the newcomer already
// counted.
Places::Place& Places::open(const std::string& address, int socket, void* connection, Clock::time_point now,
                            Clock::time_point due) {
    auto& line = this->line(Stage::request);
    auto& place = line.emplace_back();
    place.self = std::prev(line.end());
    place.connection = connection;
    place.socket = socket;
    place.since = now;
    place.due = due;
    place.order = ++opened_;
    place.opened = now;
    auto [found, added] = addresses_.try_emplace(address);
    auto& from = found->second;
    if (added) {
        from.key = address;
        from.order = place.order;
    } else {
        unrank(from);
    }
    place.address = &from;
    ++from.members;
    hold(from, 1);
    makeClaim(place);
    rank(from);
    return place;
}

void Places::close(Place& place) {
    auto& address = *place.address;
    unrank(address);
    withdrawClaim(place);
    // A cut place gave up its hold in enter, but it stays a member, which keeps its address alive
    // until here.
    if (place.stage != Stage::cut) {
        hold(address, -1);
    }
    line(place.stage).erase(place.self);
    if (--address.members == 0) {
        addresses_.erase(address.key);
        return;
    }
    rank(address);
}

void Places::enter(Place& place, Stage stage, Clock::time_point now, Clock::time_point due) {
    auto& address = *place.address;
    unrank(address);
    withdrawClaim(place);
    if ((place.stage == Stage::cut) != (stage == Stage::cut)) {
        hold(address, stage == Stage::cut ? -1 : 1);
    }
    // Splicing moves the node itself, so pointers to the place and its self iterator stay valid.
    line(stage).splice(line(stage).end(), line(place.stage), place.self);
    // Entering the same stage again renews only the due time; the place keeps its age, and with it
    // its claim.
    if (place.stage != stage) place.since = now;
    place.stage = stage;
    place.due = due;
    makeClaim(place);
    rank(address);
}

void Places::spare(Place& place, bool spared) {
    if (place.spared == spared) return;
    auto& address = *place.address;
    unrank(address);
    withdrawClaim(place);
    place.spared = spared;
    makeClaim(place);
    rank(address);
}

Places::Place* Places::weakest(Address& address, const Place& newcomer) const {
    for (const auto& [claim, place] : address.claims)
        if (place != &newcomer) return place;
    return nullptr;
}

void Places::hold(Address& address, int change) {
    if (address.held == 0) ++holding_;
    address.held += change;
    held_ += change;
    if (address.held == 0) --holding_;
}

Places::Place* Places::forNewcomer(Place& newcomer) {
    auto& own = *newcomer.address;
    if (own.held > perAddress_) return &newcomer;
    // The newcomer is in held_ already, so exactly places_ is still within the limit.
    if (held_ <= places_) return nullptr;
    // Only an address over its share gives up a place. Where none can, a newcomer whose own address is
    // over its share is turned away, and any other comes in beyond the places.
    const auto share = static_cast<double>(places_) / static_cast<double>(holding_);
    // With 100 places and addresses holding 60, 40 and the newcomer's 1, the share is 33.3. The
    // first gives up its weakest claim, or the second if the first has none; if neither can, the
    // newcomer comes in as number 101. Standings run from the most held down, so the first address
    // within the share ends the search.
    for (const auto& [standing, address] : standings_) {
        if (static_cast<double>(address->held) <= share) break;
        if (auto* place = weakest(*address, newcomer)) return place;
    }
    return static_cast<double>(own.held) > share ? &newcomer : nullptr;
}

}  // namespace vantor

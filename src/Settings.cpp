/*
 * Builds the settings of one run in a fixed order: defaults from the system, then options and
 * environment variables through CLI11, then the signing key and the fallback data folder. Each
 * option's callback checks its text and writes straight into the Settings object held by
 * reference, so that object must outlive the parse. A bad value is thrown as a
 * CLI::ValidationError, which is a ParseError, and read turns it into a single std::runtime_error.
 */
#include "Settings.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <random>

#include "platform/core/Strings.h"
#include "platform/files/Files.h"
#include "platform/window/System.h"
#include "server/LocalServer.h"

namespace vantor {
namespace {

constexpr int minScreenSide = 240;

// Accepts the text only if the number uses all of it: for "640px" the end pointer stops at the "p"
// and the result is empty. Empty text, a leading space or plus sign, and a value too large for T
// are refused too, as is a minus sign when T is unsigned.
template <class T>
std::optional<T> wholeNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Size parseScreen(const std::string& text) {
    const auto sides = split(text, "x");
    const auto side = [&](std::size_t index) {
        // The count is checked before indexing, so "1136" or "1136x640x2" ends in the error below
        // and not in a read past the list.
        const auto pixels = sides.size() == 2 ? wholeNumber<int>(sides[index]) : std::nullopt;
        // An empty optional compares less than any number, so a side that did not parse fails the
        // first test and is never dereferenced.
        if (pixels >= minScreenSide && pixels <= Bitmap::maxSide) return *pixels;
        throw CLI::ValidationError("--screen",
                                   fmt::format("\"{}\" is not WIDTHxHEIGHT with sides from {} to {}", text,
                                               minScreenSide, Bitmap::maxSide));
    };
    return {side(0), side(1)};
}

std::uint64_t parseSeed(const std::string& text) {
    if (const auto seed = wholeNumber<std::uint64_t>(text)) return *seed;
    throw CLI::ValidationError("--seed", fmt::format("\"{}\" is not a whole number from 0 up", text));
}

std::string parseWebHost(std::string url) {
    while (url.ends_with('/')) url.pop_back();
    if ((url.starts_with("http://") || url.starts_with("https://")) && url.find_first_of(" ?#") == url.npos)
        return url;
    throw CLI::ValidationError("--web-host", "expected an address such as http://host:8080");
}

void declareOptions(CLI::App& app, Settings& settings) {
    const auto option = [&](const std::string& name, const char* type, const char* variable, const char* help,
                            const std::function<void(const std::string&)>& take) {
        // Captures the name and the callback by value, because it runs during the parse, when
        // declareOptions has already returned.
        const auto takeIfGiven = [name, take](const std::string& value) {
            if (value.empty()) throw CLI::ValidationError(name, "needs a value");
            take(value);
        };
        // The variable is consulted only when the option is not on the command line, so the
        // command line wins.
        app.add_option_function<std::string>(name, takeIfGiven, help)->type_name(type)->envname(variable);
    };
    PlatformOptions& platform = settings.platform;
    option("--web-host", "URL", "VANTOR_WEB_HOST", "Base address of the web server (default: a built-in one)",
           [&](const std::string& url) { settings.webHost = parseWebHost(url); });
    option("--data-dir", "DIR", "VANTOR_DATA_DIR", "The game's private folder (default: in your data folder)",
           [&](const std::string& path) { platform.dataFolder = path; });
    option("--screen", "WxH", "VANTOR_SCREEN", "The screen that the game sees (default: 1136x640)",
           [&](const std::string& size) { platform.device.screen = parseScreen(size); });
    option("--os", "NAME", "VANTOR_OS",
           "The system that the game sees (default: this one). A name containing \"Linux\" takes the "
           "Android path, any other (\"Android\" too) the iOS one",
           [&](const std::string& name) { platform.device.os = name; });
    option("--seed", "N", "VANTOR_SEED", "Seed of the random numbers (default: a new one each run)",
           [&](const std::string& seed) { platform.seed = parseSeed(seed); });
    app.add_flag("--verbose", settings.verbose, "Write the debug log to standard error")
        ->envname("VANTOR_VERBOSE");
    app.footer(fmt::format(
        "VANTOR_SIGN_KEY holds the {}-character key that signs requests to another server.", kSignKeyLength));
}

}  // namespace

std::optional<Settings> Settings::read(int argc, const char* const* argv) {
    Settings settings;
    // Defaults are set before the parse because an option's callback runs only when a value was
    // given, and then overwrites them.
    settings.platform.device.os = systemName();
    settings.platform.packageFolder = programFolder() / "package";
    settings.platform.seed = std::random_device()();

    CLI::App app("Vantor, a lane-battle game.", "vantor");
    declareOptions(app, settings);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw std::runtime_error(fmt::format("{} (see --help)", error.what()));
    }
    // Comes after the parse, so that printing help does not depend on the key.
    settings.signKey = signKeyFromEnvironment();
    // Empty means that neither the option nor its variable was given, since an empty value is
    // refused above.
    if (settings.platform.dataFolder.empty()) settings.platform.dataFolder = userDataFolder();
    return settings;
}

}  // namespace vantor

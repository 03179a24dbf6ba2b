// Drawings: SVG files with the shorthand of docs/art.md, and their pictures.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "tools/bake/svg/Colour.h"
#include "tools/bake/svg/Image.h"

namespace vantor::bake {

// The definitions and colour ramps that every drawing may use, below the assets folder.
inline constexpr const char* sharedDefinitions = "shared.svg";
// The lettering styles, frames and leaves of the menus, likewise.
inline constexpr const char* ornamentDefinitions = "ornaments.svg";

// One drawing together with the libraries that it borrows from. An id or a ramp is looked for in the
// drawing first, then in each library in turn. Errors are std::runtime_error and name file and line.
class Svg {
public:
    explicit Svg(const std::filesystem::path& file, const std::vector<std::filesystem::path>& libraries = {});

    pugi::xml_node root() const;
    // An empty node if there is none.
    pugi::xml_node find(const std::string& id) const;
    Ramp ramp(const Colour& base) const;
    // The style sheets of the libraries, then those of the drawing.
    const std::vector<pugi::xml_node>& styles() const { return styles_; }

    // The whole page, as large as its viewBox (or width and height) times `scale`. Not trimmed.
    Image renderPage(double scale = 1) const;
    // The same for an <svg> element within the drawing, wherever it stands on the page.
    Image renderFrame(pugi::xml_node frame, double scale = 1) const;
    // One element alone, trimmed, even if it is hidden. Its own transform applies, its ancestors' do not.
    Image render(pugi::xml_node node, double scale = 1, const std::string& tint = {}) const;
    // The same, by id; throws if there is none.
    Image render(const std::string& id, double scale = 1, const std::string& tint = {}) const;

    [[noreturn]] void fail(pugi::xml_node node, const std::string& problem) const;

private:
    struct Source {
        std::filesystem::path file;
        std::string text;
        pugi::xml_document document;
    };

    void load(const std::filesystem::path& file);
    void index(pugi::xml_node node);

    std::vector<std::unique_ptr<Source>> sources_;
    std::map<std::string, pugi::xml_node> ids_;
    std::map<std::string, Ramp> ramps_;  // by base colour
    std::vector<pugi::xml_node> styles_;
};

// The words of `text`, split at spaces and commas.
std::vector<std::string> wordsOf(std::string_view text);
// The numbers among those words.
std::vector<double> numbersOf(std::string_view text);

}  // namespace vantor::bake

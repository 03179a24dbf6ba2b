// Reads the configurations of a bundle.
#pragma once

#include <stdexcept>
#include <string_view>

#include "platform/gaf/GafConfig.h"

namespace vantor::gaf {

enum class Fault { unreadableArchive = 1, emptyArchive, missingAtlas, unsupportedVersion, badConfiguration };

// Why a bundle, or an atlas of it, cannot be used.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& text, Fault fault = Fault::badConfiguration)
        : std::runtime_error(text), fault_(fault) {}

    Fault fault() const { return fault_; }

private:
    Fault fault_;
};

// Both give a configuration that has passed `validate`, or throw ConversionError.
Config readBinary(std::string_view bytes);
Config readJson(std::string_view text);

// Throws ConversionError unless every index, number and nesting is one that can be played and drawn
// without further checks.
void validate(const Config& config);
void validateVersion(int major);

}  // namespace vantor::gaf

/*
 * Reads and writes whole files in binary mode and lists folders in a fixed order; failures to open
 * or write are thrown.
 */
#include "tools/bake/Files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vantor::bake {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const fs::path& file, std::string_view bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    // The draft lies in the same folder as the file, so the rename stays within one file system
    // and replaces the old file in one step.
    const fs::path draft = file.string() + ".part";
    std::ofstream out(draft, std::ios::binary);
    out << bytes;
    out.close();
    // Checked after closing, since buffered bytes may fail to reach the disk only then.
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    fs::rename(draft, file);
}

std::vector<fs::path> filesBelow(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension))
            files.push_back(entry.path());
    // The order in which a folder is walked is unspecified; sorting keeps plans and results the
    // same from run to run.
    std::ranges::sort(files);
    return files;
}

}  // namespace vantor::bake

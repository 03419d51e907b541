/*
 * Decides from two settings and the vendor files on disk whether the GL will be Mesa's. An
 * explicit GLX vendor other than "mesa" settles it at once; otherwise the folders are searched
 * until one file names a foreign library. Whatever is missing or malformed counts as Mesa.
 */
#include "platform/desktop/GlVendor.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// A vendor file names its library under ICD.library_path; one that cannot
// be read is no evidence of another vendor.
bool namesAnotherVendor(const fs::path& file) {
    std::ifstream in(file);
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    const auto vendor = nlohmann::json::parse(in, nullptr, false);
    if (vendor.is_discarded() || !vendor.is_object()) return false;
    const auto icd = vendor.find("ICD");
    if (icd == vendor.end() || !icd->is_object()) return false;
    const auto library = icd->find("library_path");
    if (library == icd->end() || !library->is_string()) return false;
    // "libEGL_mesa.so.0" passes as Mesa's; a name without "_mesa" does not.
    return library->get<std::string>().find("_mesa") == std::string::npos;
}

bool folderNamesAnotherVendor(const fs::path& folder) {
    std::error_code ec;
    // With an error code, a missing folder ends the loop instead of throwing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && namesAnotherVendor(it->path())) return true;
    }
    return false;
}

} // namespace

bool glVendorIsMesa(const std::string& glxVendor, const std::string& eglVendorFolders) {
    if (!glxVendor.empty() && glxVendor != "mesa") return false;
    std::istringstream folders(eglVendorFolders);
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && folderNamesAnotherVendor(folder)) return false;
    }
    return true;
}

} // namespace desktop

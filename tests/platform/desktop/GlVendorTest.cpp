/*
 * Checks how the GL vendor is decided from a vendor name and a colon-separated list of folders
 * holding vendor files, which each case writes into a folder of its own. A name given outright
 * outweighs what the files say. Without one the answer is Mesa, unless a readable vendor file
 * names another library.
 */
#include "platform/desktop/GlVendor.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The library name is spliced between two raw strings without escaping, so it must not hold quotes
// or backslashes.
std::string vendorFile(const std::string& library) {
    return R"({"file_format_version": "1.0.0", "ICD": {"library_path": ")" + library + R"("}})";
}

struct VendorCase {
    const char* what;
    // Empty when the loader was told nothing, which leaves the decision to the files.
    const char* glxVendor;
    std::vector<std::pair<std::string, std::string>> files; // name, contents
    bool mesa;
};

TEST(GlVendor, MesaIsTheVendorUnlessTheLoaderIsToldOrGivenAnother) {
    // In the last row the README names another vendor's library in valid form, so reading it would
    // turn the answer to false. The {"ICD": 3} file does parse, but holds a number where an object
    // is expected.
    const VendorCase cases[] = {
        {"only Mesa's file", "", {{"50_mesa.json", vendorFile("libEGL_mesa.so.0")}}, true},
        {"no vendor files at all", "", {}, true},
        {"another vendor beside Mesa",
         "",
         {{"10_nvidia.json", vendorFile("libEGL_nvidia.so.0")}, {"50_mesa.json", vendorFile("libEGL_mesa.so.0")}},
         false},
        {"Mesa by a full path", "", {{"50_mesa.json", vendorFile("/usr/lib/libEGL_mesa.so.0")}}, true},
        {"the loader told to use Mesa", "mesa", {{"50_mesa.json", vendorFile("libEGL_mesa.so.0")}}, true},
        {"the loader told to use another vendor", "nvidia", {{"50_mesa.json", vendorFile("libEGL_mesa.so.0")}}, false},
        {"a file that is not JSON, or not a vendor's, or not a vendor file",
         "",
         {{"20_broken.json", "{ICD"}, {"30_odd.json", R"({"ICD": 3})"}, {"README", vendorFile("libEGL_other.so")}},
         true},
    };
    for (const VendorCase& c : cases) {
        // A new folder for each case keeps the files of one row from deciding the next.
        testsupport::TempFolder folder;
        for (const auto& [name, contents] : c.files) folder.write(name, contents);
        // An empty and a missing folder beside it change nothing.
        const std::string folders = "::/tessavo/no/such/folder:" + folder.path().string();
        EXPECT_EQ(desktop::glVendorIsMesa(c.glxVendor, folders), c.mesa) << c.what;
    }
}

} // namespace

/*
 * Finds resource files by name in an ordered list of folders and reads them whole. The resource
 * root comes first, then the added folders; a change to them goes through rebuildSearchPaths,
 * which also empties both caches. A lookup tries the cache of found paths, then searches the
 * folders, either on disk or, once the folders are declared fixed, in listings kept per folder.
 * Lookups are const but fill the caches, so they hold mutex_ while doing it. The methods that read
 * by name log a failure and return empty data.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {
namespace {

// The game asks for a few hundred names in a dozen folders; these only stop a
// runaway caller.
constexpr std::size_t kMaxCachedNames = 4096;
constexpr std::size_t kMaxListedFolders = 256;

// With an error_code a missing or unreachable path is simply false instead of an exception.
bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool isDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Drops "." and ".." parts and a trailing separator so that the same folder
// given two ways is listed once.
std::string normalFolder(const fs::path& path) {
    // Works on the text alone, without the disk: "res/./ui/../img/" becomes "res/img". A lone "/"
    // keeps its slash.
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

template <typename Bytes>
bool readWhole(const std::string& fullPath, Bytes& out) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void logUnreadable(const std::string& name, const std::string& fullPath) {
    const std::string why = fullPath.empty() ? "not found in the search paths" : "cannot be read at " + fullPath;
    logOnce("files", "unreadable:" + name, "file '" + name + "' " + why);
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::resetInstance() { getInstance().reset(); }

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
    // Done before the lock, so other threads do not wait while folders are checked on disk.
    std::string root = findDefaultResourceRoot();
    std::lock_guard lock(mutex_);
    root_ = std::move(root);
    appended_.clear();
    foldersFixed_ = false;
    rebuildSearchPaths();
}

void FileUtils::setResourceRoot(const std::string& dir) {
    std::lock_guard lock(mutex_);
    // An empty dir means the current folder. Relative added folders follow the new root when the
    // list is rebuilt.
    root_ = dir.empty() ? std::string(".") : normalFolder(dir);
    rebuildSearchPaths();
}

const std::string& FileUtils::getResourceRoot() const { return root_; }

void FileUtils::addSearchPath(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Compares the text as given; two spellings of one folder are merged in rebuildSearchPaths.
    if (std::find(appended_.begin(), appended_.end(), path) != appended_.end()) return;
    appended_.push_back(path);
    rebuildSearchPaths();
}

// Call with mutex_ held. With root "/app/res", "ui" becomes "/app/res/ui" and an absolute folder
// stays where it is. Earlier folders win, so the order decides which of two files with one name is
// found.
void FileUtils::rebuildSearchPaths() {
    searchPaths_.assign(1, root_);
    for (const std::string& folder : appended_) {
        const fs::path path(folder);
        std::string resolved = normalFolder(path.is_absolute() ? path : fs::path(root_) / path);
        if (std::find(searchPaths_.begin(), searchPaths_.end(), resolved) == searchPaths_.end()) {
            searchPaths_.push_back(std::move(resolved));
        }
    }
    found_.clear();
    listings_.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileUtils::setFoldersFixed(bool fixed) {
    std::lock_guard lock(mutex_);
    foldersFixed_ = fixed;
    // Dropped even if the value does not change, so calling this again makes later searches list
    // the folders afresh.
    listings_.clear();
}

bool FileUtils::listedIn(const std::string& folder, const std::string& file) const {
    // Call with mutex_ held. A full cache is emptied whole, but not for a folder it already holds.
    if (listings_.size() >= kMaxListedFolders && !listings_.count(folder)) listings_.clear();
    auto [listing, fresh] = listings_.try_emplace(folder);
    // Listed only on first use. A folder that cannot be opened keeps an empty listing, so its
    // files are reported absent without another look at the disk.
    if (fresh) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            // A separate code, so that one entry whose type cannot be read does not end the loop.
            std::error_code typeError;
            if (it->is_regular_file(typeError)) listing->second.insert(it->path().filename().string());
        }
    }
    return listing->second.count(file) > 0;
}

std::string FileUtils::search(const std::string& name) const {
    if (!foldersFixed_) return searchUncached(name);
    for (const std::string& folder : searchPaths_) {
        // A name may hold folders: "ui/a.png" under "/app/res" looks for "a.png" in the listing of
        // "/app/res/ui".
        const fs::path candidate = fs::path(folder) / name;
        if (listedIn(candidate.parent_path().string(), candidate.filename().string())) return candidate.string();
    }
    return {};
}

std::string FileUtils::searchUncached(const std::string& name) const {
    for (const std::string& folder : searchPaths_) {
        fs::path candidate = fs::path(folder) / name;
        if (isRegularFile(candidate)) return candidate.string();
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path;
    fullPathForFilename(name, path);
    return path;
}

void FileUtils::fullPathForFilename(const std::string& name, std::string& path) const {
    // name and path must be different strings, as path is cleared before name is read.
    path.clear();
    if (name.empty()) return;
    if (name.front() == '/') {
        if (isRegularFile(name)) path = name;
        return;
    }
    std::lock_guard lock(mutex_);
    // A hit is returned without checking the disk again.
    if (auto hit = found_.find(name); hit != found_.end()) {
        path = hit->second;
        return;
    }
    path = search(name);
    // Misses are not cached: a file written after a failed lookup must be found.
    if (!path.empty()) {
        if (found_.size() >= kMaxCachedNames) found_.clear();
        found_.emplace(name, path);
    }
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::string FileUtils::fullPathForReading(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    // Misses are logged here, so the callers below log only failed reads.
    if (full.empty()) logUnreadable(name, full);
    return full;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    const std::string full = fullPathForReading(name);
    std::string text;
    if (!full.empty() && !readWhole(full, text)) {
        logUnreadable(name, full);
        text.clear();
    }
    return text;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string full = fullPathForReading(name);
    std::vector<unsigned char> data;
    if (!full.empty() && !readWhole(full, data)) {
        logUnreadable(name, full);
        data.clear();
    }
    return data;
}

// Takes a full path, with no search, and hands the error to the caller instead of logging it.
// error is set only on failure.
bool FileUtils::readFileAt(const std::string& fullPath, std::string& out, std::string& error) {
    if (readWhole(fullPath, out)) return true;
    out.clear();
    error = "cannot be read at " + fullPath;
    return false;
}

std::string FileUtils::executableDir() {
    std::error_code ec;
    // The Linux link to the running program. If it cannot be read, the current folder is used,
    // then ".".
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) return exe.parent_path().string();
    const fs::path here = fs::current_path(ec);
    return ec ? std::string(".") : here.string();
}

std::string FileUtils::findDefaultResourceRoot() {
    // The variable wins without a check that its folder exists; an empty value counts as unset.
    if (const char* env = std::getenv("TESSAVO_RESOURCES"); env != nullptr && *env != '\0') {
        return normalFolder(env);
    }
    const fs::path exeDir(executableDir());
    const fs::path nextTo = exeDir / "Resources";
    const fs::path installed = exeDir / ".." / "share" / "tessavo" / "Resources";
    for (const fs::path& candidate : {nextTo, installed}) {
        if (isDirectory(candidate)) return normalFolder(candidate);
    }
    logOnce("files", "no-resources",
            "no Resources folder next to " + exeDir.string() + " or in ../share/tessavo; set TESSAVO_RESOURCES");
    return normalFolder(nextTo);
}

} // namespace engine

#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Finds resources by bare name in an ordered list of folders and reads them.
// Names are plain file names joined to each folder: no globbing, no shell, so
// apostrophes, commas, "#", ";" and "=" need no quoting. Only regular files
// (or links to them) are found. Safe to call from loader threads.
class FileUtils {
public:
    static FileUtils& getInstance();
    // Forgets the root, the search paths and the cache (tests).
    static void resetInstance();

    // Overwrites the root; the appended search paths stay and, when relative,
    // now resolve under the new root. Default: findDefaultResourceRoot().
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const;

    // Appends a folder after the root and the folders added before; a relative
    // path is taken under the root. Adding a folder already listed does nothing.
    void addSearchPath(const std::string& path);
    // The root first, then the appended folders in order, all resolved.
    std::vector<std::string> getSearchPaths() const;

    // Promises that no file appears in or leaves the search folders while the
    // game runs (a headless run of the shipped resources): each folder is then
    // listed once, when a search first reaches it, and names are found in the
    // listings without a look on disk, misses included. Off after a reset.
    void setFoldersFixed(bool fixed);

    // The first search folder holding `name` wins; "" when none does. An
    // absolute name is returned as is when it exists, "" otherwise. A name
    // once found is remembered until the root or the search paths change, so
    // deleting a found file is not noticed; a miss is looked up again (unless
    // the folders are fixed).
    std::string fullPathForFilename(const std::string& name) const;
    // The same into `path`, whose room is reused (a caller that resolves
    // every frame).
    void fullPathForFilename(const std::string& name, std::string& path) const;
    bool isFileExist(const std::string& name) const;

    // The whole file, bytes untouched (no newline translation); "" or empty
    // when missing or unreadable, logged once per name.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;
    // Reads a file by its full path without logging (loader threads report
    // `error` in their result instead). False when it cannot be read.
    static bool readFileAt(const std::string& fullPath, std::string& out, std::string& error);

    // The folder of the running executable; the working folder when unknown.
    static std::string executableDir();
    // $TESSAVO_RESOURCES when set, else the first existing of
    // <exe dir>/Resources and <exe dir>/../share/tessavo/Resources, else
    // <exe dir>/Resources (logged).
    static std::string findDefaultResourceRoot();

private:
    FileUtils();
    void reset();
    void rebuildSearchPaths();
    std::string search(const std::string& name) const;
    std::string searchUncached(const std::string& name) const;
    bool listedIn(const std::string& folder, const std::string& file) const;
    std::string fullPathForReading(const std::string& name) const;

    mutable std::mutex mutex_;
    std::string root_;
    std::vector<std::string> appended_;                          // as given, so a new root re-resolves them
    std::vector<std::string> searchPaths_;                       // root_ then appended_, resolved, no repeats
    mutable std::unordered_map<std::string, std::string> found_; // name -> full path, hits only
    bool foldersFixed_ = false;
    mutable std::unordered_map<std::string, std::unordered_set<std::string>> listings_; // folder -> its files
};

} // namespace engine

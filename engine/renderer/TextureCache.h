#pragma once

#include "engine/base/RefPtr.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

// Textures by file name. Asynchronous loads decode on a loader thread; the
// texture is made and the callback runs on the main thread, in
// processCompletedLoads (the director calls it at the start of each frame).
// A picture that cannot be loaded is logged and its callbacks get none.
class TextureCache {
public:
    using LoadCallback = std::function<void(Texture2D* texture)>;

    static TextureCache& getInstance();
    // Waits for the loader thread, drops pending callbacks and every texture.
    static void resetInstance();

    // Loads at once if not cached. None (logged once) when it cannot be loaded.
    Texture2D* addImage(const std::string& file);
    // Calls back on the main thread once loaded; a cached picture calls back
    // at the next processCompletedLoads. Asking twice for one file decodes once.
    void addImageAsync(const std::string& file, LoadCallback callback);
    // Registers a texture made in code (tests, generated pictures), replacing any.
    void addTexture(const std::string& key, Texture2D* texture);
    // None when the key is not cached; never loads.
    Texture2D* getTextureForKey(const std::string& key) const;
    // A cached texture whose key ends in "/fileName" or is "fileName"; none if none.
    Texture2D* findTextureByFileName(const std::string& fileName) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

    // Makes the decoded textures and runs their callbacks; main thread only.
    void processCompletedLoads();
    // Blocks until the loader thread has decoded everything asked so far
    // (tests, and the loading scene's shutdown); callbacks still wait for
    // processCompletedLoads.
    void waitForLoads();
    // Files asked for asynchronously whose callbacks have not run yet.
    std::size_t getPendingLoadCount() const { return waiting_.size(); }

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

private:
    struct Decoded {
        std::string file;
        std::optional<Image> image;
        std::string error;
    };

    TextureCache() = default;
    void stopLoader();
    void loaderLoop();
    Texture2D* makeTexture(const std::string& file, std::optional<Image>& image, const std::string& error);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_map<std::string, std::vector<LoadCallback>> waiting_;   // main thread only

    std::mutex mutex_;                       // guards the two queues and the flags below
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<std::string, std::string>> requests_;   // file, full path ("" if not found)
    std::vector<Decoded> completed_;
    std::vector<Decoded> delivering_;        // main thread's swap buffer
    bool busy_ = false;
    bool stopping_ = false;
    std::thread loader_;
};

} // namespace engine

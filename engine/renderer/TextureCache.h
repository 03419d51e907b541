#pragma once

#include "engine/base/BackgroundLoader.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Textures by file name. Asynchronous loads decode on loader threads; the
// texture is made and the callback runs on the main thread, in
// processCompletedLoads (registered as a frame pump with the director, which
// runs it at the start of each frame). A picture that cannot be loaded is
// logged and its callbacks get none.
class TextureCache {
public:
    using LoadCallback = std::function<void(Texture2D* texture)>;

    static TextureCache& getInstance();
    // Waits for the loader threads, drops pending callbacks and every texture.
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

    // True: PNG pictures are not decoded, only their sizes read, for runs that
    // never draw (the headless driver without screenshots); such textures
    // have a size and nothing to draw. False (the default, and again after
    // resetInstance): pictures are decoded.
    void setSizesOnly(bool sizesOnly) { sizesOnly_ = sizesOnly; }
    bool isSizesOnly() const { return sizesOnly_; }

    // Starts decoding `files` in the background without a callback, the
    // largest pictures first (by their PNG headers) so that a large one does
    // not start last and finish long after the rest; a later addImageAsync of
    // one of them joins its load.
    void prefetchImages(const std::vector<std::string>& files);

    // Pictures that no scene draws soon after loading: loaded asynchronously,
    // their pixels are packed on the loader thread (PackedPixels, a tenth of
    // their size or less) and go to video memory when first drawn, instead of
    // within a few frames of loading. Adds to the set; asks already made keep
    // their course. A build that cannot pack uploads them as any other.
    void packUntilDrawn(const std::vector<std::string>& files);
    // Pictures drawn soon after loading that are still read packed on the
    // loader thread, then go to video memory a band at a time with the
    // queued uploads (kUploadBytesPerFrame a frame), so that their whole
    // pixels are never in memory, beside the driver's copy or on their own.
    // Without a GL context they wait packed until first drawn.
    void packUntilUploaded(const std::vector<std::string>& files);

    // Uploads textures loaded in earlier frames, then makes the newly decoded
    // ones and runs their callbacks; main thread only.
    void processCompletedLoads();
    // Asynchronously loaded textures not yet in video memory: they go there
    // a few megabytes a frame (kUploadBytesPerFrame, at least one a frame),
    // so a batch of sheets does not make one long frame; drawing one first
    // uploads it then.
    std::size_t getPendingUploadCount() const { return uploads_.size(); }
    static constexpr std::size_t kUploadBytesPerFrame = 4u << 20;
    // Blocks until the loader threads have decoded everything asked so far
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
        std::optional<Image> image;
        PackedPixels packed; // instead of the image's pixels, when packed
        std::string error;
    };

    TextureCache();
    void finishLoad(const std::string& file, Decoded& decoded);
    // `uploadNow`: into video memory at once (a synchronous load); else queued.
    Texture2D* makeTexture(const std::string& file, Decoded& decoded, bool uploadNow);
    void uploadSomeQueued();

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_map<std::string, std::vector<LoadCallback>> waiting_; // main thread only
    std::vector<RefPtr<Texture2D>> uploads_;                             // oldest first; main thread only
    std::unordered_set<std::string> packedUntilDrawn_;
    std::unordered_set<std::string> packedUntilUploaded_;
    bool sizesOnly_ = false;
    BackgroundLoader loader_;
};

} // namespace engine

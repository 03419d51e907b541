#include "engine/renderer/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {
namespace {

void startImageDecoders() {
    // Done once on the main thread so loader threads never race SDL_image's
    // lazy initialisation.
    static const bool started = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)started;
}

std::optional<Image> decodeFound(const std::string& fullPath, std::string& error) {
    if (fullPath.empty()) {
        error = "file not found";
        return std::nullopt;
    }
    return decodeImageFile(fullPath, error);
}

} // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::resetInstance() {
    TextureCache& cache = getInstance();
    cache.stopLoader();
    cache.waiting_.clear();
    cache.completed_.clear();
    cache.delivering_.clear();
    cache.requests_.clear();
    cache.textures_.clear();
}

TextureCache::~TextureCache() { stopLoader(); }

void TextureCache::stopLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (loader_.joinable()) loader_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    busy_ = false;
}

Texture2D* TextureCache::makeTexture(const std::string& file, std::optional<Image>& image, const std::string& error) {
    if (!image) {
        logOnce("texture", "load:" + file, "cannot load picture \"" + file + "\": " + error);
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithPixels(file, image->width, image->height, std::move(image->pixels));
    if (texture) textures_[file] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (Texture2D* cached = getTextureForKey(file)) return cached;
    startImageDecoders();
    std::string error;
    std::optional<Image> image = decodeFound(FileUtils::getInstance().fullPathForFilename(file), error);
    return makeTexture(file, image, error);
}

void TextureCache::addImageAsync(const std::string& file, LoadCallback callback) {
    auto& callbacks = waiting_[file];
    bool alreadyAsked = !callbacks.empty();
    callbacks.push_back(std::move(callback));
    if (alreadyAsked) return;
    if (getTextureForKey(file)) {
        // Delivered with the next batch so callers always see the same order.
        std::lock_guard lock(mutex_);
        completed_.push_back({file, std::nullopt, ""});
        return;
    }
    startImageDecoders();
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    {
        std::lock_guard lock(mutex_);
        requests_.emplace_back(file, fullPath);
        if (!loader_.joinable()) loader_ = std::thread([this] { loaderLoop(); });
    }
    wake_.notify_one();
}

void TextureCache::loaderLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
        if (stopping_) {
            // SDL keeps its error text per thread and frees it only when told.
            SDL_TLSCleanup();
            return;
        }
        auto [file, fullPath] = std::move(requests_.front());
        requests_.pop_front();
        busy_ = true;
        lock.unlock();
        Decoded decoded{file, std::nullopt, ""};
        decoded.image = decodeFound(fullPath, decoded.error);
        lock.lock();
        completed_.push_back(std::move(decoded));
        busy_ = false;
        if (requests_.empty()) idle_.notify_all();
    }
}

void TextureCache::waitForLoads() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (requests_.empty() && !busy_); });
}

void TextureCache::processCompletedLoads() {
    if (waiting_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        if (completed_.empty()) return;
        delivering_.swap(completed_);
    }
    for (Decoded& decoded : delivering_) {
        Texture2D* texture = getTextureForKey(decoded.file);
        if (!texture && decoded.image) texture = makeTexture(decoded.file, decoded.image, decoded.error);
        if (!texture && !decoded.image) makeTexture(decoded.file, decoded.image, decoded.error);
        auto it = waiting_.find(decoded.file);
        if (it == waiting_.end()) continue;
        std::vector<LoadCallback> callbacks = std::move(it->second);
        waiting_.erase(it);
        // Keeps the texture alive even if a callback empties the cache.
        RefPtr<Texture2D> keep(texture);
        for (auto& callback : callbacks) {
            if (callback) callback(texture);
        }
    }
    delivering_.clear();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture2D* TextureCache::findTextureByFileName(const std::string& fileName) const {
    if (fileName.empty()) return nullptr;
    if (Texture2D* exact = getTextureForKey(fileName)) return exact;
    for (const auto& [key, texture] : textures_) {
        if (key.size() > fileName.size() && key.ends_with(fileName) && key[key.size() - fileName.size() - 1] == '/') {
            return texture.get();
        }
    }
    return nullptr;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (texture) textures_[key] = texture;
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeAllTextures() { textures_.clear(); }

} // namespace engine

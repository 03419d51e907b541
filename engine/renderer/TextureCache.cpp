#include "engine/renderer/TextureCache.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLContext.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

namespace engine {
namespace {

std::optional<Image> decodeFound(const std::string& fullPath, bool sizesOnly, std::string& error) {
    if (fullPath.empty()) {
        error = "file not found";
        return std::nullopt;
    }
    if (sizesOnly && fullPath.ends_with(".png")) return readPngSize(fullPath, error);
    return decodeImageFile(fullPath, error);
}

// The nine sheets decode in about a quarter of the time on four threads;
// more buy little and cost memory while they all hold pixels.
int decoderThreadCount() {
    unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores == 0 ? 1u : cores, 1u, 4u));
}

} // namespace

// SDL keeps its error text per thread and frees it only when told.
TextureCache::TextureCache() : loader_(decoderThreadCount(), [] { SDL_TLSCleanup(); }) {}

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::resetInstance() {
    TextureCache& cache = getInstance();
    cache.loader_.stopWorkers();
    if (Director::hasInstance()) Director::getInstance().removeFramePump(&cache);
    cache.waiting_.clear();
    cache.uploads_.clear();
    cache.textures_.clear();
    cache.packedUntilDrawn_.clear();
    cache.packedUntilUploaded_.clear();
    cache.sizesOnly_ = false;
}

TextureCache::~TextureCache() { loader_.stopWorkers(); }

Texture2D* TextureCache::makeTexture(const std::string& file, Decoded& decoded, bool uploadNow) {
    std::optional<Image>& image = decoded.image;
    if (!image) {
        logOnce("texture", "load:" + file, "cannot load picture \"" + file + "\": " + decoded.error);
        return nullptr;
    }
    const bool waitsUntilDrawn = !decoded.packed.empty() && packedUntilDrawn_.contains(file);
    Texture2D* texture = !decoded.packed.empty() ? Texture2D::createWithPackedPixels(file, std::move(decoded.packed))
                         : image->pixels.empty()
                             ? Texture2D::create(file, image->width, image->height)
                             : Texture2D::createWithPixels(file, image->width, image->height, std::move(image->pixels));
    if (!texture) return nullptr;
    textures_[file] = texture;
    // Into video memory soon, so the decoded pixels are freed rather than
    // kept until the picture is first drawn.
    if (!waitsUntilDrawn && GLContext::isCurrent() && texture->hasPendingPixels()) {
        if (uploadNow) {
            texture->bind();
        } else {
            uploads_.emplace_back(texture);
        }
    }
    return texture;
}

void TextureCache::uploadSomeQueued() {
    // Drawn meanwhile: binding uploaded them.
    std::erase_if(uploads_, [](const RefPtr<Texture2D>& texture) { return !texture->hasPendingPixels(); });
    if (!GLContext::isCurrent()) {
        uploads_.clear(); // they upload when first drawn
        return;
    }
    // Plain pixels go whole, at least one picture a frame; packed ones as
    // many bands as the frame's budget has left, at least one.
    std::size_t bytes = 0;
    std::size_t done = 0;
    for (; done < uploads_.size() && (done == 0 || bytes < kUploadBytesPerFrame); ++done) {
        Texture2D* texture = uploads_[done].get();
        const std::size_t budget = kUploadBytesPerFrame - std::min(bytes, kUploadBytesPerFrame);
        const std::size_t put = texture->uploadSome(budget);
        bytes += put;
        if (texture->hasPendingPixels() && put > 0) break;
    }
    uploads_.erase(uploads_.begin(), uploads_.begin() + static_cast<std::ptrdiff_t>(done));
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (Texture2D* cached = getTextureForKey(file)) return cached;
    Decoded decoded;
    decoded.image = decodeFound(FileUtils::getInstance().fullPathForFilename(file), sizesOnly_, decoded.error);
    return makeTexture(file, decoded, true);
}

void TextureCache::addImageAsync(const std::string& file, LoadCallback callback) {
    auto& callbacks = waiting_[file];
    bool alreadyAsked = !callbacks.empty();
    callbacks.push_back(std::move(callback));
    if (alreadyAsked) return;
    Director::getInstance().setFramePump(this, [this] { processCompletedLoads(); });
    if (getTextureForKey(file)) {
        // Delivered with the next batch so callers always see the same order.
        loader_.post([this, file] {
            Decoded none;
            finishLoad(file, none);
        });
        return;
    }
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    const bool pack = packedUntilDrawn_.contains(file) || packedUntilUploaded_.contains(file);
    loader_.submit([this, file, fullPath, sizesOnly = sizesOnly_, pack]() -> BackgroundLoader::Finish {
        auto decoded = std::make_shared<Decoded>();
        // Packed as it is read, so the whole picture is never in memory at
        // once; a PNG of another kind is decoded whole and then packed.
        if (pack && !sizesOnly && fullPath.ends_with(".png")) {
            std::string notPlain;
            decoded->packed = PackedPixels::packPngFile(fullPath, notPlain);
            if (!decoded->packed.empty()) {
                decoded->image = Image{decoded->packed.getWidth(), decoded->packed.getHeight(), {}};
                return [this, file, decoded] { finishLoad(file, *decoded); };
            }
        }
        decoded->image = decodeFound(fullPath, sizesOnly, decoded->error);
        if (pack && decoded->image && !decoded->image->pixels.empty()) {
            decoded->packed = PackedPixels::pack(decoded->image->width, decoded->image->height, decoded->image->pixels);
            // Freed here, on the loader thread: only the packed copy waits for the frame.
            if (!decoded->packed.empty()) decoded->image->pixels = {};
        }
        return [this, file, decoded] { finishLoad(file, *decoded); };
    });
}

void TextureCache::waitForLoads() { loader_.waitForIdle(); }

void TextureCache::processCompletedLoads() {
    // Before delivering: what this frame delivers waits for the next, so
    // the frame that hands a batch over stays short.
    uploadSomeQueued();
    loader_.deliverCompleted();
}

void TextureCache::prefetchImages(const std::vector<std::string>& files) {
    struct Sized {
        std::string file;
        long long pixels;
    };
    std::vector<Sized> sized;
    for (const std::string& file : files) {
        std::string ignored;
        const std::optional<Image> head = readPngSize(FileUtils::getInstance().fullPathForFilename(file), ignored);
        sized.push_back({file, head ? static_cast<long long>(head->width) * head->height : 0});
    }
    std::stable_sort(sized.begin(), sized.end(), [](const Sized& a, const Sized& b) { return a.pixels > b.pixels; });
    for (const Sized& entry : sized) addImageAsync(entry.file, nullptr);
}

void TextureCache::packUntilDrawn(const std::vector<std::string>& files) {
    packedUntilDrawn_.insert(files.begin(), files.end());
}

void TextureCache::packUntilUploaded(const std::vector<std::string>& files) {
    packedUntilUploaded_.insert(files.begin(), files.end());
}

void TextureCache::finishLoad(const std::string& file, Decoded& decoded) {
    Texture2D* texture = getTextureForKey(file);
    if (!texture) texture = makeTexture(file, decoded, false);
    auto it = waiting_.find(file);
    if (it == waiting_.end()) return;
    std::vector<LoadCallback> callbacks = std::move(it->second);
    waiting_.erase(it);
    // Keeps the texture alive even if a callback empties the cache.
    RefPtr<Texture2D> keep(texture);
    for (auto& callback : callbacks) {
        if (callback) callback(texture);
    }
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

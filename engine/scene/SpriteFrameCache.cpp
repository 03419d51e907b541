/*
 * Looks up sprite frames by name and, for a ".png" name not yet registered, makes a whole-picture
 * frame from the file. frames_ holds frames of both origins, while pictureFrames_ marks the names
 * made from files, which are the ones removeUnusedPictureFrames may drop. Sheet frames stay until
 * they are replaced or removeSpriteFrames clears the cache.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/InternedName.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::resetInstance() { getInstance().removeSpriteFrames(); }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frames_[name] = frame;
    // A sheet frame that takes over a picture's name loses the mark, or the next
    // removeUnusedPictureFrames could drop it.
    pictureFrames_.erase(name);
    // Sprites keep their frame's name interned: interned now, while loading.
    internName(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        // Asked for by name: a scene is being built that draws it.
        if (Texture2D* texture = it->second->getTexture()) texture->prepareToDraw();
        return it->second.get();
    }
    if (SpriteFrame* picture = loadPictureFrame(name)) return picture;
    logOnce("sprite", "frame:" + name, "no sprite frame named \"" + name + "\"");
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    // Loads nothing, so true does not promise a frame: a file that exists but fails to load still
    // counts.
    return frames_.count(name) != 0 || (name.ends_with(".png") && FileUtils::getInstance().isFileExist(name));
}

SpriteFrame* SpriteFrameCache::loadPictureFrame(const std::string& name) {
    if (!name.ends_with(".png") || !FileUtils::getInstance().isFileExist(name)) return nullptr;
    Texture2D* texture = TextureCache::getInstance().addImage(name);
    if (!texture) return nullptr;
    Size size = texture->getContentSize();
    SpriteFrame* frame = SpriteFrame::create(texture, Rect{{0, 0}, size}, false, {0, 0}, size);
    frames_[name] = frame;
    pictureFrames_.insert(name);
    return frame;
}

void SpriteFrameCache::removeUnusedPictureFrames() {
    TextureCache& textures = TextureCache::getInstance();
    for (auto name = pictureFrames_.begin(); name != pictureFrames_.end();) {
        auto frame = frames_.find(*name);
        // One reference is the one in frames_; a second means something else still holds the
        // frame.
        if (frame != frames_.end() && frame->second->getReferenceCount() > 1) {
            ++name;
            continue;
        }
        // The frame goes before its texture is counted because it holds a reference itself. After
        // that, a count of 1 is the texture cache's own.
        if (frame != frames_.end()) frames_.erase(frame);
        const Texture2D* texture = textures.getTextureForKey(*name);
        if (texture && texture->getReferenceCount() == 1) textures.removeTextureForKey(*name);
        name = pictureFrames_.erase(name);
    }
}

} // namespace engine

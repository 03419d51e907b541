#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// Sprite frames by name, registered from the sheets' frame lists.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    static void resetInstance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Registers every frame of a sheet's XML property list (see
    // SpriteFrameList.h) on its picture: the one named in the list's metadata,
    // taken from the texture cache (beside the list first, then by name, then
    // any cached picture of that file name) or loaded now. A frame already
    // known by a name is replaced. False, logged, when the list or its
    // picture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same on a texture the caller already has (an asynchronous load's).
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // A name no sheet registered may be a picture file of its own in the
    // search paths (the loading scene's pictures are, since the sheets are not
    // loaded yet): that picture becomes a whole-texture frame of that name.
    // None, logged once per name, when neither exists.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // Registered, or a picture file of that name exists.
    bool hasSpriteFrame(const std::string& name) const;
    void removeSpriteFrames() {
        frames_.clear();
        pictureFrames_.clear();
    }
    // Forgets the whole-picture frames (above) that nothing but this cache
    // holds, and their pictures in the texture cache when nothing else holds
    // those: a scene's own pictures, once the scene is gone, then leave video
    // memory. Asking for such a frame again loads its picture again.
    void removeUnusedPictureFrames();
    std::size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    SpriteFrame* loadPictureFrame(const std::string& name);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> pictureFrames_; // names in frames_ that loadPictureFrame made
};

} // namespace engine

// The frame-list half of SpriteFrameCache: reading sheets' property lists.
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SpriteFrameList.h"

namespace engine {
namespace {

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // Keeps the slash so a file name can be appended directly: "ui/hud.plist" gives "ui/", and
    // "hud.plist" gives an empty folder.
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string pictureNameFor(const std::string& plist, const SpriteFrameList& list) {
    if (!list.textureFileName.empty()) return list.textureFileName;
    // Lists without metadata name their picture after themselves.
    auto dot = plist.find_last_of('.');
    // "ui/hud.plist" gives "hud.png"; the caller puts the folder back when it looks beside the
    // list. Without a dot, substr takes the whole path.
    return fileNameOf(plist.substr(0, dot)) + ".png";
}

std::optional<SpriteFrameList> readList(const std::string& plist) {
    std::string xml = FileUtils::getInstance().getStringFromFile(plist);
    if (xml.empty()) {
        log("sprite", "cannot read frame list \"" + plist + "\"");
        return std::nullopt;
    }
    std::string error;
    std::optional<SpriteFrameList> list = parseSpriteFrameList(xml, error);
    // The error text is also filled when a list is returned: it then names the frames that were
    // skipped, and the remaining ones are still used.
    if (!list) {
        log("sprite", "bad frame list \"" + plist + "\": " + error);
    } else if (!error.empty()) {
        log("sprite", "frame list \"" + plist + "\": skipped " + error);
    }
    return list;
}

} // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::optional<SpriteFrameList> list = readList(plist);
    if (!list) return false;
    std::string picture = pictureNameFor(plist, *list);
    // For "ui/hud.plist" and picture "img/hud.png" this is "ui/img/hud.png"; the search by file
    // name below uses just "hud.png".
    std::string beside = folderOf(plist) + picture;
    TextureCache& textures = TextureCache::getInstance();
    // The three cache lookups come before the disk, so a picture already loaded under another key
    // is shared and not loaded a second time.
    Texture2D* texture = textures.getTextureForKey(beside);
    if (!texture) texture = textures.getTextureForKey(picture);
    if (!texture) texture = textures.findTextureByFileName(fileNameOf(picture));
    // The existence check keeps addImage from being tried on a path that is just a guess; the
    // plain name is the last resort and its failure is logged below.
    if (!texture && FileUtils::getInstance().isFileExist(beside)) texture = textures.addImage(beside);
    if (!texture) texture = textures.addImage(picture);
    if (!texture) {
        log("sprite", "frame list \"" + plist + "\" has no picture \"" + picture + "\"");
        return false;
    }
    // The list was needed here for its picture name alone; the other overload reads the file again
    // and registers the frames.
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        log("sprite", "frame list \"" + plist + "\" given no picture");
        return false;
    }
    std::optional<SpriteFrameList> list = readList(plist);
    if (!list) return false;
    for (const SpriteFrameEntry& entry : list->frames) {
        addSpriteFrame(SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offset, entry.sourceSize),
                       entry.name);
    }
    // True means the list was readable, even if it held no usable frame.
    return true;
}

} // namespace engine

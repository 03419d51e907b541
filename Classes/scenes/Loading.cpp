#include "scenes/Loading.h"

#include "scenes/LayoutNodes.h"
#include "services/Manager.h"

#include "engine/animation/ArmatureDataManager.h"
#include "engine/app/Director.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kTag = "Loading";

// Base names: the texture is the name followed by "png", its frame list by "plist".
constexpr std::array<const char*, 9> kSpriteSheets = {
    "end_material.",          "function_material.",  "game_material.",  "home_material.",   "level_info_material.",
    "level_select_material.", "more_game_material.", "state_material.", "unlock_material.",
};

// What goes to video memory during loading: all the home scene draws. The
// other sheets, the carousel's among them, wait packed until a scene first
// asks for their frames, which keeps them out of memory at Home (about 30 MiB
// in a software GL driver); the upload thread then unpacks and uploads them
// while that scene is built and drawn.
constexpr std::array<const char*, 2> kSheetsUploadedWhileLoading = {"home_material.", "more_game_material."};

// Asks the texture cache to keep the other sheets packed, and to read the
// home scene's packed too, so that no sheet's whole pixels are ever in
// memory; a second ask changes nothing.
void packSheets() {
    std::vector<std::string> later;
    std::vector<std::string> now;
    for (const char* sheet : kSpriteSheets) {
        const bool uploadedNow = std::find(kSheetsUploadedWhileLoading.begin(), kSheetsUploadedWhileLoading.end(),
                                           std::string_view(sheet)) != kSheetsUploadedWhileLoading.end();
        (uploadedNow ? now : later).push_back(std::string(sheet) + "png");
    }
    engine::TextureCache::getInstance().packUntilDrawn(later);
    engine::TextureCache::getInstance().packUntilUploaded(now);
}

constexpr const char* kHitEffectArmature = "soundButtonEffect.ExportJson";

// After the degree: every octave mark, plain and sharp. Degrees 3 and 7
// have no sharps; asking for them costs nothing.
constexpr std::array<const char*, 10> kPianoNoteSuffixes = {
    ".mp3", ",.mp3", ";.mp3", "-.mp3", "=.mp3", ",#.mp3", ";#.mp3", "-#.mp3", "=#.mp3", "#.mp3",
};

// Identifies the one-off frame pump that lets the scene's pictures go.
constexpr char kPicturesRelease = 0;

constexpr int kSecondPreloadFrame = 20;
constexpr int kLeaveFrame = 40;

} // namespace

engine::Scene* Loading::createScene() { return engine::Scene::createWith(create()); }

Loading* Loading::create() { return engine::createInitialized<Loading>(); }

bool Loading::init() {
    if (!engine::Layer::init()) return false;
    rootNode = engine::LayoutLoader::load("loadingScene.csb");
    addChild(rootNode);
    engine::Node* bg = findLayoutNode(rootNode, "bg", kTag);
    loadingBar = findLayoutNodeAs<engine::ui::LoadingBar>(bg, "loadingBar", kTag);
    if (loadingBar) loadingBar->setPercent(0.0f);
    Manager::initButtonClickEffect();
    loadFile();
    scheduleUpdate();
    return true;
}

void Loading::prefetchLoads() {
    std::vector<std::string> textures;
    for (const char* sheet : kSpriteSheets) textures.push_back(std::string(sheet) + "png");
    packSheets();
    engine::TextureCache::getInstance().prefetchImages(textures);
    engine::ArmatureDataManager::getInstance().prefetchArmatureFileInfo(kHitEffectArmature);
}

void Loading::loadFile() {
    // Each pending callback keeps the layer alive, so a load that finishes
    // after the scene has gone never reaches a destroyed layer.
    engine::RefPtr<Loading> self(this);
    packSheets();
    auto& textures = engine::TextureCache::getInstance();
    for (const char* sheet : kSpriteSheets) {
        textures.addImageAsync(std::string(sheet) + "png",
                               [self](engine::Texture2D* texture) { self->loadingPngCallBack(texture); });
    }
    engine::ArmatureDataManager::getInstance().addArmatureFileInfoAsync(
        kHitEffectArmature, [self](float progress) { self->loadingArmatureFile(progress); });
}

void Loading::loadingPngCallBack(engine::Texture2D*) {
    engine::log(kTag, "png");
    ++loadedCount;
}

void Loading::loadingArmatureFile(float) {
    engine::log(kTag, "armture");
    ++loadedCount;
}

void Loading::update(float) {
    if (loadingBar) loadingBar->setPercent(static_cast<float>(loadedCount) / kTotalLoads * 100.0f);
    if (loadedCount != kTotalLoads) return;
    if (finishedFrames == 0) {
        registerSpriteFrames();
        preloadPianoNotes();
    } else if (finishedFrames == kSecondPreloadFrame) {
        preloadPianoNotes();
    } else if (finishedFrames == kLeaveFrame) {
        Manager::goScene(TsvSceneManage::Home);
    }
    ++finishedFrames;
}

void Loading::onExit() {
    engine::Layer::onExit();
    // At the start of the next frame: the scene goes with this frame's
    // release pool, which also holds the bar's latest frames.
    auto& director = engine::Director::getInstance();
    director.setFramePump(&kPicturesRelease, [] {
        engine::SpriteFrameCache::getInstance().removeUnusedPictureFrames();
        engine::Director::getInstance().removeFramePump(&kPicturesRelease);
    });
}

void Loading::registerSpriteFrames() {
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kSpriteSheets) frames.addSpriteFramesWithFile(std::string(sheet) + "plist");
}

void Loading::preloadPianoNotes() {
    for (int degree = 1; degree <= 7; ++degree) {
        for (const char* suffix : kPianoNoteSuffixes) Manager::preloadEffect(std::to_string(degree) + suffix);
    }
}

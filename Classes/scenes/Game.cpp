/*
 * Runs one song: it reads the current level's chart, releases its notes in time, passes touches to
 * them and finishes by going to the End scene. init adds the HUD before reading the song, since
 * the song's length is handed to the HUD. The HUD's startCallback then begins play, and
 * createSoundKeyNodeLoop and createSoundKeyNodeLoopFunc call each other, one event at a time,
 * until the chart is used up. A note made here stays in keyNodes until it finishes or is
 * discarded; placement, touches and pausing work from that list.
 */
#include "scenes/Game.h"

#include "scenes/BackKey.h"
#include "scenes/FunctionLayer.h"
#include "scenes/LayoutNodes.h"
#include "scenes/NoteArrangement.h"
#include "services/Manager.h"
#include "services/PlayObserver.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"

#include <string>
#include <utility>

namespace {

constexpr const char* kTag = "Game";
constexpr float kScannerBottom = 80.0f;
// The scanner's top edge lies this far below the top of the field.
constexpr float kScannerTopMargin = 190.0f;
constexpr float kScannerFadeIn = 0.3f;
constexpr int kScannerZOrder = 1;
constexpr float kEndDelay = 3.0f;
// The intro and the last note's fall time that the HUD's progress adds.
constexpr float kPlayTimeExtra = 2.0f;
constexpr float kFallbackInterval = 60.0f;
constexpr int kUp = 1;
constexpr int kDown = 2;

engine::Size fieldSize() { return engine::Director::getInstance().getVisibleSize(); }

// A layout node the scene cannot play without: a missing one is replaced by
// an empty node at the origin so that the game still runs.
engine::Node* standIn(engine::Node* found, engine::Node* parent, const char* name) {
    if (found || !parent) return found;
    engine::log(kTag, std::string("using an empty \"") + name + "\" in place of the missing one");
    engine::Node* node = engine::Node::create();
    node->setName(name);
    parent->addChild(node);
    return node;
}

} // namespace

engine::Scene* Game::createScene() {
    Game* layer = create();
    return layer ? engine::Scene::createWith(layer) : nullptr;
}

Game* Game::create() { return engine::createInitialized<Game>(); }

bool Game::init() {
    if (!engine::Layer::init()) return false;
    isPause = false;
    loadField();
    addFunctionLayer();
    readSong();
    SoundKeyNode::preparePools();
    // Runs on a later tick, not inside init, so the scene is not replaced while it is still being
    // built.
    scheduleOnce([](float) { redirectFirstGameToHelp(); }, 0.0f, "scheduleOnce");
    return true;
}

void Game::loadField() {
    rootNode = engine::LayoutLoader::load("GameScene.csb");
    if (!rootNode) rootNode = engine::Node::create();
    addChild(rootNode);
    // From here gameNode and scanner are never null, because rootNode exists by now and standIn
    // fills any gap; the rest of the class uses both without checking.
    gameNode = standIn(findLayoutNode(rootNode, "gameNode", kTag), rootNode, "gameNode");
    scanner = standIn(gameNode->getChildByName("scanner"), gameNode, "scanner");
    scanner->setLocalZOrder(kScannerZOrder);
    scanner->setOpacity(0);
}

void Game::addFunctionLayer() {
    functionLayer = FunctionLayer::create();
    if (!functionLayer) {
        engine::log(kTag, "the HUD could not be made; the song plays without score or pause menu");
        return;
    }
    addChild(functionLayer);
    functionLayer->pauseCallback = [this](bool pause) { pauseGame(pause); };
    functionLayer->startCallback = [this] { startGame(); };
}

void Game::readSong() {
    const int level = Manager::getGameLevel();
    const MusicBasic basic = Manager::getMusicBasic(level);
    const ChartEvents events = Manager::getMusicSoundOrganization(level);
    float interval = static_cast<float>(basic.interval);
    if (!(interval > 0.0f)) {
        engine::log(kTag, "the chart of level " + std::to_string(level) + " states no interval; playing " +
                              std::to_string(static_cast<int>(kFallbackInterval)) + " events a minute");
        interval = kFallbackInterval;
    }
    // The interval counts events a minute: 120 gives 0.5 s per event. A speed of 2 gives a full
    // scanner sweep of 1 s, and a speed that is not positive gives 2 s.
    intervalTime = 60.0f / interval;
    scannerCycleTime = basic.speed > 0.0f ? 2.0f / basic.speed : 2.0f;
    if (events.empty()) engine::log(kTag, "the chart of level " + std::to_string(level) + " has no events");
    if (functionLayer) {
        // With 200 chart events at 0.5 s, the progress dot gets 100 + 2 = 102 s. The count is of
        // the chart's events, not of the note events made from them below.
        functionLayer->setMusicTime(static_cast<float>(events.size()) * intervalTime + kPlayTimeExtra);
    }
    arrangeSounds(events);
    // This value is shared by all notes and the tutorial sets its own, so each song has to set it
    // anew.
    SoundKeyNode::setIntervalTime(intervalTime);
}

void Game::redirectFirstGameToHelp() {
    // The tutorial runs once before the first song; closing it starts the song again.
    if (Manager::getIsFirstStartGame()) Manager::goScene(TsvSceneManage::Help);
}

void Game::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    listenForTouches();
    listenForBackKey(this, [this] {
        if (functionLayer) functionLayer->showPauseMenu(!isPause);
    });
}

void Game::listenForTouches() {
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const engine::TouchList& t, engine::Event& e) { touchesBegan(t, e); };
    listener->onTouchesMoved = [this](const engine::TouchList& t, engine::Event& e) { touchesMoved(t, e); };
    listener->onTouchesEnded = [this](const engine::TouchList& t, engine::Event& e) { touchesEnded(t, e); };
    // The system taking a touch away ends it for the notes like a lifted finger.
    listener->onTouchesCancelled = [this](const engine::TouchList& t, engine::Event& e) { touchesEnded(t, e); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void Game::startGame() {
    const engine::Size field = fieldSize();
    scanner->setPosition(field.width / 2.0f, kScannerBottom);
    scanner->runAction(engine::FadeIn::create(kScannerFadeIn));
    sweepScanner();
    // The waits of the timeline end on the first frame at or after their
    // time; half a frame ahead, they end on the frame nearest it.
    const auto halfFrame = static_cast<float>(engine::Director::getInstance().getAnimationInterval() / 2.0);
    // Event 0 has no delay, so it is processed within this call, and the half frame (about 0.008 s
    // at 60 frames a second) is credited to the first wait after it.
    createSoundKeyNodeLoop(0, 0.0f, halfFrame);
}

// Sets the direction just before each half, because predictions read it together with the
// position. On a field 640 high with a 2 s cycle, the scanner rises from 80 to 450 in 1 s and
// returns in 1 s.
void Game::sweepScanner() {
    const engine::Size field = fieldSize();
    const float half = scannerCycleTime / 2.0f;
    scanner->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::CallFunc::create([this] { scannerDirection = kUp; }),
        engine::MoveTo::create(half, {field.width / 2.0f, field.height - kScannerTopMargin}),
        engine::CallFunc::create([this] { scannerDirection = kDown; }),
        engine::MoveTo::create(half, {field.width / 2.0f, kScannerBottom}),
    })));
}

ScannerSweep Game::scannerSweep() const {
    return {fieldSize().height - kScannerTopMargin, kScannerBottom, scannerCycleTime};
}

ValueDirection Game::getScannerPosYInAfterTime(float seconds) const {
    return predictScannerPosition(scannerSweep(), {scanner->getPositionY(), scannerDirection}, seconds);
}

// Each wait starts with the time its predecessor overshot (its frame's
// leftover), so the events keep to the chart's times over a whole song.
void Game::createSoundKeyNodeLoop(int index, float delay, float elapsed) {
    if (index >= static_cast<int>(soundOrganizations.size())) {
        runAction(engine::Sequence::create(
                      {engine::DelayTime::create(kEndDelay), engine::CallFunc::create([this] { endGame(); })}),
                  elapsed);
        return;
    }
    // Events due together are processed by direct calls within the same frame, passing the
    // leftover on untouched.
    if (delay <= 0.0f) {
        createSoundKeyNodeLoopFunc(index, elapsed);
        return;
    }
    // Example: a 0.5 s wait begun with 0.008 s elapsed has 0.492 s left to run; if its last frame
    // comes 0.003 s late, the next wait begins with 0.003 s.
    runAction(engine::Sequence::create(
                  {engine::DelayTime::create(delay), engine::CallFunc::create([this, index](float leftover) {
                       createSoundKeyNodeLoopFunc(index, leftover);
                   })}),
              elapsed);
}

void Game::createSoundKeyNodeLoopFunc(int index, float elapsed) {
    // Set before the timeline runs, since createSoundKeyNode, called back from there, stamps this
    // index on its notes.
    processingEvent = index;
    const ChartTimeline::Next next = timeline.process(soundOrganizations, index);
    createSoundKeyNodeLoop(next.index, next.delay, elapsed);
}

SoundKeyNode* Game::createSoundKeyNode(SoundOrganization event, SoundKeyNode::SoundKeyType kind) {
    SoundKeyNode* node = SoundKeyNode::create(std::move(event), kind);
    if (!node) return nullptr;
    node->eventIndex = processingEvent;
    gameNode->addChild(node, 0);
    if (!node->isLinkButton()) node->appear();
    // The notes live in this scene's tree, so the callbacks cannot outlive it.
    node->buttonStateCallback = [this](SoundKeyNode::TouchGrade grade, float factor) {
        if (functionLayer) functionLayer->getButtonState(grade, factor);
    };
    node->linkChildButtonStateCallback = [this](SoundKeyNode::TouchGrade grade, float factor) {
        if (functionLayer) functionLayer->getButtonStateByLinkChild(grade, factor);
    };
    // The note leaves the list from within its own callback, which may happen in the middle of
    // offerToNotes; that walk is written for it.
    node->removeCallback = [this](SoundKeyNode* finished) { keyNodes.eraseObject(finished); };
    node->scannerPosCallback = [this](float seconds) { return getScannerPosYInAfterTime(seconds); };
    keyNodes.pushBack(node);
    return node;
}

void Game::holdForSameTime(SoundKeyNode* node) { sameTimeKeyNodes.pushBack(node); }

void Game::placeNote(SoundKeyNode* node) {
    if (sameTimeKeyNodes.empty()) {
        setKeyNodePos(node);
        announceNote(node);
        return;
    }
    // The last of a group arrives here while the others wait in the list. With two held, the three
    // are placed as one row and then announced in order; clearing the list lets the next note
    // stand alone.
    sameTimeKeyNodes.pushBack(node);
    setSameTimeKeyNodesPos();
    for (SoundKeyNode* member : sameTimeKeyNodes) announceNote(member);
    sameTimeKeyNodes.clear();
}

void Game::linkNoteShown(SoundKeyNode* link) { announceNote(link); }

void Game::announceNote(SoundKeyNode* node) {
    node->noteId = nextNoteId++;
    PlayObserver::Note note;
    note.id = node->noteId;
    note.event = node->eventIndex;
    switch (node->soundKeyType) {
    case SoundKeyNode::SoundButton:
        note.kind = PlayObserver::NoteKind::Tap;
        break;
    case SoundKeyNode::SlideButton:
        note.kind = PlayObserver::NoteKind::Slide;
        break;
    case SoundKeyNode::LinkButton:
        note.kind = PlayObserver::NoteKind::Link;
        break;
    }
    const engine::Vec2 place = node->getPosition();
    note.position = {place.x, place.y};
    note.rest = node->isEmpty();
    note.autoplay = node->isAutoPlay;
    note.slideAngle = node->getSlideAngle();
    // A link child's button is positioned relative to its note, so it is converted; the note's own
    // position serves as it is because gameNode sits unscaled at the origin.
    for (const SoundKeyNode::LinkChild* child : node->linkChildren) {
        const engine::Vec2 button = node->convertToWorldSpace(child->button->getPosition());
        note.buttons.push_back({button.x, button.y});
    }
    note.placementGaveUp = node->placementGaveUp;
    Manager::getPlayObserver().noteCreated(note);
}

void Game::discardNote(SoundKeyNode* node) {
    // The list and the tree may hold the last references; this one keeps the note alive until both
    // have let go.
    engine::RefPtr<SoundKeyNode> hold(node);
    keyNodes.eraseObject(node);
    node->removeFromParentAndCleanup(true);
}

void Game::arrangeSounds(const ChartEvents& chartEvents) { soundOrganizations = arrangeNoteEvents(chartEvents); }

void Game::setKeyNodePos(SoundKeyNode* node) {
    // The target is where the scanner will be one life time from now. keyNodes already contains
    // the note being placed, as createSoundKeyNode has added it.
    NotePlacement(fieldSize().width).placeNote(node, getScannerPosYInAfterTime(SoundKeyNode::getLifeTime()), keyNodes);
}

void Game::setSameTimeKeyNodesPos() {
    NotePlacement(fieldSize().width)
        .placeRow(sameTimeKeyNodes, getScannerPosYInAfterTime(SoundKeyNode::getLifeTime()), keyNodes);
}

bool Game::isCollision(SoundKeyNode* node) const { return isCollision(node, keyNodes); }

bool Game::isCollision(SoundKeyNode* node, const engine::RefVector<SoundKeyNode*>& notes) const {
    return NotePlacement::collides(node, notes);
}

// The index moves on only if the note is still in its place. With A, B, C and B finishing, C
// slides into slot 1 and is offered next instead of being skipped. The reference keeps B alive
// through its own call, so the comparison afterwards is still valid.
template <typename Offer>
void Game::offerToNotes(Offer offer) {
    std::size_t i = 0;
    while (i < keyNodes.size()) {
        engine::RefPtr<SoundKeyNode> note(keyNodes.at(i));
        offer(note.get());
        if (i < keyNodes.size() && keyNodes.at(i) == note.get()) ++i;
    }
}

void Game::touchesBegan(const engine::TouchList& touches, engine::Event&) {
    if (isPause) return;
    for (const engine::Touch& touch : touches) {
        offerToNotes([&](SoundKeyNode* note) { note->touchBegan(touch.getLocation(), touch.getId()); });
    }
}

void Game::touchesMoved(const engine::TouchList& touches, engine::Event&) {
    if (isPause) return;
    for (const engine::Touch& touch : touches) {
        offerToNotes([&](SoundKeyNode* note) { note->touchMoved(touch.getLocation(), touch.getId()); });
    }
}

void Game::touchesEnded(const engine::TouchList& touches, engine::Event&) {
    if (isPause) return;
    for (const engine::Touch& touch : touches) {
        offerToNotes([&](SoundKeyNode* note) { note->touchEnded(touch.getId()); });
    }
}

void Game::pauseGame(bool pause) {
    isPause = pause;
    Manager::getPlayObserver().pauseChanged(pause);
    for (SoundKeyNode* note : keyNodes) note->pauseThis(pause);
    // Pausing one node does not pause its children, so each is named: this scene carries the
    // timeline's waits, the scanner its sweep. The HUD is left out, which lets the menu animate.
    // The cast gives the braced list a single element type.
    for (engine::Node* node : {static_cast<engine::Node*>(this), scanner, rootNode, gameNode}) {
        if (pause) {
            node->pause();
        } else {
            node->resume();
        }
    }
}

void Game::endGame() {
    // The HUD must hand over its results first: getEndData is read on the next line for the
    // onlooker, and the End scene follows.
    if (functionLayer) functionLayer->endGame(0);
    Manager::getPlayObserver().gameEnded(Manager::getEndData());
    Manager::goScene(TsvSceneManage::End);
}

#pragma once

#include "data/ChartEvents.h"
#include "data/NoteEvents.h"
#include "data/SoundOrganization.h"
#include "scenes/ChartTimeline.h"
#include "scenes/NotePlacement.h"
#include "scenes/ScannerPrediction.h"
#include "scenes/SoundKeyNode.h"
#include "scenes/ValueDirection.h"

#include "engine/base/Create.h"
#include "engine/base/RefVector.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace engine {
class Event;
class Scene;
} // namespace engine

class FunctionLayer;

// The play scene. It coordinates: the HUD scores, the notes judge and sound
// themselves, the chart timeline decides what comes next, the placement
// finds where; this scene wires them together, sweeps the scanner, hands
// every touch to every live note, and pauses and ends the song.
class Game : public engine::Layer, private NoteStage {
public:
    static engine::Scene* createScene();
    static Game* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // The HUD's intro has ended: the scanner sweeps and the first event plays.
    void startGame();
    // Processes note event `index` after `delay` seconds (at once when not
    // positive); past the last event, ends the song 3 s later. `elapsed` is
    // the time already gone by since the previous event fell due, so that
    // every event is processed on the frame nearest its time in the chart.
    void createSoundKeyNodeLoop(int index, float delay, float elapsed = 0.0f);
    void createSoundKeyNodeLoopFunc(int index, float elapsed = 0.0f);
    SoundKeyNode* createSoundKeyNode(SoundOrganization event, SoundKeyNode::SoundKeyType kind) override;
    // Where the scanner will be `seconds` from now, 70 px further along its path.
    ValueDirection getScannerPosYInAfterTime(float seconds) const;

    void touchesBegan(const engine::TouchList& touches, engine::Event& event);
    void touchesMoved(const engine::TouchList& touches, engine::Event& event);
    void touchesEnded(const engine::TouchList& touches, engine::Event& event);

    // Holds (true) or releases (false) the notes, the scanner and the timeline.
    void pauseGame(bool pause);
    void endGame();

    // Fills soundOrganizations with the note events of the chart's events.
    void arrangeSounds(const ChartEvents& chartEvents);
    void setKeyNodePos(SoundKeyNode* node) override;
    // Places the notes held in sameTimeKeyNodes as one row and shows them.
    void setSameTimeKeyNodesPos();
    bool isCollision(SoundKeyNode* node) const;
    bool isCollision(SoundKeyNode* node, const engine::RefVector<SoundKeyNode*>& notes) const;

    FunctionLayer* getFunctionLayer() const { return functionLayer; }
    engine::Node* getScanner() const { return scanner; }
    const NoteEvents& getSoundOrganizations() const { return soundOrganizations; }
    const engine::RefVector<SoundKeyNode*>& getKeyNodes() const { return keyNodes; }
    float getIntervalTime() const { return intervalTime; }
    float getScannerCycleTime() const { return scannerCycleTime; }
    float getLinkCounter() const { return timeline.getLinkCounter(); }
    bool getIsPause() const { return isPause; }
    int getScannerDirection() const { return scannerDirection; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    Game() = default;

private:
    void holdForSameTime(SoundKeyNode* node) override;
    void placeNote(SoundKeyNode* node) override;
    void discardNote(SoundKeyNode* node) override;
    void linkNoteShown(SoundKeyNode* link) override;
    // Numbers a placed, showing note and tells the play's onlooker.
    void announceNote(SoundKeyNode* node);

    void loadField();
    void addFunctionLayer();
    void readSong();
    static void redirectFirstGameToHelp();
    void listenForTouches();
    void sweepScanner();
    ScannerSweep scannerSweep() const;
    // Offers one touch to every live note; a note that finishes meanwhile
    // leaves the list, and the walk goes on with the note after it.
    template <typename Offer>
    void offerToNotes(Offer offer);

    engine::Node* rootNode = nullptr;
    engine::Node* gameNode = nullptr; // holds every note; at the origin, unscaled
    engine::Node* scanner = nullptr;
    FunctionLayer* functionLayer = nullptr;
    NoteEvents soundOrganizations;
    engine::RefVector<SoundKeyNode*> keyNodes;         // live: from creation until finished
    engine::RefVector<SoundKeyNode*> sameTimeKeyNodes; // one same-time group until it is placed
    float intervalTime = 0.5f;                         // seconds per chart event
    float scannerCycleTime = 2.0f;                     // seconds of one full sweep up and back down
    bool isPause = false;
    int scannerDirection = 0;      // 1 up, 2 down, 0 before the first sweep
    ChartTimeline timeline{*this}; // owns the link counter
    int processingEvent = 0;       // the note event the timeline is processing
    int nextNoteId = 0;            // given to the next note shown
};

#pragma once

#include "data/PianoKeySound.h"
#include "data/SoundCell.h"
#include "data/SoundOrganization.h"
#include "engine/animation/MovementEventType.h"
#include "engine/base/Create.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "scenes/NoteTiming.h"
#include "scenes/ValueDirection.h"
#include "services/PlayObserver.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Armature;
} // namespace engine

// The note the player plays: a tap, slide or link note that shows itself,
// passes through its judging stages (bad, good, perfect, then missed), judges
// the touches the game offers it, sounds its pitches and removes itself.
// The implementation is split by concern: SoundKeyNode.cpp (construction,
// position, pausing), SoundKeyNodeTimeline.cpp (appear, stages, disappear),
// SoundKeyNodeLinkChain.cpp (addTail), SoundKeyNodeSlideDirection.cpp,
// SoundKeyNodeTouch.cpp (judging, reports) and SoundKeyNodeSound.cpp.
class SoundKeyNode : public engine::Node {
public:
    enum SoundKeyType : int {
        SoundButton = 0, // tap note
        LinkButton = 1,  // chain of three to five buttons traced in one stroke
        SlideButton = 2, // swiped in the direction of its arrow
    };

    enum TouchGrade : int { Bad = 0, Perfect = 1, Good = 2, Miss = 3 };

    // One button of a link note.
    class LinkChild : public engine::Ref {
    public:
        static LinkChild* create();

        SoundOrganization soundOrganization;       // the event this button plays; empty
        engine::RefPtr<engine::Sprite> button;     // none until addTail makes it
        engine::RefPtr<engine::Scale9Sprite> line; // from the previous button; none for the first
        TouchGrade touchGrade = Bad;               // the button's current stage grade
        float perfectDelay = 0.0f;                 // seconds from its lit to its perfect moment

        bool init() { return true; }

    protected:
        template <typename T, typename... Args>
        friend T* engine::createInitialized(Args&&... args);
        LinkChild() = default;
    };

    using RemoveCallback = std::function<void(SoundKeyNode*)>;
    using StateCallback = std::function<void(TouchGrade grade, float factor)>;
    using ScannerPosCallback = std::function<ValueDirection(float seconds)>;

    static SoundKeyNode* create(SoundOrganization event, SoundKeyType kind);

    // Seconds per chart event, shared by every note (the chart's tempo).
    // Overwrites the previous value; 0.5 until a game sets it.
    static void setIntervalTime(float seconds);
    static float getIntervalTime();
    // Seconds from appear to the perfect moment: the game places notes for this look-ahead.
    static float getLifeTime() { return note_timing::kPerfectMoment; }
    // Half the least distance between two notes.
    static float getCollisionRadius() { return 70.0f; }
    static float getTouchRadius() { return 60.0f; }
    // The recording of a pitch, e.g. "4-#.mp3"; "" for a rest.
    static std::string getSoundFile(PianoKeySound pitch);
    // Sets aside the memory and hit effects of a busy song's notes (a song's
    // scene, before it starts), so its frames need no new memory.
    static void preparePools();

    bool init() override;
    virtual bool init(SoundOrganization event, SoundKeyType kind);
    // Resets the state and builds the pictures of the kind.
    void initObject();

    // Overwrites the event; for a link note also its first button's.
    void setSoundOrganization(SoundOrganization event);

    // --- Lifecycle ---
    // Starts the show and the stage timeline.
    void appear();
    // Finishes the note, or a link note's first button; `missed` only picks the effect.
    void disappearAndRemove(bool missed);
    // Appends a button to a link note where the scanner will be when it falls
    // due; false (and nothing changed) when it cannot.
    bool addTail(SoundOrganization event);
    // Hidden and self-playing at its perfect moment, never reporting.
    void setAutoPlaySound();
    // Holds the stage clock and the note's actions (buttons and lines too).
    void pauseThis(bool pause);

    // --- Kind and shape ---
    bool isLinkButton() const { return soundKeyType == LinkButton; }
    int getLinkButtonNumber() const;
    // World positions of a link note's buttons after the first.
    std::vector<engine::Vec2> getLinkChildPos() const;
    // Button `index` of the chain (0 is the first) in world space.
    engine::Vec2 getLinkChildWorldPos(std::size_t index) const;
    // A rest: a single main cell of degree 0; never shown, judged or heard.
    bool isEmpty() const;

    // --- Position ---
    // Overwrites the position; a slide note then re-chooses its direction.
    // setPositionX and setPositionY come here too.
    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& position) override;
    // The pass direction, then the height.
    void setValueDirection(ValueDirection vd);
    // A slide note stores it and turns its button to point this way; other kinds ignore it.
    void setSlideAngle(float angle);
    float getSlideAngle() const { return slideAngle; }

    // --- Touch judging (locations in world coordinates) ---
    bool touchBegan(const engine::Vec2& location, int id);
    bool touchMoved(const engine::Vec2& location, int id);
    bool touchEnded(int id);
    // The note, or a link note's first button, is hit now.
    void click();
    // Makes the report of the current grade and shows its picture.
    void showTouchGrade();
    void buttonLighten(bool on);

    // --- Sound ---
    // The current event at the current grade; a bad hit plays its melody two octaves low.
    void playSound();
    // Spreads the moments of `cells` evenly over one chart event; 0 sounds them all at once.
    // Sounds `cells` over one event; `lowered`: two octaves low (a bad hit).
    void playSound(std::span<const SoundCell> cells, int number, bool lowered = false);
    // How long the chart timeline waits before its next event.
    float getSoundDelayTime() const;

    // The hit effect's listener: a completed movement removes the effect.
    void movementEventListener(engine::Armature* armature, engine::MovementEventType movementType,
                               const std::string& movementId);

    void update(float delta) override;

    RemoveCallback removeCallback;               // once, when the note has finished
    StateCallback buttonStateCallback;           // the main report
    StateCallback linkChildButtonStateCallback;  // each later button of a link note
    ScannerPosCallback scannerPosCallback;       // the scanner after a time; for addTail
    engine::RefPtr<engine::Sprite> buttonSprite; // tap or slide button; none for a link note
    SoundOrganization soundOrganization;
    engine::RefVector<LinkChild*> linkChildren; // first to last; the first leaves as it finishes
    SoundKeyType soundKeyType = SoundButton;
    bool isActive = false;                  // takes touches
    TouchGrade touchGrade = Bad;            // stage grade of a tap or slide note
    engine::Vec2 touchBeganPos{0.0f, 0.0f}; // where a slide touch went down, note space
    float slideAngle = 0.0f;                // degrees, counter-clockwise from +x
    bool isAutoPlay = false;
    int touchId = -1;          // the touch that owns the note; -1 none
    bool isFirstReport = true; // the main report is still to come
    int passDirection = 0;     // the scanner's direction at the note's place
    float stageTime = 0.0f;    // seconds since the latest stage change
    // Stops the stage clock. (Not `isPaused`: engine::Node::isPaused would be hidden.)
    bool isStagePaused = false;
    int noteId = -1;              // given when the game shows it; -1 outside a game
    int eventIndex = -1;          // the note event it starts at; -1 outside a game
    bool placementGaveUp = false; // its placement found no clear place

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    SoundKeyNode() = default;

private:
    static float intervalTime;

    std::optional<int> hittingTouch; // the touch of the hit being judged; none otherwise
    int judgedButtons = 0;           // link buttons finished so far

    void buildTapButton();
    void buildSlideButton();

    void appearSingle();
    void appearLink();
    void enterLitStage();
    void enterPerfectStage();
    void runOut();
    void disappearSingle(bool missed);
    void disappearLink(bool missed);
    void showSlideArrow();
    void scheduleRemoval();
    void addHitEffect(const char* movement, const engine::Vec2& position);

    std::optional<engine::Vec2> findTailPosition(const engine::Vec2& last, float tailY) const;
    float timeUntilNextLinkPerfect() const;
    void joinWithLine(LinkChild& tail, const LinkChild& last);

    void chooseSlideDirection();

    TouchGrade currentGrade() const;
    bool touchesNote(const engine::Vec2& nodeLocation) const;
    bool isSwipeDone(const engine::Vec2& nodeLocation) const;
    void reportGrade(TouchGrade grade);
    // The hit, by the touch `id`.
    void clickBy(int id);
    void tellJudgement(TouchGrade grade, float factor, PlayObserver::Report report) const;
    void showGradePicture(TouchGrade grade);
};

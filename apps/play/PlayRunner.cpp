/*
 * Plays the game a frame at a time from a list of script commands and prints a line whenever the
 * visible state changes. Start installs the files, the offline network and the clock, then
 * launches the game; Run turns commands into touches, keys and waits; Stop shuts the game down.
 * The commands move the game on through Frame, which steps the director, prints, and asks the
 * frame hook whether to go on. They share two flags with it: m_bClosed, which ends their loops,
 * and m_bBoardDue, a request for the board that is met once the presentation waits for input.
 */
#include "PlayRunner.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>

#include "Classes/GameApplication.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/Scenes/GameLoadingBaseScene.h"
#include "Classes/View/Scenes/GameScene.h"
#include "Classes/View/WorldMap/KQGameLoadingLayer.h"
#include "Classes/View/WorldMap/KQWorldMapLayerBaseImpl.h"
#include "apps/play/PlayBoard.h"
#include "apps/play/PlayOfflineNetwork.h"
#include "engine/FileUtils.h"
#include "engine/app/Director.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"

namespace {

// The step handed to the director is the same length as the one PlayClock counts, so animations
// and the game's clock keep together.
constexpr float kFrame = 1.0f / PlayClock::kFramesPerSecond;
constexpr int kTouchId = 0;
// The presentation waits for the player's swap or item.
constexpr int32_t kWaitInput = 2;

// The level being played; null before the first start and after its end.
std::shared_ptr<KQLevelRuntime> PlayedLevel() {
    const auto runtime = std::dynamic_pointer_cast<KQGameRuntimeImpl>(KQGameRuntime::GetInstance());
    std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
    return level && level->GetInGame() ? level : nullptr;
}

// Without an animation the answer is 0, which makes LevelFields fall back on PlayedLevel.
int32_t PresentationState() {
    const std::shared_ptr<KQAnimation> animation = KQViewManagerImpl::GetInstance()->GetAnimation();
    return animation ? animation->getState() : 0;
}

// Looks only at the direct children of the running scene and takes the first game layer; null
// without a scene or such a child, which callers have to expect.
GameBaseScene* RunningGameLayer() {
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene) {
        return nullptr;
    }
    for (engine::Node* child : scene->children()) {
        if (auto* layer = dynamic_cast<GameBaseScene*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

// The layer must not be null. Names come in the order of the dialog stack, and "-" stands for an
// empty one so that the field never prints blank.
std::string DialogList(const GameBaseScene* layer) {
    std::string list;
    for (const KQCCBDialog* dialog : layer->getDialogStack()) {
        list += (list.empty() ? "" : ",") + dialog->GetFileName();
    }
    return list.empty() ? "-" : list;
}

// The whole file name has to match, and a dialog covered by others counts too.
bool HasDialog(const GameBaseScene* layer, const std::string& file) {
    for (const KQCCBDialog* dialog : layer->getDialogStack()) {
        if (dialog->GetFileName() == file) {
            return true;
        }
    }
    return false;
}

// What each goal of the level still wants, "a,b,..."; "-" for a level without goals.
std::string GoalsLeft(const KQLevelRuntime& level) {
    std::string goals;
    for (const std::shared_ptr<KQTarget>& target : level.GetTargets()) {
        // Stays 0 for a target that is neither of the two kinds below, which therefore prints as 0
        // left.
        int32_t total = 0;
        if (const std::shared_ptr<KQCollectTarget> collect = target->GetAsCollectTarget()) {
            total = collect->GetTotalCount();
        } else if (const std::shared_ptr<KQKillBossTarget> boss = target->GetAsKillBossTarget()) {
            total = boss->GetTotalCount();
        }
        // Collecting more than was asked must not print a negative count: 23 collected of 20 gives
        // max(0, -3) = 0.
        const int32_t left = std::max(0, total - target->GetTargetCollected());
        goals += (goals.empty() ? "" : ",") + std::to_string(left);
    }
    return goals.empty() ? "-" : goals;
}

// " level=ID pstate=N goals=..." while a level is played or its outro plays, else nothing.
std::string LevelFields() {
    const auto runtime = std::dynamic_pointer_cast<KQGameRuntimeImpl>(KQGameRuntime::GetInstance());
    const std::shared_ptr<KQLevelRuntime> current = runtime ? runtime->GetCurrentLevel() : nullptr;
    // While the presentation state is not 0 the current level counts even if it is no longer in
    // game; PlayedLevel alone would drop the fields as soon as play ended, before the outro was
    // over.
    const std::shared_ptr<KQLevelRuntime> level =
        PresentationState() != 0 ? current : PlayedLevel();
    if (!level) {
        return "";
    }
    return " level=" + std::to_string(level->GetLevelId()) +
           " pstate=" + std::to_string(PresentationState()) + " goals=" + GoalsLeft(*level);
}

// The level's node on the world map while the map and the node show; null otherwise.
const engine::Node* LevelNode(int32_t levelId) {
    const auto runtime = std::dynamic_pointer_cast<KQGameRuntimeImpl>(KQGameRuntime::GetInstance());
    const KQWorldMapLayerBase* map = runtime ? runtime->GetWorldMapLayer() : nullptr;
    const engine::Node* node = map ? map->GetLevelNode(levelId) : nullptr;
    // A node can be visible itself and still be hidden by a parent, so every ancestor is checked
    // up to the root. A null node skips the loop and is returned as it is.
    for (const engine::Node* shown = node; shown; shown = shown->parent()) {
        if (!shown->isVisible()) {
            return nullptr;
        }
    }
    return node;
}

// " walk=ID" while the world map walks the avatar on to the level after a win and has not
// opened it yet, else nothing.
std::string WalkField() {
    const auto runtime = std::dynamic_pointer_cast<KQGameRuntimeImpl>(KQGameRuntime::GetInstance());
    // The cast of a null pointer is null, so no runtime, no map and a map of another class all end
    // in the one check below.
    const auto* map = dynamic_cast<const KQWorldMapLayerBaseImpl*>(
        runtime ? runtime->GetWorldMapLayer() : nullptr);
    if (!map || !map->IsAutoStartPending()) {
        return "";
    }
    return " walk=" + std::to_string(map->GetCurLevelID());
}

// The board view of the running game scene; null elsewhere.
const KQMapLayer* BoardView() {
    const auto* game = dynamic_cast<const GameScene*>(RunningGameLayer());
    return game ? game->getMapLayer() : nullptr;
}

}  // namespace

bool PlayRunner::Start(const std::string& assets, const std::string& writable, int width,
                       int height, long seed, std::string& error) {
    engine::FileUtils& files = engine::FileUtils::shared();
    if (!files.setAssetRoot(assets)) {
        error = "the asset tree " + assets + " cannot be used";
        return false;
    }
    if (!files.setWritablePath(writable)) {
        error = "the writable folder " + writable + " cannot be used";
        return false;
    }
    // The network and the clock are in place before NativeInit, so that the launch already runs
    // without a connection and on frame time.
    KQGameNetwork::SetBackend(std::make_shared<PlayOfflineNetwork>());
    m_pClock = std::make_unique<PlayClock>();
    GameApplication::NativeInit(width, height);
    // Seeded after the launch, so that random numbers drawn during it do not shift the ones a
    // script sees.
    KQRandomSeed(seed);
    KQSetTwisterSeed(static_cast<uint32_t>(seed));
    return true;
}

bool PlayRunner::Run(const std::vector<PlayCommand>& commands, std::string& error) {
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    // Before a command and after it: the window closed ends it and the run.
    const auto closed = [&](const PlayCommand& command) {
        if (m_bClosed) {
            error = "line " + std::to_string(command.line) + ": the window was closed";
        }
        return m_bClosed;
    };
    for (const PlayCommand& command : commands) {
        if (closed(command)) {
            return false;
        }
        const engine::Point point{command.x, command.y};
        switch (command.kind) {
            case PlayCommand::Kind::Tap:
                // Both touch events go in before a single frame, so a tap costs one frame where a
                // drag takes three.
                touches.began(kTouchId, point);
                touches.ended(kTouchId, point);
                Frame();
                break;
            case PlayCommand::Kind::Down:
                touches.began(kTouchId, point);
                Frame();
                break;
            case PlayCommand::Kind::Move:
                touches.moved(kTouchId, point);
                Frame();
                break;
            case PlayCommand::Kind::Up:
                touches.ended(kTouchId, point);
                Frame();
                break;
            case PlayCommand::Kind::BackKey:
                engine::keys().pressBack();
                Frame();
                break;
            case PlayCommand::Kind::Wait:
                // The check for a closed window ends a long wait at once instead of playing out
                // its remaining frames.
                for (int frame = 0; frame < command.frames && !m_bClosed; ++frame) {
                    Frame();
                }
                break;
            case PlayCommand::Kind::UntilScene:
            case PlayCommand::Kind::UntilDialog:
                if (!Until(command, error)) {
                    return false;
                }
                break;
            case PlayCommand::Kind::StartLevel:
                if (!StartLevel(command, error)) {
                    return false;
                }
                break;
            case PlayCommand::Kind::TapLevel:
                if (!TapLevel(command, error)) {
                    return false;
                }
                break;
            case PlayCommand::Kind::Drag:
                Drag(command);
                break;
            case PlayCommand::Kind::Board:
                m_bBoard = command.on;
                // Switching the board off drops a request still open. Switching it on makes none
                // by itself: the next board printed is that of a later drag or level start.
                m_bBoardDue = m_bBoardDue && m_bBoard;
                break;
            case PlayCommand::Kind::Auto:
                if (!Auto(command, error)) {
                    return false;
                }
                break;
        }
        if (closed(command)) {
            return false;
        }
    }
    return true;
}

void PlayRunner::Stop() {
    // The game goes first, so that its shutdown still runs on the play clock; destroying the clock
    // then puts the previous one back.
    GameApplication::ShutDown();
    m_pClock.reset();
}

void PlayRunner::PlayOn() {
    // Without a hook nothing could report a closed window and the loop would never end, so a
    // headless run returns at once.
    while (m_fnFrameHook && !m_bClosed) {
        Frame();
    }
}

bool PlayRunner::Until(const PlayCommand& command, std::string& error) {
    const bool scene = command.kind == PlayCommand::Kind::UntilScene;
    const auto holds = [&] {
        const GameBaseScene* layer = RunningGameLayer();
        return layer &&
               (scene ? layer->className() == command.name : HasDialog(layer, command.name));
    };
    // The condition is tested before each frame, so one that already holds costs no frame. With a
    // limit of 600 it is tested up to 601 times, the last after the loop, so that reaching it on
    // the final frame still counts.
    for (int frame = 0; frame < command.frames && !m_bClosed; ++frame) {
        if (holds()) {
            return true;
        }
        Frame();
    }
    // A closed window is the run's to report.
    if (holds() || m_bClosed) {
        return true;
    }
    error = "line " + std::to_string(command.line) + ": until " + (scene ? "scene " : "dialog ") +
            command.name + ": not reached within " + std::to_string(command.frames) + " frames";
    return false;
}

bool PlayRunner::StartLevel(const PlayCommand& command, std::string& error) {
    const auto runtime = std::dynamic_pointer_cast<KQGameRuntimeImpl>(KQGameRuntime::GetInstance());
    if (!runtime || !runtime->StartLevelByID(command.level)) {
        error = "line " + std::to_string(command.line) + ": start-level " +
                std::to_string(command.level) + ": the level did not start";
        return false;
    }
    // The opening board is treated like a settled move and is printed when the level first waits
    // for input.
    m_bBoardDue = m_bBoard;
    Frame();
    return true;
}

bool PlayRunner::TapLevel(const PlayCommand& command, std::string& error) {
    const std::string failed =
        "line " + std::to_string(command.line) + ": tap-level " + std::to_string(command.level);
    const engine::Node* node = LevelNode(command.level);
    if (!node) {
        error = failed + ": the world map shows no node for the level";
        return false;
    }
    const engine::Size size = node->contentSize();
    // The centre is worked out in the node's own coordinates and then converted, so the map's
    // scrolling and scale are taken in.
    const engine::Point centre = node->toWorld({size.width / 2, size.height / 2});
    const engine::Point origin = engine::Director::shared().visibleOrigin();
    const engine::Size screen = engine::Director::shared().visibleSize();
    // The edges count as on the screen: with the origin at 0 and a width of 640, x = 640 passes
    // and x = 641 fails.
    if (centre.x < origin.x || centre.y < origin.y || centre.x > origin.x + screen.width ||
        centre.y > origin.y + screen.height) {
        error = failed + ": the level's node lies off the screen";
        return false;
    }
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    touches.began(kTouchId, centre);
    touches.ended(kTouchId, centre);
    // One frame lets the game take the tap. The true below says only that the tap was sent;
    // whether a dialog or level opens is for later commands to wait for.
    Frame();
    return true;
}

void PlayRunner::Drag(const PlayCommand& command) {
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    touches.began(kTouchId, {command.x, command.y});
    Frame();
    touches.moved(kTouchId, {command.x2, command.y2});
    Frame();
    touches.ended(kTouchId, {command.x2, command.y2});
    // Set only after the first two frames. Set sooner, it could be met by a frame in which the
    // presentation still waits, printing the board from before the move.
    m_bBoardDue = m_bBoard;
    Frame();
}

// Plays by the hint until no level is in play or a dialog is open, both of which count as success.
// Each round looks the level, layer and board up again, since the frames in between may have
// replaced them.
bool PlayRunner::Auto(const PlayCommand& command, std::string& error) {
    for (int frame = 0; frame < command.frames && !m_bClosed; ++frame) {
        const std::shared_ptr<KQLevelRuntime> level = PlayedLevel();
        const GameBaseScene* layer = RunningGameLayer();
        if (!level || (layer && layer->getTopDialog())) {
            return true;
        }
        const KQMapLayer* board = BoardView();
        // The hint is asked for only while the presentation waits for input; otherwise an empty
        // move stands in, and its null object leads to the plain frame below.
        const KQOBJECT_POSSIBLEMOVE move = PresentationState() == kWaitInput && board
                                               ? level->FindOnePossibleMove(false)
                                               : KQOBJECT_POSSIBLEMOVE();
        const std::shared_ptr<KQCell> from =
            move.m_pObject ? move.m_pObject->GetParentCell() : nullptr;
        // Either the board is still moving, there is no board view, or no move was found. A frame
        // passes and the next round tries again, so the frame limit also ends a wait that leads
        // nowhere.
        if (!from) {
            Frame();
            continue;
        }
        const KQCELLINDEX a = from->GetIndex();
        const KQCELLINDEX b = move.m_kDestIndex;
        // Squares are numbered row by row with 8 to a row: x = 3, y = 2 is 3 + 8 * 2 = 19.
        const engine::Point start = board->GetCellCenterInWorld(a.x + 8 * a.y);
        const engine::Point end = board->GetCellCenterInWorld(b.x + 8 * b.y);
        // The copy only carries the four coordinates, which are all that Drag reads.
        PlayCommand drag = command;
        drag.x = start.x;
        drag.y = start.y;
        drag.x2 = end.x;
        drag.y2 = end.y;
        Drag(drag);
        // Drag played three frames and the loop counts one, so two are added. A drag begun on the
        // last allowed frame is still finished: with a limit of 10 and 9 frames played, the total
        // comes to 12.
        frame += 2;
    }
    // As in Until, a closed window is no failure here; Run reports it after the command.
    if (m_bClosed) {
        return true;
    }
    error = "line " + std::to_string(command.line) + ": auto: the level did not end within " +
            std::to_string(command.frames) + " frames";
    return false;
}

// The only place where a frame is played. The order matters: the state is read after the step, so
// the printed line shows that frame's result, and the hook comes last, so a frame in which the
// window closes is still printed.
void PlayRunner::Frame() {
    engine::Director& director = engine::Director::shared();
    director.mainLoop(kFrame);
    // Moved on after the step, so frame 60 still sees 59 / 60 = 0 seconds gone by and frame 61 is
    // the first to see 1.
    m_pClock->Frame();
    ++m_iFrame;
    std::string state = StateFields();
    // Only a change prints, and the draw list goes with it: a frame that draws differently but has
    // the same fields prints nothing.
    if (state != m_strLastState) {
        m_out << "frame=" << m_iFrame << " " << state << "\n";
        if (m_bDraw) {
            std::istringstream records(director.drawList().toText());
            for (std::string record; std::getline(records, record);) {
                m_out << "draw=" << record << "\n";
            }
        }
        m_strLastState = std::move(state);
    }
    PrintSettledBoard();
    if (m_fnFrameHook && !m_fnFrameHook()) {
        // Nothing here sets it back, so once the hook has said no, the remaining loops and
        // commands end.
        m_bClosed = true;
    }
}

void PlayRunner::PrintSettledBoard() {
    if (!m_bBoardDue || !PlayedLevel() || PresentationState() != kWaitInput) {
        return;
    }
    // Cleared first, so one request prints one board at most, and it is used up even when there is
    // no board view to print.
    m_bBoardDue = false;
    if (const KQMapLayer* board = BoardView()) {
        for (const std::string& line : PlayBoardLines(*board)) {
            m_out << line << "\n";
        }
    }
}

// Builds the text that Frame compares with the last one, so a field that changed on each frame
// would make each frame print. Without a game layer the scene and the dialogs read "-" and both
// flags 0.
std::string PlayRunner::StateFields() {
    GameBaseScene* layer = RunningGameLayer();
    const auto* loading = dynamic_cast<const GameLoadingBaseScene*>(layer);
    const KQGameLoadingLayer* clouds = loading ? loading->getCloudLayer() : nullptr;
    // Only the game scene has a waiting layer; the others log when asked.
    const bool waiting = layer && layer->isGameScene() && layer->isWaitingLayerShowing();
    return std::string("scene=") + (layer ? layer->className() : "-") +
           " state=" + std::to_string(KQViewManagerImpl::GetInstance()->GetViewState()) +
           " dialogs=" + (layer ? DialogList(layer) : "-") +
           " clouds=" + (clouds && clouds->isVisible() ? "1" : "0") +
           " waiting=" + (waiting ? "1" : "0") + LevelFields() + WalkField();
}

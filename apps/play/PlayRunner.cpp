#include "PlayRunner.h"

#include <memory>
#include <ostream>
#include <sstream>

#include "Classes/GameApplication.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/Scenes/GameLoadingBaseScene.h"
#include "Classes/View/Scenes/GameScene.h"
#include "Classes/View/WorldMap/KQGameLoadingLayer.h"
#include "apps/play/PlayBoard.h"
#include "apps/play/PlayOfflineNetwork.h"
#include "engine/FileUtils.h"
#include "engine/app/Director.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTouchId = 0;
// The presentation waits for the player's swap or item.
constexpr int32_t kWaitInput = 2;

// The level being played; null before the first start and after its end.
std::shared_ptr<KQLevelRuntime> PlayedLevel() {
    const auto runtime = std::dynamic_pointer_cast<KQGameRuntimeImpl>(KQGameRuntime::GetInstance());
    std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
    return level && level->GetInGame() ? level : nullptr;
}

int32_t PresentationState() {
    const std::shared_ptr<KQAnimation> animation = KQViewManagerImpl::GetInstance()->GetAnimation();
    return animation ? animation->getState() : 0;
}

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

std::string DialogList(const GameBaseScene* layer) {
    std::string list;
    for (const KQCCBDialog* dialog : layer->getDialogStack()) {
        list += (list.empty() ? "" : ",") + dialog->GetFileName();
    }
    return list.empty() ? "-" : list;
}

bool HasDialog(const GameBaseScene* layer, const std::string& file) {
    for (const KQCCBDialog* dialog : layer->getDialogStack()) {
        if (dialog->GetFileName() == file) {
            return true;
        }
    }
    return false;
}

// " level=ID pstate=N" while a level is played, else nothing.
std::string LevelFields() {
    const std::shared_ptr<KQLevelRuntime> level = PlayedLevel();
    if (!level) {
        return "";
    }
    return " level=" + std::to_string(level->GetLevelId()) +
           " pstate=" + std::to_string(PresentationState());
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
    KQGameNetwork::SetBackend(std::make_shared<PlayOfflineNetwork>());
    GameApplication::NativeInit(width, height);
    KQRandomSeed(seed);
    KQSetTwisterSeed(static_cast<uint32_t>(seed));
    return true;
}

bool PlayRunner::Run(const std::vector<PlayCommand>& commands, std::string& error) {
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    for (const PlayCommand& command : commands) {
        const engine::Point point{command.x, command.y};
        switch (command.kind) {
            case PlayCommand::Kind::Tap:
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
                for (int frame = 0; frame < command.frames; ++frame) {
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
            case PlayCommand::Kind::Drag:
                Drag(command);
                break;
            case PlayCommand::Kind::Board:
                m_bBoard = command.on;
                m_bBoardDue = m_bBoardDue && m_bBoard;
                break;
        }
    }
    return true;
}

void PlayRunner::Stop() {
    GameApplication::ShutDown();
}

bool PlayRunner::Until(const PlayCommand& command, std::string& error) {
    const bool scene = command.kind == PlayCommand::Kind::UntilScene;
    const auto holds = [&] {
        const GameBaseScene* layer = RunningGameLayer();
        return layer &&
               (scene ? layer->className() == command.name : HasDialog(layer, command.name));
    };
    for (int frame = 0; frame < command.frames; ++frame) {
        if (holds()) {
            return true;
        }
        Frame();
    }
    if (holds()) {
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
    m_bBoardDue = m_bBoard;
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
    m_bBoardDue = m_bBoard;
    Frame();
}

void PlayRunner::Frame() {
    engine::Director& director = engine::Director::shared();
    director.mainLoop(kFrame);
    ++m_iFrame;
    std::string state = StateFields();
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
}

void PlayRunner::PrintSettledBoard() {
    if (!m_bBoardDue || !PlayedLevel() || PresentationState() != kWaitInput) {
        return;
    }
    m_bBoardDue = false;
    const GameBaseScene* layer = RunningGameLayer();
    const auto* game = dynamic_cast<const GameScene*>(layer);
    if (game && game->getMapLayer()) {
        for (const std::string& line : PlayBoardLines(*game->getMapLayer())) {
            m_out << line << "\n";
        }
    }
}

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
           " waiting=" + (waiting ? "1" : "0") + LevelFields();
}

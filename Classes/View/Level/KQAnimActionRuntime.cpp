/*
 * Loads scripts by name, caches their parsed form and keeps the stack of data frames their
 * parameters read. A build pushes a frame, calls CreateAction and pops the frame again; lookups go
 * from the newest frame down to the base, which holds the board's constants. The frame stack, the
 * cache and the list of names being loaded are shared by everything that uses the single instance.
 */
#include "KQAnimActionRuntime.h"

#include <algorithm>

#include "Classes/View/Framework/KQViewDefs.h"
#include "KQAnimAction.h"
#include "engine/FileUtils.h"
#include "engine/JsonText.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// These three belong together: 8 cells of 128 make the map's 1024. Change one and the others must
// follow.
constexpr int kCellMapSize = 8;
constexpr float kMapSize = 1024;
constexpr float kCellSize = 128;

}  // namespace

KQAnimActionRuntime& KQAnimActionRuntime::GetInstance() {
    // Never destroyed: actions built from it may be released during exit.
    static auto* runtime = new KQAnimActionRuntime();
    return *runtime;
}

// Creates the base frame. PopDataFrame refuses to remove it, so the stack keeps a bottom to fall
// back on.
KQAnimActionRuntime::KQAnimActionRuntime() {
    m_frames.push_back(std::make_shared<KQAnimActionData>());
}

// m_loadingNames lists the scripts now being loaded, outermost first. If parsing "a" loads "b" and
// that loads "a" again, the name is found and the load aborts; the cache could not stop this loop,
// because a script enters it only after parsing.
std::shared_ptr<KQAnimAction> KQAnimActionRuntime::LoadAction(const std::string& name) {
    if (std::find(m_loadingNames.begin(), m_loadingNames.end(), name) != m_loadingNames.end()) {
        QOR_CONTEXT().print_current_val(name, "name");
        AbortWithError("circular reference file");
    }
    m_loadingNames.push_back(name);
    std::shared_ptr<KQAnimAction> action = DoLoadAction(name);
    m_loadingNames.pop_back();
    return action;
}

std::shared_ptr<KQAnimAction> KQAnimActionRuntime::DoLoadAction(const std::string& name) {
    // Callers share one parsed object. This works because values are evaluated in CreateAction and
    // not stored by the parse.
    if (const auto cached = m_cache.find(name); cached != m_cache.end()) {
        return cached->second;
    }
    const std::string path = "actions/" + name + ".json";
    const std::optional<std::string> bytes = engine::FileUtils::shared().readAll(path);
    if (!bytes) {
        QOR_CONTEXT().print_current_val(name, "szFile");
        AbortWithError("Load file failed!");
    }
    std::string reason;
    const std::optional<Json::Value> root = engine::parseJsonText(*bytes, reason);
    if (!root) {
        QOR_CONTEXT().print_current_val(reason, "reason");
        AbortWithError("Parse json failed!");
    }
    std::shared_ptr<KQAnimAction> action = KQAnimAction::Create(*root, this);
    // Stored after Create has returned, so a script that is still being parsed is not handed out.
    // A file changed on disk later is not read again while its entry remains.
    m_cache[name] = action;
    return action;
}

// The variables go into a fresh frame, where they hide equal names further down: a "tox" of 64
// given here wins over one in the base. They apply to this build alone, since the frame is popped
// before the action is returned.
engine::Action* KQAnimActionRuntime::GenerateAction(const std::string& name,
                                                    const std::map<std::string, float>& variables) {
    std::shared_ptr<KQAnimAction> script = LoadAction(name);
    std::shared_ptr<KQAnimActionData> frame = PushDataFrame();
    for (const auto& [variable, value] : variables) {
        frame->SetVar(variable, value);
    }
    engine::Action* action = script->CreateAction();
    PopDataFrame();
    return action;
}

std::shared_ptr<KQAnimActionData> KQAnimActionRuntime::PushDataFrame() {
    return PushDataFrame(std::make_shared<KQAnimActionData>());
}

// The frame is shared and not copied, so the caller's later changes are seen, and local variables
// written by a script stay in it after the pop. It must not be null, as the lookups use it
// untested.
std::shared_ptr<KQAnimActionData> KQAnimActionRuntime::PushDataFrame(
    std::shared_ptr<KQAnimActionData> frame) {
    m_frames.push_back(frame);
    return frame;
}

std::shared_ptr<KQAnimActionData> KQAnimActionRuntime::PopDataFrame() {
    // At least one frame must remain, so a pop without a matching push is fatal.
    if (m_frames.size() <= 1) {
        QOR_FATAL("error pop KQAnimActionRuntime data frame");
    }
    std::shared_ptr<KQAnimActionData> top = m_frames.back();
    m_frames.pop_back();
    return top;
}

// ExistsVar is asked first because 0 is a valid value: a 0 in the top frame hides a 5 below it.
float KQAnimActionRuntime::GetVar(const char* name) const {
    for (auto frame = m_frames.rbegin(); frame != m_frames.rend(); ++frame) {
        if ((*frame)->ExistsVar(name)) {
            return (*frame)->GetVar(name);
        }
    }
    // A missing number is logged and read as 0, whereas a missing string, node or callback aborts.
    QorLog("%s var:%s use default value 0", "float KQAnimActionRuntime::GetVar(const char*) const",
           name);
    return 0;
}

bool KQAnimActionRuntime::ExistsVar(const std::string& name) const {
    return std::any_of(m_frames.begin(), m_frames.end(),
                       [&name](const auto& frame) { return frame->ExistsVar(name); });
}

std::string KQAnimActionRuntime::GetStringVar(const std::string& name) const {
    for (auto frame = m_frames.rbegin(); frame != m_frames.rend(); ++frame) {
        if (std::optional<std::string> text = (*frame)->GetStringVar(name)) {
            return *text;
        }
    }
    QOR_CONTEXT().print_current_val(name, "name");
    AbortWithError("string var not found");
}

// A null stored under the name counts as missing, so the search goes on to the frames below.
engine::Node* KQAnimActionRuntime::GetNode(const std::string& name) const {
    for (auto frame = m_frames.rbegin(); frame != m_frames.rend(); ++frame) {
        if (engine::Node* node = (*frame)->GetNode(name)) {
            return node;
        }
    }
    QOR_CONTEXT().print_current_val(name, "name");
    AbortWithError("node not found");
}

// An empty function does not end the search either; what is returned can be called.
KQAnimActionData::Callback KQAnimActionRuntime::GetCallback(const std::string& name) const {
    for (auto frame = m_frames.rbegin(); frame != m_frames.rend(); ++frame) {
        if (KQAnimActionData::Callback callback = (*frame)->GetCallback(name)) {
            return callback;
        }
    }
    QOR_CONTEXT().print_current_val(name, "name");
    AbortWithError("callback not found");
}

// Goes from the base upwards so that newer frames overwrite older ones, giving the same precedence
// as GetVar.
void KQAnimActionRuntime::GetVarMap(std::map<std::string, float>& map) const {
    for (const auto& frame : m_frames) {
        frame->GetVarMap(map);
    }
}

// Keeps the first frame, the base, and with it the board variables.
void KQAnimActionRuntime::ClearFrames() {
    m_frames.resize(1);
}

void KQAnimActionRuntime::Dump() const {
    for (const auto& frame : m_frames) {
        frame->Dump();
    }
}

// Written to the base frame, so any frame above can override a value. Scripts that read these
// names need this call first; otherwise they get 0 and a log entry. The view sizes are derived
// from MAP_VIEW_WIDTH and MAP_VIEW_HEIGHT and are separate from the 128-unit cells.
void KQAnimActionRuntime::SetBoardVariables() {
    const std::shared_ptr<KQAnimActionData> base = GetBaseFrame();
    base->SetVar("orgScaleX", CELL_OBJECT_SCALE);
    base->SetVar("orgScaleY", CELL_OBJECT_SCALE);
    base->SetVar("cellMapSize", kCellMapSize);
    base->SetVar("mapWidth", kMapSize);
    base->SetVar("mapHeight", kMapSize);
    base->SetVar("mapViewWidth", MAP_VIEW_WIDTH);
    base->SetVar("mapViewHeight", MAP_VIEW_HEIGHT);
    base->SetVar("cellWidth", kCellSize);
    base->SetVar("cellHeight", kCellSize);
    base->SetVar("cellViewWidth", MAP_VIEW_WIDTH / kCellMapSize);
    base->SetVar("cellViewHeight", MAP_VIEW_HEIGHT / kCellMapSize);
}

// Restores the state the constructor leaves: one empty base frame. The board variables go with the
// old base, so SetBoardVariables is needed again before scripts that use them.
void KQAnimActionRuntime::ResetForTests() {
    m_loadingNames.clear();
    m_cache.clear();
    m_frames.clear();
    m_frames.push_back(std::make_shared<KQAnimActionData>());
}

/*
 * Plays a list of script steps against the running client from the director's per-frame update.
 * Every frame first gathers new trace events and then runs the current step, moving on through the
 * list until a step needs more time. Fingers and keys go through the event dispatcher, so the
 * client handles them like real input. The run ends by the last step completing or by a failure,
 * and both end the director.
 */
#include "app/ScriptRunner.h"

#include "trace/Trace.h"

#include "engine/Director.h"
#include "engine/ScreenCapture.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LazyListView.h"

#include <cstdio>

namespace {

// The finger a script uses; a player's own fingers start at 0, and a script never runs beside one.
constexpr int kScriptFinger = 0;

engine::EventDispatcher& dispatcher()
{
    return engine::Director::getInstance()->getEventDispatcher();
}

// Numbers the step from 1, as the failure messages do, so that a trace and a message can be
// matched.
void traceStep(std::size_t index, const std::string& source)
{
    rapidjson::Document fields(rapidjson::kObjectType);
    auto& allocator = fields.GetAllocator();
    fields.AddMember("step", static_cast<uint64_t>(index + 1), allocator);
    fields.AddMember("source", rapidjson::Value(source.c_str(), allocator), allocator);
    Trace::write("script", fields);
}

} // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, std::string name)
    : _steps(std::move(steps)), _name(std::move(name))
{
}

ScriptRunner::~ScriptRunner()
{
    // The capture request and the scheduled update both hold lambdas that capture `this`, so both
    // are ended before the object goes. The director may already be gone by now, hence the lookup
    // that does not create one.
    engine::ScreenCapture::refuse("the run ended");
    if (engine::Director* director = engine::Director::getInstanceIfAlive()) director->getScheduler().unscheduleUpdate(this);
}

void ScriptRunner::start()
{
    // Listening begins before the first step can run, so an event caused by that step can be
    // matched later.
    _trace.start();
    engine::Director::getInstance()->getScheduler().scheduleUpdate(this, [this](float dt) { step(dt); }, false);
}

void ScriptRunner::step(float dt)
{
    if (_finished) return;
    // Events come first, so one that arrived since the last frame can complete a wait_for in this
    // frame.
    collectEvents();
    // Steps that complete at once share a frame, while a tap always ends the loop on its press and
    // is released in a later frame.
    while (_current < _steps.size() && runCurrent(dt)) {
        if (!_steps[_current].note.empty()) std::printf("%s: %s\n", _name.c_str(), _steps[_current].note.c_str());
        std::fflush(stdout);
        ++_current;
        _begun = false;
        dt = 0; // the frame's time belongs to the step that used it
    }
    if (!_finished && _current == _steps.size()) finish();
}

// Returns true when the current step is complete. False means either that it needs another frame
// or that it has failed, in which case fail() has set `_finished`.
bool ScriptRunner::runCurrent(float dt)
{
    using Kind = ScriptStep::Kind;
    const ScriptStep& current = _steps[_current];
    const bool first = !_begun;
    if (first) {
        _begun = true;
        _elapsedMs = 0;
        _startedAt = Clock::now();
        traceStep(_current, current.source);
    } else {
        // Only later frames add time: a wait of 100 ms with frames of 40 ms counts 0, 40, 80 and
        // 120, and completes on its fourth frame.
        _elapsedMs += dt * 1000.0;
    }
    const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - _startedAt).count();

    // Nothing on screen takes a finger or a key while one scene fades into the next: input
    // waits for the fade to end, as a player's would.
    const bool input = current.kind == Kind::TAP || current.kind == Kind::HOLD || current.kind == Kind::TAP_NODE
                    || current.kind == Kind::BACK;
    // A finger that is already down is exempt, so that a press which itself started a transition
    // can still be released.
    if (input && !_fingerDown && inTransition()) {
        if (wallMs > current.timeoutMs) fail("the screen stayed in a scene transition");
        return false;
    }

    switch (current.kind) {
    case Kind::TAP:
    case Kind::HOLD:
    case Kind::TAP_NODE:
        if (!_fingerDown) {
            if (current.kind == Kind::TAP_NODE) {
                engine::Node* node = findVisibleNode(engine::Director::getInstance()->getRunningScene(), current.text);
                if (!node) {
                    if (wallMs > current.timeoutMs) fail("no visible node named \"" + current.text + "\"");
                    return false;
                }
                _fingerAt = worldCentre(node);
            } else {
                _fingerAt = current.point;
            }
            dispatcher().handleTouchesBegin({kScriptFinger}, {_fingerAt});
            _fingerDown = true;
            // A hold is timed from the press, not from the start of the step, which may have spent
            // time waiting for a transition.
            _elapsedMs = 0;
            return false;
        }
        if (current.kind == Kind::HOLD && _elapsedMs < current.ms) return false;
        // A node still scaling or sliding in (a dialog opening) moves between the press and the
        // release; the finger follows it, so the tap lands however long the frame between took.
        if (current.kind == Kind::TAP_NODE) {
            // If the node has vanished since the press, the finger is lifted where it last was.
            if (engine::Node* node = findVisibleNode(engine::Director::getInstance()->getRunningScene(), current.text))
                _fingerAt = worldCentre(node);
        }
        dispatcher().handleTouchesEnd({kScriptFinger}, {_fingerAt});
        _fingerDown = false;
        return true;
    case Kind::TYPE:
        // Typing does not wait for the focus. A script has to make sure the edit box is ready, for
        // instance with a wait_for step before this one.
        if (!engine::TextInput::isActive()) {
            fail("no edit box has the focus");
            return false;
        }
        engine::TextInput::deliver(current.text);
        return true;
    case Kind::BACK:
        dispatcher().handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        dispatcher().handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
        return true;
    case Kind::WAIT:
        return _elapsedMs >= current.ms;
    case Kind::SCREENSHOT:
        // The request is made once, on the step's first frame, and its callback reports through
        // `_captured`. The result is looked at from the next frame on.
        if (first) {
            _captured = Capture::WAITING;
            engine::ScreenCapture::request(current.text, [this](bool saved, const std::string& why) {
                _captured = saved ? Capture::SAVED : Capture::FAILED;
                _captureFailure = why;
            });
            return false;
        }
        if (_captured == Capture::FAILED) fail("the screen was not saved: " + _captureFailure);
        return _captured == Capture::SAVED;
    case Kind::WAIT_FOR:
        // The match may have been found while an earlier step was still running. It is used up
        // before the time-out is checked, so a match wins over a time-out in the same frame.
        if (_matchedWaits > 0) {
            --_matchedWaits;
            return true;
        }
        if (wallMs > current.timeoutMs) fail("no trace event matched within " + std::to_string(static_cast<long>(current.timeoutMs)) + " ms");
        return false;
    }
    return false;
}

void ScriptRunner::collectEvents()
{
    _trace.take([this](const rapidjson::Document& event) {
        // A wait for the server ran out: whatever follows, the run did not get what it played for.
        const auto wait = event.FindMember("wait");
        // Only a time-out event that carries a "wait" text fails the run. The check on `_current`
        // matters because fail() reads the current step.
        if (event["event"] == "timeout" && wait != event.MemberEnd() && wait->value.IsString() && !_finished
            && _current < _steps.size())
            fail(std::string("the server did not answer in time (") + wait->value.GetString() + ")");
        // Each event is tried against one wait alone, so it can satisfy no more than one and the
        // order of the script holds. With waits for A then B, the events B, A, B match on the
        // second and third.
        const std::size_t waiting = nextUnmatchedWait();
        if (waiting < _steps.size() && matchesPattern(*_steps[waiting].pattern, event)) ++_matchedWaits;
    });
}

// Skips as many waits as are already matched, counting from the current step. At step index 3 with
// waits at 4 and 7 and one match, it returns 7; with none left it returns the list's size.
std::size_t ScriptRunner::nextUnmatchedWait() const
{
    std::size_t matched = 0;
    for (std::size_t index = _current; index < _steps.size(); ++index) {
        if (_steps[index].kind != ScriptStep::Kind::WAIT_FOR) continue;
        if (matched == _matchedWaits) return index;
        ++matched;
    }
    return _steps.size();
}

bool ScriptRunner::inTransition()
{
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && scene->isTransition();
}

// A node's bounding box is in its parent's coordinates, so the parent does the conversion. A node
// without a parent is taken to be in world space already.
engine::Vec2 ScriptRunner::worldCentre(const engine::Node* node)
{
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    const engine::Vec2 centre(box.getMidX(), box.getMidY());
    return parent ? parent->convertToWorldSpace(centre) : centre;
}

// Searches depth first and returns the first match, a parent before its children. A hidden node
// hides everything below it, and a null node, as when no scene runs, gives null.
engine::Node* ScriptRunner::findVisibleNode(engine::Node* node, const std::string& name)
{
    if (!node || !node->isVisible()) return nullptr;
    if (node->getName() == name) return node;
    // A long list builds only the rows it shows: scroll to the row first, as a finger would.
    if (auto* list = dynamic_cast<engine::ui::LazyListView*>(node)) list->showRowNamed(name);
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findVisibleNode(child, name)) return found;
    }
    return nullptr;
}

// Needs `_current` to index a real step, since the message quotes that step's number, note and
// source.
void ScriptRunner::fail(const std::string& why)
{
    const ScriptStep& step = _steps[_current];
    _failure = "step " + std::to_string(_current + 1) + (step.note.empty() ? "" : " (" + step.note + ")") + " "
             + step.source + ": " + why;
    std::fprintf(stderr, "%s: %s\n", _name.c_str(), _failure.c_str());
    _finished = true;
    engine::Director::getInstance()->end();
}

// Leaves `_failure` untouched, which is what tells a completed run from a failed one. An empty
// script gets here on its first frame.
void ScriptRunner::finish()
{
    std::printf("%s: done, %zu steps\n", _name.c_str(), _steps.size());
    std::fflush(stdout);
    _finished = true;
    engine::Director::getInstance()->end();
}

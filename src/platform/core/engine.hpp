#pragma once
// The engine: owns the scene objects of the loaded scene and the persistent ones, runs the frame
// (input -> fixed physics steps with their contacts -> starts and per-frame steps -> delayed calls
// and sequences -> end-of-frame sequences -> removals -> scene load), and answers lookups.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/input.hpp"
#include "platform/core/label_index.hpp"
#include "platform/core/project.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/sequence.hpp"
#include "platform/core/services.hpp"
#include "platform/core/type_index.hpp"
#include "platform/render/view.hpp"

namespace engine {

class PhysicsWorld;
class System;

struct SceneInfo {
    int id = -1;         // engine-unique id of this load of the scene
    std::string name;    // "" before the first load
    int buildIndex = -1; // -1 for scenes loaded from a path outside the build order
    std::string path;
};

// Per-frame services that are not behaviours (tweens, animators, UI, audio): ticked by the loop.
class System {
public:
    virtual ~System() = default;
    virtual void afterPhysics() {} // after the fixed steps and their contacts
    virtual void afterUpdate() {}  // after the per-frame steps, with the delayed calls
    virtual void frameEnd() {}     // after removals
    virtual void objectDestroyed(SceneObject&) {}
    virtual void objectAsleep(SceneObject&, bool /*asleep*/) {} // each object of a tree put to sleep or woken
};

class Engine {
public:
    explicit Engine(AssetPaths assets = AssetPaths());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this thread's running game (the last one constructed and not destroyed).
    static Engine& current();
    static Engine* currentOrNull();

    // ---- project and assets
    void setProject(ProjectSettings settings);
    void loadProject(const std::string& assetPath = "project.json");
    const ProjectSettings& project() const { return project_; }
    const AssetPaths& assets() const { return assets_; }
    AssetPaths& assets() { return assets_; }

    // ---- objects
    // A new live object in the active scene (awake and enable run at once).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Copies of an object tree (a template or a live object). References inside the copy point
    // into the copy. The copy is live at once: creation and enable now, start before its first frame.
    SceneObject& instantiate(SceneObject& source, Vec3 position, float rotation = 0.0f, SceneObject* parent = nullptr);
    SceneObject& instantiate(SceneObject& source);                          // its own position and rotation
    SceneObject& instantiate(SceneObject& source, SceneObject* parent, bool keepWorldPosition = false);
    // Deferred removal at the end of this frame, or after a delay of scaled time.
    void destroy(SceneObject& object, float delaySeconds = 0.0f);
    void destroy(const ObjectRef& object, float delaySeconds = 0.0f);
    void destroyBehaviour(Behaviour& behaviour);
    void dontDestroyOnLoad(SceneObject& object);
    // Loads (and caches) a template file as a prototype tree that is never live itself.
    SceneObject& loadTemplate(const std::string& assetPath);

    // ---- lookups (active objects only, in scene then creation order)
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType() const;
    template <class T> std::vector<T*> findObjectsOfType() const;
    // Every live behaviour of type T in the same order, on active objects or not, into `out`
    // (a list the caller keeps from frame to frame).
    template <class T> void liveBehavioursOfType(std::vector<T*>& out) const;
    // Every live object in order (persistent ones first, then the scene's), active or not.
    std::vector<SceneObject*> allObjects() const;
    // An answer worked out from the lookups, kept until anything they see changes (objects come or
    // go, switch on or off, are renamed or retagged): for what is asked many times a frame.
    template <class T, class F> T* remembered(const void* key, F&& compute) const;
    std::size_t objectCount() const { return objects_.size(); }

    // ---- scenes
    void loadScene(const std::string& name); // takes effect at the end of this frame
    void loadScene(int buildIndex);
    void loadSceneNow(const std::string& name); // for boot and tests: at once
    void loadSceneNow(int buildIndex);
    void loadSceneFileNow(const std::string& assetPath); // a scene outside the build order
    const SceneInfo& activeScene() const { return activeScene_; }

    // ---- time
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float deltaTime() const { return deltaTime_; }          // this frame, scaled
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }                  // scaled game time since start
    double unscaledTime() const { return unscaledTime_; }
    unsigned long long frameCount() const { return frameCount_; }
    float fixedDeltaTime() const { return project_.physicsStep; }

    // ---- the loop
    void runFrame(float unscaledDt);
    void addSystem(System* system);
    void removeSystem(System* system);
    // The engine's own instance of a system type (tweens, animators, UI, audio), made on first
    // use with T(Engine&) and ticked from then on; it ends with the engine, after the objects.
    template <class T> T& system();
    template <class T> T* findSystem() const;
    void setInputSource(InputSource* source) { inputSource_ = source; }
    // The game asks to end (a quit button); the loop that runs the frames stops after this one.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The view's shape on the screen it is shown on (16:9 until the loop says otherwise).
    const ViewShape& view() const { return view_; }
    void setView(const ViewShape& v) { view_ = v; }
    Input& input() { return input_; }
    PhysicsWorld& physics() { return *physics_; }
    Random& random() { return random_; }
    // With a seed, the random source starts from it again at every scene load: what a level rolls
    // doesn't hang on the levels played before it in the same process (a recorded route replays
    // alike after any others). Without one (a person playing) the stream runs on across scenes.
    void setSceneSeed(std::optional<std::uint64_t> seed) { sceneSeed_ = seed; }
    MainThreadQueue& mainThreadQueue() { return mainThreadQueue_; }
    // A line the player must read (progress not saved), drawn over everything for `seconds` of
    // real time; empty when none shows.
    void showNotice(std::string text, double seconds = 6);
    std::string notice() const { return unscaledTime_ < noticeUntil_ ? notice_ : std::string(); }

    // ---- a cover over the game (a full-screen ad covers the app on a phone): while its object
    // lives, only the cover's objects run their frame steps and get input; the rest of the scene
    // stands still (no physics, no delayed calls or sequences, scaled time does not pass).
    void setCover(const ObjectRef& root) { cover_ = root; }
    bool covered() const { return cover_.alive(); }
    bool underCover(const SceneObject& o) const; // true when no cover is up

    // ---- sleep: trees far off screen stand still (no frame steps, physics or animation) until
    // woken, then go on where they stopped. Delayed calls and sequences keep their clock.
    void setAsleep(const std::vector<SceneObject*>& roots, bool asleep);

    // ---- dispatcher: runs a callback; a missing reference (or any error) stops only that callback.
    template <class F> void dispatch(const char* what, Behaviour* b, F&& f);
    int faultCount() const { return faultCount_; }
    const std::string& lastFault() const { return lastFault_; }
    // The last scene asked for by loadScene that could not be loaded, and why (file and place).
    struct LoadFailure {
        std::string scene, why;
    };
    const std::optional<LoadFailure>& lastLoadFailure() const { return lastLoadFailure_; }
    void callOperation(Behaviour& b, std::string_view operation, const nlohmann::json& arg);
    void callOperation(Behaviour& b, std::string_view operation); // with no argument (null)

    // ---- state dump
    nlohmann::json report(bool withFields = false) const;
    // Only what the game adds to the dump (its sections by key), without the object list.
    nlohmann::json reportSections() const;
    // Every behaviour of the object with its configuration fields, from the reflection lists.
    nlohmann::json describeBehaviours(const SceneObject& o) const;
    void addReportSection(std::string key, std::function<nlohmann::json()> section);
    void removeReportSection(const std::string& key);

    // ---- used by behaviours and the loader
    void scheduleInvoke(Behaviour& b, std::string_view operation, float delay, float period);
    void cancelInvokes(const Behaviour& b, std::string_view operation); // "" for all
    bool isInvoking(const Behaviour& b, std::string_view operation) const;
    SequenceId startSequence(Behaviour& b, Sequence seq);
    void stopSequence(SequenceId id);
    void stopSequencesOf(const Behaviour& b);
    void behaviourEnabledChanged(Behaviour& b);
    void attachBehaviour(SceneObject& o, std::shared_ptr<Behaviour> b);
    void activeChanged(SceneObject& o);
    void labelChanged(SceneObject& o, ObjectLabel::Kind kind, const std::string& old);
    void adoptLoaded(std::vector<std::shared_ptr<SceneObject>>& roots, int sceneId); // bring a loaded tree to life
    std::shared_ptr<SceneObject> makeObject(std::string name, bool prototype);
    int newSceneId() { return ++sceneCounter_; }
    // A copy of an object tree that is not live yet (the loader places template instances so).
    std::shared_ptr<SceneObject> cloneTree(SceneObject& source);

private:
    struct Invocation {
        std::weak_ptr<Behaviour> target;
        std::string operation;
        double due;
        double period; // < 0: once; 0: once a frame while time runs
        unsigned long long order;
        int runsThisFrame = 0;
    };
    struct DelayedRemoval {
        std::weak_ptr<SceneObject> object;
        double due;
    };
    struct RunningSequence {
        SequenceId id;
        std::weak_ptr<Behaviour> owner;
        Sequence::Handle handle;
        double resumeAt = 0;
        unsigned long long resumeFrame = 0;
        Sequence::Wait wait = Sequence::Wait::None;
        bool running = false;
        bool cancelled = false;
    };

    void fault(const char* what, Behaviour* b, const std::string& message);
    void wakeTree(SceneObject& root);
    void wakeObject(SceneObject& o);
    void setHierarchyActive(SceneObject& o, bool parentActive);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void runStarts();
    void addUpdater(Behaviour& b);
    void runCoveredFrame();
    void loadPendingScene();
    void runUpdates();
    void runInvocations();
    void runSequences(bool endOfFrame);
    void resume(RunningSequence& s);
    void processRemovals();
    void removeNow(SceneObject& o);
    void unloadScene();
    void doLoadScene(const SceneEntry& entry);
    void compact();
    template <class T, class Keep> void collectOfType(Keep keep, std::vector<T*>& out) const;
    static SceneObject* firstFindable(const LabelIndex::List* list);

    AssetPaths assets_;
    ProjectSettings project_;
    std::unique_ptr<PhysicsWorld> physics_;
    Input input_;
    InputSource* inputSource_ = nullptr;
    Random random_;
    std::optional<std::uint64_t> sceneSeed_;
    MainThreadQueue mainThreadQueue_;

    std::vector<std::shared_ptr<SceneObject>> objects_; // live objects, creation order
    // Live behaviours whose type has an update of its own, creation order: the frame's updates
    // (the empty update of the others is never called).
    std::vector<Behaviour*> updaters_;
    TypeIndex types_;                                   // the same, by type, in lookup order
    std::vector<Behaviour*> removedBehaviours_;         // since the last compaction, for types_
    LabelIndex names_, tags_;                           // live objects by name and by tag
    struct Remembered {
        const void* key;
        unsigned long long version;
        void* answer;
    };
    mutable std::vector<Remembered> remembered_;
    unsigned long long lookupVersion_ = 1; // moves on whenever what the lookups see may change
    unsigned long long liveOrderCounter_ = 0;
    unsigned long long updateOrderCounter_ = 0;
    std::vector<Behaviour*> startQueue_;
    std::vector<std::shared_ptr<SceneObject>> removalQueue_;
    std::vector<std::weak_ptr<Behaviour>> behaviourRemovals_;
    std::vector<DelayedRemoval> delayedRemovals_;
    std::vector<Invocation> invocations_;
    std::vector<RunningSequence> sequences_;
    std::map<std::string, std::shared_ptr<SceneObject>> templates_;
    std::vector<System*> systems_;
    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> ownedSystems_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> reportSections_;
    bool needsCompaction_ = false;
    bool inEndPhase_ = false;

    ObjectRef cover_;
    SceneInfo activeScene_;
    std::optional<SceneEntry> pendingScene_;
    int sceneCounter_ = 0;

    float timeScale_ = 1.0f;
    float deltaTime_ = 0, unscaledDelta_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    std::string notice_;
    double noticeUntil_ = 0;
    double physicsAccumulator_ = 0;
    unsigned long long frameCount_ = 0;
    bool quitRequested_ = false;
    ViewShape view_;
    unsigned long long serialCounter_ = 0;
    unsigned long long invokeOrder_ = 0;
    SequenceId sequenceCounter_ = 0;
    int faultCount_ = 0;
    std::string lastFault_;
    std::optional<LoadFailure> lastLoadFailure_;
    Engine* previous_ = nullptr;
};

template <class F> void Engine::dispatch(const char* what, Behaviour* b, F&& f) {
    try {
        f();
    } catch (const MissingReferenceError& e) {
        fault(what, b, std::string("missing reference: ") + e.what());
    } catch (const std::exception& e) {
        fault(what, b, e.what());
    }
}

template <class T> T& Engine::system() {
    if (T* existing = findSystem<T>()) return *existing;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    ownedSystems_.emplace_back(std::type_index(typeid(T)), std::move(made));
    addSystem(&ref);
    return ref;
}

template <class T> T* Engine::findSystem() const {
    for (auto& [type, s] : ownedSystems_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
}

namespace detail {
template <class T> bool isA(const Behaviour* b) { return dynamic_cast<const T*>(b) != nullptr; }
template <class T> T* asType(Behaviour* b) {
    if constexpr (std::is_base_of_v<Behaviour, T>)
        return static_cast<T*>(b); // the index only hands out behaviours that are a T
    else
        return dynamic_cast<T*>(b);
}
} // namespace detail

template <class T> T* Engine::findObjectOfType() const {
    const TypeIndex::Entry* best = nullptr;
    for (const TypeIndex::List* list : types_.lists(typeid(T), &detail::isA<T>))
        for (const TypeIndex::Entry& e : *list)
            if (e.behaviour->object_->findable()) {
                if (!best || e < *best) best = &e;
                break;
            }
    return best ? detail::asType<T>(best->behaviour) : nullptr;
}

template <class T, class Keep> void Engine::collectOfType(Keep keep, std::vector<T*>& out) const {
    out.clear();
    const auto& lists = types_.lists(typeid(T), &detail::isA<T>);
    if (lists.size() == 1) {
        for (const TypeIndex::Entry& e : *lists.front())
            if (keep(*e.behaviour)) out.push_back(detail::asType<T>(e.behaviour));
        return;
    }
    std::vector<TypeIndex::Entry> found;
    for (const TypeIndex::List* list : lists)
        for (const TypeIndex::Entry& e : *list)
            if (keep(*e.behaviour)) found.push_back(e);
    std::sort(found.begin(), found.end());
    out.reserve(found.size());
    for (const TypeIndex::Entry& e : found) out.push_back(detail::asType<T>(e.behaviour));
}

template <class T> std::vector<T*> Engine::findObjectsOfType() const {
    std::vector<T*> out;
    collectOfType<T>([](const Behaviour& b) { return b.object_->findable(); }, out);
    return out;
}

template <class T, class F> T* Engine::remembered(const void* key, F&& compute) const {
    for (const Remembered& r : remembered_)
        if (r.key == key && r.version == lookupVersion_) return static_cast<T*>(r.answer);
    const unsigned long long version = lookupVersion_;
    T* answer = compute(); // may look things up (and remember them) itself
    for (Remembered& r : remembered_)
        if (r.key == key) {
            r = {key, version, static_cast<void*>(answer)};
            return answer;
        }
    remembered_.push_back({key, version, static_cast<void*>(answer)});
    return answer;
}

template <class T> void Engine::liveBehavioursOfType(std::vector<T*>& out) const {
    collectOfType<T>([](const Behaviour& b) { return !b.destroyed_ && !b.object_->destroyed_; }, out);
}

} // namespace engine

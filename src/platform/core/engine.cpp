/*
 * Owns the object tree and drives its life and the frame. New objects are built unseen, then
 * adoptLoaded enters them in the live lists and indexes and wakes them, which also queues their
 * start step. runFrame takes starts, physics, updates, timed calls and sequences in a fixed order
 * on the scaled clock time_. Destruction is first a request; processRemovals runs the closing
 * steps and marks things destroyed, and compact then clears the raw pointers in the updater, start
 * and type lists before the owners let go. User code can run inside most loops here, so lists are
 * copied or walked by index.
 */
#include "platform/core/engine.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/reflection.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/text_table.hpp"
#include "platform/ui/text.hpp"
#include "platform/physics/physics_world.hpp"

namespace engine {

namespace {
// One slot per thread: an engine made on one thread is not the current one on another. Engines on
// the same thread nest through previous_, a plain pointer, so they must be destroyed in reverse
// order of creation.
thread_local Engine* g_current = nullptr;
// Absorbs rounding in summed times. Ten additions of 0.1 give 0.9999999999999999, and without this
// margin something due at 1.0 would slip by a frame.
constexpr double kTimeEpsilon = 1e-9;
} // namespace

Engine::Engine(AssetPaths assets) : assets_(std::move(assets)) {
    previous_ = g_current;
    g_current = this;
    // Made after g_current is set, so anything its constructor reaches can already call current().
    physics_ = std::make_unique<PhysicsWorld>(*this);
}

Engine::~Engine() {
    // Take everything down through the normal path so behaviours see onDisable/onDestroy and
    // handles held elsewhere (singleton instances) read as absent afterwards.
    for (auto& o : objects_)
        if (!o->parentObject() && !o->destroyRequested_) {
            // Roots are enough, because removeNow takes the whole tree below each one.
            o->destroyRequested_ = true;
            removalQueue_.push_back(o);
        }
    processRemovals();
    // Destroying a suspended coroutine runs the destructors of its locals, so this comes while the
    // systems and physics they may refer to still exist.
    for (auto& s : sequences_)
        if (s.handle) s.handle.destroy();
    sequences_.clear();
    templates_.clear();
    systems_.clear();
    while (!ownedSystems_.empty()) ownedSystems_.pop_back(); // last made, first gone
    physics_.reset();
    if (g_current == this) g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) throw MissingReferenceError("no engine is running");
    return *g_current;
}
Engine* Engine::currentOrNull() { return g_current; }

// ---------------------------------------------------------------- project

void Engine::setProject(ProjectSettings settings) {
    project_ = std::move(settings);
    physics_->applyProject(project_);
}

void Engine::loadProject(const std::string& assetPath) { setProject(ProjectSettings::load(assets_, assetPath)); }

// ---------------------------------------------------------------- objects

namespace {
// A type that keeps the empty update is passed over by the frame (an inherited or private update
// counts as its own).
bool updates(const Behaviour& b) { return !b.typeInfo() || b.typeInfo()->updates; }
} // namespace

// Gives the object its serial but enters it in no list or index; that is left to adoptLoaded. A
// prototype is ignored by destroy() until adoption clears the flag.
std::shared_ptr<SceneObject> Engine::makeObject(std::string name, bool prototype) {
    auto o = std::make_shared<SceneObject>(*this, std::move(name));
    o->serial_ = ++serialCounter_;
    o->prototype_ = prototype;
    return o;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto o = makeObject(std::move(name), false);
    // Linked before adoption, so that the parent's active state decides whether the new object
    // wakes.
    if (parent) o->setParent(parent, false);
    std::vector<std::shared_ptr<SceneObject>> roots{o};
    adoptLoaded(roots, parent ? parent->scene_ : activeScene_.id);
    return *o;
}

// On an object that isn't live yet this only links the behaviour, and adoptLoaded does the rest
// later. On a live one it registers and wakes the behaviour at once, before returning.
void Engine::attachBehaviour(SceneObject& o, std::shared_ptr<Behaviour> b) {
    b->object_ = &o;
    const Behaviour& self = *b; // typeid of a plain reference: no call inside typeid
    // The type can be null for an unregistered behaviour. Such a behaviour still runs, but it
    // can't be cloned or called by operation name.
    b->type_ = TypeRegistry::instance().byType(typeid(self));
    b->serial_ = ++serialCounter_;
    Behaviour* raw = b.get();
    o.behaviours_.push_back(std::move(b));
    ++o.behavioursVersion_;
    if (!o.live_) return;
    ++lookupVersion_;
    addUpdater(*raw);
    types_.add(*raw, o.liveOrder_, raw->serial_);
    if (o.activeInHierarchy_) {
        // Set before the call, so that switching the object off and on inside awake can't run
        // awake a second time.
        raw->awoken_ = true;
        dispatch("awake", raw, [&] { raw->awake(); });
        // Checked again because awake may have disabled the behaviour or switched its object off.
        if (raw->enabled_ && o.activeInHierarchy_ && !raw->destroyed_) enableBehaviour(*raw);
    }
}

namespace {
// Lists a parent before its children, inactive ones included. The pointers are plain, so the
// result holds only as long as the tree's objects do.
void collectTree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (auto& c : o.children()) collectTree(*c, out);
}
} // namespace

// Works in two passes: the whole batch is registered first, and only then does the first awake
// run. A behaviour that wakes early therefore finds the later objects of the batch already listed.
void Engine::adoptLoaded(std::vector<std::shared_ptr<SceneObject>>& roots, int sceneId) {
    ++lookupVersion_;
    std::vector<std::weak_ptr<SceneObject>> batch;
    for (auto& root : roots) {
        std::vector<SceneObject*> tree;
        collectTree(*root, tree);
        for (SceneObject* o : tree) {
            o->live_ = true;
            o->prototype_ = false;
            o->scene_ = sceneId;
            // Starts as inactive whatever activeSelf_ says, so that setHierarchyActive sees a
            // change and wakes the object.
            o->activeInHierarchy_ = false;
            o->waking_ = true;
            // Rising numbers in tree order are the sort key handed to the name, tag and type
            // indexes.
            o->liveOrder_ = ++liveOrderCounter_;
            objects_.push_back(o->shared_from_this());
            o->indexed_ = true;
            names_.add(o->name, o->liveOrder_, o);
            tags_.add(o->tag, o->liveOrder_, o);
            batch.push_back(o->weak_from_this());
            for (auto& b : o->behaviours_) {
                addUpdater(*b);
                types_.add(*b, o->liveOrder_, b->serial_);
                // A text of the language table reads right from the start, on a hidden panel too.
                if (auto* t = dynamic_cast<Text*>(b.get())) t->refreshLanguage();
            }
        }
    }
    // Creation and enable of the whole batch before anything else happens to it.
    for (auto& root : roots) {
        // A step of an earlier root may have removed this one.
        if (root->destroyed_) continue;
        SceneObject* p = root->parent_;
        setHierarchyActive(*root, p ? p->activeInHierarchy_ : true);
    }
    // Clears the flag on objects the walk above didn't reach, such as a child that a step moved to
    // another parent. The weak pointers allow for objects that have gone meanwhile.
    for (auto& o : batch)
        if (auto alive = o.lock()) alive->waking_ = false;
    ++lookupVersion_;
}

void Engine::activeChanged(SceneObject& o) {
    ++lookupVersion_;
    if (!o.live_ || o.destroyed_) return;
    SceneObject* p = o.parent_;
    setHierarchyActive(o, p ? p->activeInHierarchy_ : true);
}

// An object is active when its own switch and those of all its ancestors are on. With a parent
// off, a child whose activeSelf_ is true stays inactive, and switching the parent on wakes the
// child too. Parents take their steps before their children in both directions.
void Engine::setHierarchyActive(SceneObject& o, bool parentActive) {
    ++lookupVersion_;
    o.waking_ = false; // from here on it is what it is
    bool now = parentActive && o.activeSelf_;
    if (now != o.activeInHierarchy_) {
        o.activeInHierarchy_ = now;
        if (now) {
            wakeObject(o);
        } else {
            // A copy, since onDisable may add behaviours to the object; it also keeps each one
            // alive through its step.
            auto behaviours = o.behaviours_;
            for (auto& b : behaviours) {
                // Sequences end when the object goes inactive. Disabling just the behaviour,
                // through behaviourEnabledChanged, leaves them running.
                stopSequencesOf(*b);
                disableBehaviour(*b);
            }
        }
    }
    // The steps above may move or add children. The copy keeps the loop valid, the parent test
    // skips a child that has moved away, and the state passed on is read afresh in case a step
    // changed it.
    auto children = o.children_;
    for (auto& c : children)
        if (c->parent_ == &o) setHierarchyActive(*c, o.activeInHierarchy_);
}

// Each behaviour gets awake and onEnable together, before the next one gets its awake. Awake
// happens once in a lifetime, so a later activation brings only onEnable.
void Engine::wakeObject(SceneObject& o) {
    auto behaviours = o.behaviours_;
    for (auto& b : behaviours) {
        if (!o.activeInHierarchy_) break; // an earlier step switched the object off again
        if (b->destroyed_) continue;
        if (!b->awoken_) {
            b->awoken_ = true;
            dispatch("awake", b.get(), [&] { b->awake(); });
        }
        // enableNotified_ is tested because awake may have enabled the behaviour itself, and
        // onEnable must not come twice.
        if (b->enabled_ && o.activeInHierarchy_ && !b->enableNotified_) enableBehaviour(*b);
    }
}

// Start is queued rather than called, so it runs at the next runStarts. The two flags keep a
// behaviour that is switched off and on from being queued twice or started again.
void Engine::enableBehaviour(Behaviour& b) {
    ++lookupVersion_;
    b.enableNotified_ = true;
    dispatch("onEnable", &b, [&] { b.onEnable(); });
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.push_back(&b);
    }
}

// Pairs each onDisable with an earlier onEnable: a behaviour that was never enabled gets none. The
// flag falls before the call, so a nested disable does nothing.
void Engine::disableBehaviour(Behaviour& b) {
    ++lookupVersion_;
    if (!b.enableNotified_) return;
    b.enableNotified_ = false;
    dispatch("onDisable", &b, [&] { b.onDisable(); });
}

// Needs a behaviour that is already attached, since object_ is used at once. On an inactive object
// the switch is merely remembered, and wakeObject acts on it later.
void Engine::behaviourEnabledChanged(Behaviour& b) {
    ++lookupVersion_;
    SceneObject& o = *b.object_;
    if (!o.live_ || o.destroyed_ || !o.activeInHierarchy_ || b.destroyed_) return;
    // A behaviour enabled before its awake is left to wakeObject, which keeps awake ahead of
    // onEnable.
    if (b.enabled_ && b.awoken_ && !b.enableNotified_)
        enableBehaviour(b);
    else if (!b.enabled_)
        disableBehaviour(b);
}

// Copies in two passes: the tree and its empty behaviours first, then the field values. The result
// is a prototype outside the live lists, so no step runs until the caller passes it to
// adoptLoaded.
std::shared_ptr<SceneObject> Engine::cloneTree(SceneObject& source) {
    CloneMap map;
    std::vector<std::pair<const Behaviour*, Behaviour*>> pairs;
    std::function<std::shared_ptr<SceneObject>(SceneObject&, SceneObject*)> copy = [&](SceneObject& src,
                                                                                      SceneObject* into) {
        auto dst = makeObject(src.name, true);
        dst->tag = src.tag;
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        dst->transform_.localPosition_ = src.transform_.localPosition_;
        dst->transform_.localRotation_ = src.transform_.localRotation_;
        dst->transform_.localScale_ = src.transform_.localScale_;
        if (into) {
            dst->parent_ = into;
            into->children_.push_back(dst);
        }
        map.objects[&src] = dst;
        for (auto& b : src.behaviours_) {
            // Creation goes through the registered type, so an unregistered one stops the whole
            // copy; the part built so far is freed with its root.
            if (!b->type_) throw std::runtime_error("can't copy \"" + src.name + "\": a behaviour type is not registered");
            auto nb = b->type_->create();
            // Written straight to the member, as the new behaviour has no object yet for a change
            // notice to use.
            nb->enabled_ = b->enabled_;
            map.behaviours[b.get()] = nb;
            pairs.emplace_back(b.get(), nb.get());
            attachBehaviour(*dst, nb);
        }
        for (auto& c : src.children_) copy(*c, dst.get());
        return dst;
    };
    auto root = copy(source, nullptr);
    // By now the map holds every object and behaviour of the tree, so a field that refers to a
    // later sibling can be pointed at its copy.
    for (auto& [src, dst] : pairs)
        for (auto& f : src->type_->fields) f.copy(*src, *dst, map);
    return root;
}

SceneObject& Engine::instantiate(SceneObject& source, Vec3 position, float rotation, SceneObject* parent) {
    auto rootPtr = cloneTree(source);
    SceneObject& root = *rootPtr;
    if (parent) root.setParent(parent, false);
    // Placed before adoption, so that awake and onEnable already see the final position.
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    std::vector<std::shared_ptr<SceneObject>> roots{rootPtr};
    adoptLoaded(roots, parent ? parent->scene_ : activeScene_.id);
    return root;
}

// The copy has no parent, so the source's local values become its place. A source at local x 1
// under a parent at x 10 gives a copy at x 1.
SceneObject& Engine::instantiate(SceneObject& source) {
    return instantiate(source, source.transform_.localPosition_, source.transform_.localRotation_, nullptr);
}

SceneObject& Engine::instantiate(SceneObject& source, SceneObject* parent, bool keepWorldPosition) {
    auto rootPtr = cloneTree(source);
    SceneObject& root = *rootPtr;
    if (parent) root.setParent(parent, keepWorldPosition);
    std::vector<std::shared_ptr<SceneObject>> roots{rootPtr};
    adoptLoaded(roots, parent ? parent->scene_ : activeScene_.id);
    return root;
}

// The same path gives the same shared prototype each time, so a change made to it shows in later
// copies.
SceneObject& Engine::loadTemplate(const std::string& assetPath) {
    auto it = templates_.find(assetPath);
    if (it != templates_.end()) return *it->second;
    return SceneLoader::loadTemplate(*this, assetPath, templates_);
}

// Only asks for removal; the object stays usable until processRemovals. A second request is
// ignored.
void Engine::destroy(SceneObject& o, float delaySeconds) {
    if (o.prototype_ || o.destroyed_) return;
    if (delaySeconds > 0) {
        // Due on the scaled clock: at time_ 10 a delay of 2.5 gives 12.5, and a time scale of 0
        // holds it back. destroyRequested_ stays unset, so an immediate destroy can still overtake
        // this one.
        delayedRemovals_.push_back({o.weak_from_this(), time_ + delaySeconds});
        return;
    }
    if (o.destroyRequested_) return;
    o.destroyRequested_ = true;
    removalQueue_.push_back(o.shared_from_this());
}

void Engine::destroy(const ObjectRef& o, float delaySeconds) {
    if (SceneObject* p = o.get()) destroy(*p, delaySeconds);
}

// The same behaviour may be queued twice, as processRemovals skips one that is already destroyed.
void Engine::destroyBehaviour(Behaviour& b) { behaviourRemovals_.push_back(b.weak_from_this()); }

// The mark goes on the root because unloadScene looks at roots alone, so the whole tree around the
// object survives.
void Engine::dontDestroyOnLoad(SceneObject& o) {
    SceneObject* r = o.root();
    r->persistent_ = true;
}

// The order number is given even while the object sleeps, so that setAsleep can later put the
// behaviour in its proper place.
void Engine::addUpdater(Behaviour& b) {
    if (!updates(b)) return;
    b.updateOrder_ = ++updateOrderCounter_;
    if (!b.object_->asleep_) updaters_.push_back(&b);
}

// Takes whole trees. Roots already in the wanted state are passed over, and the rest must not
// contain one another, or a behaviour would be inserted twice on waking.
void Engine::setAsleep(const std::vector<SceneObject*>& roots, bool asleep) {
    std::vector<SceneObject*> changed, tree;
    for (SceneObject* root : roots)
        if (root->live_ && !root->destroyed_ && root->asleep_ != asleep) {
            changed.push_back(root);
            collectTree(*root, tree);
        }
    if (tree.empty()) return;
    for (SceneObject* o : tree) o->asleep_ = asleep;
    if (asleep) {
        // Relies on asleep_ having been set on the whole tree just above.
        std::erase_if(updaters_, [](Behaviour* b) { return b->object_->asleep_; });
    } else {
        // Back in their places, so the frame's updates run in the order they always did.
        auto before = [](Behaviour* a, Behaviour* b) { return a->updateOrder_ < b->updateOrder_; };
        // Each insertion keeps the list sorted: with orders 1, 4 and 9 in place, a waking 6 goes
        // between 4 and 9.
        for (SceneObject* o : tree)
            for (auto& b : o->behaviours_)
                if (updates(*b) && !b->destroyed_)
                    updaters_.insert(std::upper_bound(updaters_.begin(), updaters_.end(), b.get(), before), b.get());
    }
    for (SceneObject* root : changed) {
        if (asleep)
            physics_->sleepTree(*root);
        else
            physics_->wakeTree(*root);
    }
    // Runs over a copy, so a system may add or remove systems during the call.
    for (System* s : std::vector<System*>(systems_))
        for (SceneObject* o : tree) s->objectAsleep(*o, asleep);
}

// ---------------------------------------------------------------- lookups

SceneObject* Engine::firstFindable(const LabelIndex::List* list) {
    if (list)
        for (const LabelIndex::Entry& e : *list)
            if (e.object->findable()) return e.object;
    return nullptr;
}

SceneObject* Engine::find(std::string_view name) const { return firstFindable(names_.find(name)); }

SceneObject* Engine::findWithTag(std::string_view tag) const { return firstFindable(tags_.find(tag)); }

std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    if (const LabelIndex::List* list = tags_.find(tag))
        for (const LabelIndex::Entry& e : *list)
            if (e.object->findable()) out.push_back(e.object);
    return out;
}

// Must be called after the label has changed, with the old text passed in, because the index entry
// is still filed under it. Reusing liveOrder_ gives the object the same rank under its new label.
void Engine::labelChanged(SceneObject& o, ObjectLabel::Kind kind, const std::string& old) {
    ++lookupVersion_;
    LabelIndex& index = kind == ObjectLabel::Kind::Name ? names_ : tags_;
    index.remove(old, &o);
    index.add(kind == ObjectLabel::Kind::Name ? o.name.str() : o.tag.str(), o.liveOrder_, &o);
}

// Inactive objects are included; only destroyed ones that still await compact are left out.
std::vector<SceneObject*> Engine::allObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->destroyed_) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- scenes

void Engine::loadScene(const std::string& name) {
    int index = project_.buildIndexOf(name);
    if (index < 0) {
        fault("loadScene", nullptr, "scene \"" + name + "\" is not in the build");
        return;
    }
    // Just noted here and carried out near the end of the frame, so running steps keep their
    // objects. A later request in the same frame replaces this one.
    pendingScene_ = project_.scenes[static_cast<std::size_t>(index)];
}

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(project_.scenes.size())) {
        fault("loadScene", nullptr, "no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = project_.scenes[static_cast<std::size_t>(buildIndex)];
}

// Loads before returning and throws on an unknown name, where loadScene records a fault and
// carries on.
void Engine::loadSceneNow(const std::string& name) {
    int index = project_.buildIndexOf(name);
    if (index < 0) throw std::runtime_error("scene \"" + name + "\" is not in the build");
    loadSceneNow(index);
}

void Engine::loadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(project_.scenes.size()))
        throw std::runtime_error("no scene with build index " + std::to_string(buildIndex));
    doLoadScene(project_.scenes[static_cast<std::size_t>(buildIndex)]);
}

// The name is the file name up to its first dot: "scenes/level1.scene.json" gives "level1". The
// file need not be listed in the build.
void Engine::loadSceneFileNow(const std::string& assetPath) {
    SceneEntry e;
    e.path = assetPath;
    auto slash = assetPath.find_last_of('/');
    auto stem = assetPath.substr(slash == std::string::npos ? 0 : slash + 1);
    e.name = stem.substr(0, stem.find('.'));
    doLoadScene(e);
}

// Queues the roots that aren't persistent. A child under a persistent root stays with it,
// whichever scene it came from.
void Engine::unloadScene() {
    for (auto& o : objects_)
        if (!o->parentObject() && !o->persistent_ && !o->destroyRequested_) {
            o->destroyRequested_ = true;
            removalQueue_.push_back(o);
        }
    processRemovals();
}

void Engine::doLoadScene(const SceneEntry& entry) {
    // Parse first: a broken scene file leaves the current scene as it is.
    auto parsed = SceneLoader::loadScene(*this, entry.path);
    unloadScene();
    // Reseeded before adoption, so that the awake steps of the new scene draw the same numbers on
    // each load.
    if (sceneSeed_) random_.reseed(*sceneSeed_);
    // The scene details are filled in before adoptLoaded because an awake step may call
    // createObject, which reads activeScene_.id.
    activeScene_.id = newSceneId();
    activeScene_.name = parsed.name.empty() ? entry.name : parsed.name;
    // The entry's name wins, and the name in the file counts only when the entry has none.
    if (!entry.name.empty()) activeScene_.name = entry.name;
    activeScene_.buildIndex = project_.buildIndexOf(activeScene_.name);
    activeScene_.path = entry.path;
    adoptLoaded(parsed.roots, activeScene_.id);
}

// ---------------------------------------------------------------- the loop

void Engine::addSystem(System* s) {
    // Adding a system twice has no effect, so it isn't called twice a frame.
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void Engine::removeSystem(System* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

// Input comes first, then work queued for the main thread, then the steps of the frame. Removals
// and a scene change come near the end, so that what was destroyed during the frame can still be
// used by the steps before them.
void Engine::runFrame(float unscaledDt) {
    ++frameCount_;
    // Read once, so a cover that appears or goes during the frame takes effect from the next one.
    const bool coveredFrame = covered();
    unscaledDelta_ = unscaledDt;
    // A frame of 0.02 seconds at time scale 0.5 moves the clock by 0.01; under a cover it doesn't
    // move at all.
    deltaTime_ = coveredFrame ? 0.0f : unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    time_ += deltaTime_;

    input_.beginFrame();
    if (inputSource_) inputSource_->poll(input_, frameCount_);
    mainThreadQueue_.drain();
    if (coveredFrame) {
        runCoveredFrame();
        return;
    }

    // Objects made late in the last frame get their start before their first physics step.
    runStarts();
    physicsAccumulator_ += deltaTime_;
    const double step = project_.physicsStep;
    int steps = 0;
    // Physics moves in fixed steps and carries the rest over: with a step of 0.02, a frame of 0.05
    // runs two steps and keeps 0.01. The step limit bounds the work after a stall.
    while (physicsAccumulator_ + kTimeEpsilon >= step && steps < project_.maxPhysicsStepsPerFrame) {
        physics_->step(static_cast<float>(step));
        physicsAccumulator_ -= step;
        ++steps;
    }
    if (physicsAccumulator_ > step) physicsAccumulator_ = step; // a long stall doesn't snowball
    // The margin in the loop test can let a step run slightly early and leave a tiny negative
    // rest.
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    for (System* s : std::vector<System*>(systems_)) s->afterPhysics();

    // Catches behaviours enabled by collisions or by afterPhysics, so they are started before this
    // frame's updates.
    runStarts();
    runUpdates();
    runInvocations();
    runSequences(false);
    for (System* s : std::vector<System*>(systems_)) s->afterUpdate();
    runSequences(true);
    processRemovals();
    loadPendingScene();
    for (System* s : std::vector<System*>(systems_)) s->frameEnd();
}

void Engine::loadPendingScene() {
    if (!pendingScene_) return;
    SceneEntry e = *pendingScene_;
    // Cleared before loading, so a request made by an awake step of the new scene is kept for the
    // next frame, and a failed load isn't retried.
    pendingScene_.reset();
    try {
        doLoadScene(e);
    } catch (const std::exception& ex) {
        // The player stays where they were and is told; the log names the file and the place.
        fault("loadScene", nullptr, ex.what());
        log("scene \"" + e.name + "\" not loaded: " + ex.what());
        showNotice(texts(*this).format("notice.notLoaded", {{"scene", e.name}}));
        lastLoadFailure_ = LoadFailure{e.name, ex.what()};
    }
}

// With no cover every object counts as under it; otherwise the walk goes up the parents until it
// meets the cover or runs out.
bool Engine::underCover(const SceneObject& o) const {
    SceneObject* root = cover_.get();
    if (!root) return true;
    for (const SceneObject* p = &o; p; p = p->parentObject())
        if (p == root) return true;
    return false;
}

// Only the cover moves: its behaviours' steps, the UI (which routes input to the cover alone)
// and the systems with no scaled time to spend; removals and a pending load go on as usual.
void Engine::runCoveredFrame() {
    runStarts();
    // No physics step, timed call or sequence runs here, and delayed destroys wait too, since
    // runInvocations handles them.
    for (System* s : std::vector<System*>(systems_)) s->afterPhysics();
    const std::size_t n = updaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = updaters_[i];
        if (b->started_ && b->enableNotified_ && !b->destroyed_ && underCover(*b->object_))
            dispatch("update", b, [b] { b->update(); });
    }
    for (System* s : std::vector<System*>(systems_)) s->afterUpdate();
    processRemovals();
    loadPendingScene();
    for (System* s : std::vector<System*>(systems_)) s->frameEnd();
}

// The queue is swapped out first, so behaviours enabled by these starts wait for the next call
// instead of growing the list being walked.
void Engine::runStarts() {
    if (startQueue_.empty()) return;
    std::vector<Behaviour*> batch;
    batch.swap(startQueue_);
    for (Behaviour* b : batch) {
        b->startQueued_ = false;
        if (b->destroyed_ || b->started_) continue;
        if (!b->enableNotified_) continue; // will queue again when it is next enabled
        // Set before the call, so that enabling the behaviour again inside start doesn't queue
        // another one.
        b->started_ = true;
        dispatch("start", b, [&] { b->start(); });
    }
}

void Engine::runUpdates() {
    // The count is fixed up front and the list walked by index, because an update may create
    // behaviours and make the vector grow. Those appended wait for the next frame.
    const std::size_t n = updaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = updaters_[i];
        if (b->started_ && b->enableNotified_ && !b->destroyed_)
            dispatch("update", b, [b] { b->update(); });
    }
}

// The sign of period picks the kind: above zero repeats at that interval, zero repeats once a
// frame, and below zero runs once. A negative delay counts as none.
void Engine::scheduleInvoke(Behaviour& b, std::string_view operation, float delay, float period) {
    invocations_.push_back({b.weak_from_this(), std::string(operation), time_ + std::max(0.0f, delay),
                            period >= 0 ? static_cast<double>(period) : -1.0, ++invokeOrder_});
}

// An empty operation cancels all calls of the behaviour. Entries whose target has gone are dropped
// along the way.
void Engine::cancelInvokes(const Behaviour& b, std::string_view operation) {
    std::erase_if(invocations_, [&](const Invocation& inv) {
        auto t = inv.target.lock();
        return !t || (t.get() == &b && (operation.empty() || inv.operation == operation));
    });
}

bool Engine::isInvoking(const Behaviour& b, std::string_view operation) const {
    for (auto& inv : invocations_) {
        auto t = inv.target.lock();
        if (t.get() == &b && (operation.empty() || inv.operation == operation)) return true;
    }
    return false;
}

void Engine::runInvocations() {
    // Delayed removals share the clock.
    for (std::size_t i = 0; i < delayedRemovals_.size();) {
        if (delayedRemovals_[i].due <= time_ + kTimeEpsilon) {
            auto o = delayedRemovals_[i].object.lock();
            delayedRemovals_.erase(delayedRemovals_.begin() + static_cast<long>(i));
            if (o) destroy(*o);
        } else {
            ++i;
        }
    }
    if (invocations_.empty()) return;
    // Calls run in the order they fall due. A repeating call whose period is shorter than the
    // frame runs as often as its periods fit into it, as a timer would (a count-down of 500 steps
    // a second takes a second, not 500 frames), up to a bound so that a tiny period can't stall
    // the frame. Calls scheduled by these calls wait for the next frame.
    constexpr int kMaxRunsPerFrame = 1000;
    // Calls scheduled from here on get a higher order number and are skipped until the next frame.
    const unsigned long long limit = invokeOrder_;
    for (auto& inv : invocations_) inv.runsThisFrame = 0;
    for (;;) {
        auto next = invocations_.end();
        for (auto it = invocations_.begin(); it != invocations_.end(); ++it) {
            if (it->order > limit || it->due > time_ + kTimeEpsilon) continue;
            if (it->runsThisFrame >= (it->period > 0 ? kMaxRunsPerFrame : 1)) continue;
            if (next == invocations_.end() || std::pair(it->due, it->order) < std::pair(next->due, next->order))
                next = it;
        }
        if (next == invocations_.end()) break;
        // Target and name are copied out because the operation may schedule or cancel calls, which
        // invalidates the iterator.
        auto target = next->target.lock();
        std::string op = next->operation;
        if (!target || target->destroyed_) {
            invocations_.erase(next);
            continue;
        }
        if (next->period > 0) {
            // Counted from the due time and not from now, so the rhythm doesn't drift with the
            // frame length. It is moved on before the call, so the operation may cancel its own
            // repeats.
            next->due += next->period;
            ++next->runsThisFrame;
        } else if (next->period == 0) {
            // The added time is larger than kTimeEpsilon; otherwise the call would be due again on
            // an unmoved clock.
            next->due = time_ + 1e-6; // the next frame that moves the clock
            ++next->runsThisFrame;
        } else {
            // Erased before the call, so isInvoking already answers no inside the operation and it
            // may schedule itself anew.
            invocations_.erase(next);
        }
        callOperation(*target, op);
    }
}

void Engine::callOperation(Behaviour& b, std::string_view operation) { callOperation(b, operation, nullptr); }

void Engine::callOperation(Behaviour& b, std::string_view operation, const nlohmann::json& arg) {
    // An unregistered type and an unknown name end alike, in a recorded fault rather than an
    // exception.
    const MethodInfo* m = b.type_ ? b.type_->method(operation) : nullptr;
    if (!m) {
        fault("call", &b, "no operation \"" + std::string(operation) + "\"");
        return;
    }
    dispatch(m->name.c_str(), &b, [&] { m->call(b, arg); });
}

// Takes over the coroutine and runs it to its first wait before returning, so it may already have
// finished when the caller gets the id. An id of 0 means nothing was started.
SequenceId Engine::startSequence(Behaviour& b, Sequence seq) {
    auto h = seq.release();
    if (!h) return 0;
    if (!b.object_ || !b.object_->activeInHierarchy_ || b.destroyed_) {
        // Like starting one on an inactive object: it doesn't run.
        h.destroy();
        fault("startSequence", &b, "sequence started on an inactive object");
        return 0;
    }
    RunningSequence s;
    s.id = ++sequenceCounter_;
    s.owner = b.weak_from_this();
    s.handle = h;
    sequences_.push_back(s);
    SequenceId id = s.id;
    resume(sequences_.back());
    return id;
}

// Runs the coroutine to its next wait, then either frees it or notes when it may go on.
void Engine::resume(RunningSequence& entry) {
    SequenceId id = entry.id;
    Sequence::Handle h = entry.handle;
    // While this is set, a stop request only marks the entry, because destroying a coroutine that
    // is running is undefined behaviour. The cancelled test below then frees it.
    entry.running = true;
    h.resume(); // may start other sequences: `entry` may move, look it up again
    auto it = std::find_if(sequences_.begin(), sequences_.end(), [id](auto& s) { return s.id == id; });
    if (it == sequences_.end()) return;
    RunningSequence& s = *it;
    s.running = false;
    auto& promise = h.promise();
    // An exception ends this sequence alone and is recorded as a fault, so the other sequences go
    // on.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            fault("sequence", s.owner.lock().get(), e.what());
        } catch (...) {
            fault("sequence", s.owner.lock().get(), "unknown error");
        }
        s.cancelled = true;
    }
    if (s.cancelled || h.done()) {
        h.destroy();
        s.handle = {};
        return;
    }
    s.wait = promise.wait;
    s.resumeFrame = frameCount_;
    // A wait of 0.5 seconds begun at time_ 3 is over at 3.5, though runSequences also asks for a
    // later frame.
    s.resumeAt = time_ + promise.seconds;
}

void Engine::runSequences(bool endOfFrame) {
    // Sequences started during this pass are appended beyond the count and have already run their
    // first part, so they are left for a later pass.
    const std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n && i < sequences_.size(); ++i) {
        RunningSequence& s = sequences_[i];
        if (!s.handle || s.running) continue;
        auto owner = s.owner.lock();
        // A sequence doesn't keep its owner alive and is freed once the owner has gone.
        if (!owner || owner->destroyed_) {
            s.handle.destroy();
            s.handle = {};
            continue;
        }
        bool go = false;
        if (endOfFrame)
            go = s.wait == Sequence::Wait::EndOfFrame && !(s.resumeFrame == frameCount_ && inEndPhase_);
        else if (s.wait == Sequence::Wait::NextFrame)
            go = frameCount_ > s.resumeFrame;
        else if (s.wait == Sequence::Wait::Seconds)
            go = frameCount_ > s.resumeFrame && time_ + kTimeEpsilon >= s.resumeAt;
        if (!go) continue;
        inEndPhase_ = endOfFrame;
        // The vector may have moved during this call, so the reference must not be used
        // afterwards.
        resume(s);
        inEndPhase_ = false;
    }
    // Finished and stopped entries are merely emptied elsewhere and erased here, which keeps
    // positions steady while the loop runs.
    std::erase_if(sequences_, [](const RunningSequence& s) { return !s.handle; });
}

// An unknown or finished id does nothing, so callers may hold on to old ids.
void Engine::stopSequence(SequenceId id) {
    for (auto& s : sequences_)
        if (s.id == id && s.handle) {
            if (s.running)
                s.cancelled = true;
            else {
                s.handle.destroy();
                s.handle = {};
            }
        }
}

void Engine::stopSequencesOf(const Behaviour& b) {
    for (auto& s : sequences_) {
        if (!s.handle) continue;
        auto owner = s.owner.lock();
        // Entries whose owner has already gone fall through and are stopped as well.
        if (owner && owner.get() != &b) continue;
        if (s.running)
            s.cancelled = true;
        else {
            s.handle.destroy();
            s.handle = {};
        }
    }
}

// Single behaviours go first, then whole objects. Every closing step has run before compact frees
// anything, so those steps can still reach one another's objects.
void Engine::processRemovals() {
    for (auto& w : behaviourRemovals_) {
        auto b = w.lock();
        if (!b || b->destroyed_) continue;
        disableBehaviour(*b);
        // A behaviour that never had its awake gets no onDestroy either.
        if (b->awoken_) dispatch("onDestroy", b.get(), [&] { b->onDestroy(); });
        b->destroyed_ = true;
        removedBehaviours_.push_back(b.get());
        stopSequencesOf(*b);
        needsCompaction_ = true;
    }
    behaviourRemovals_.clear();
    // Removal steps may ask for more removals; those are taken in the same pass.
    for (int round = 0; round < 8 && !removalQueue_.empty(); ++round) {
        // Moving the queue out lets requests made by the closing steps gather for the next round.
        // After eight rounds the remainder stays queued for the next call, so steps that keep
        // asking for removals can't hang the frame.
        auto batch = std::move(removalQueue_);
        removalQueue_.clear();
        for (auto& o : batch)
            if (!o->destroyed_) removeNow(*o);
    }
    if (needsCompaction_) compact();
}

// Goes over the tree in passes: everything is disabled before the first onDestroy, and the systems
// are told before the objects are marked destroyed. A closing step therefore still finds the tree
// linked.
void Engine::removeNow(SceneObject& root) {
    ++lookupVersion_;
    std::vector<SceneObject*> tree;
    collectTree(root, tree);
    for (SceneObject* o : tree) {
        auto behaviours = o->behaviours_;
        for (auto& b : behaviours) {
            stopSequencesOf(*b);
            disableBehaviour(*b);
        }
    }
    for (SceneObject* o : tree) {
        auto behaviours = o->behaviours_;
        for (auto& b : behaviours) {
            if (b->awoken_ && !b->destroyed_) dispatch("onDestroy", b.get(), [&] { b->onDestroy(); });
            // Listed for compact, which takes these out of the type index. One destroyed earlier
            // was listed at that time and must not be entered twice.
            if (!b->destroyed_) removedBehaviours_.push_back(b.get());
            b->destroyed_ = true;
        }
    }
    for (System* s : std::vector<System*>(systems_))
        for (SceneObject* o : tree) s->objectDestroyed(*o);
    if (root.parent_) {
        auto& siblings = root.parent_->children_;
        // The parent's list shares ownership, so this holds the object while its entry is erased.
        auto keep = root.shared_from_this();
        std::erase_if(siblings, [&](auto& c) { return c.get() == &root; });
        root.parent_ = nullptr;
    }
    for (SceneObject* o : tree) {
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        o->live_ = false;
    }
    needsCompaction_ = true;
}

// The order matters: the updater list, type index and start queue hold raw pointers and must be
// cleared while the behaviours still exist. Only then do the owning lists let go.
void Engine::compact() {
    needsCompaction_ = false;
    ++lookupVersion_;
    std::erase_if(updaters_, [](Behaviour* b) { return b->destroyed_; });
    std::vector<TypeIndex::Entry> gone;
    gone.reserve(removedBehaviours_.size());
    // The same order, serial and pointer that were given to types_.add; they are read here because
    // the object is still alive.
    for (Behaviour* b : removedBehaviours_) gone.push_back({b->object_->liveOrder_, b->serial_, b});
    removedBehaviours_.clear();
    types_.remove(std::move(gone));
    std::erase_if(startQueue_, [](Behaviour* b) { return b->destroyed_; });
    for (auto& o : objects_)
        if (!o->destroyed_ && std::erase_if(o->behaviours_, [](auto& b) { return b->destroyed_; }) > 0)
            ++o->behavioursVersion_;
    // Released last: behaviours of removed objects die with their objects here.
    std::vector<std::shared_ptr<SceneObject>> dead;
    std::vector<std::pair<std::string, SceneObject*>> goneNames, goneTags;
    for (auto& o : objects_)
        if (o->destroyed_) {
            // Holds the objects past their erasure from objects_, as the name and tag indexes are
            // cleared by raw pointer.
            dead.push_back(o);
            goneNames.emplace_back(o->name, o.get());
            goneTags.emplace_back(o->tag, o.get());
            o->indexed_ = false;
        }
    if (!dead.empty()) {
        names_.removeAll(goneNames);
        tags_.removeAll(goneTags);
    }
    std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
    for (auto& o : dead) {
        // Cuts the links, so that a shared pointer kept elsewhere to one dead object doesn't keep
        // its whole subtree alive.
        o->children_.clear();
        o->parent_ = nullptr;
    }
}

// Records a problem without stopping the frame. A missing operation on a named object reads like:
// call on "Door" (Mover): no operation "open". A null behaviour leaves out the object and type.
void Engine::fault(const char* what, Behaviour* b, const std::string& message) {
    ++faultCount_;
    lastFault_ = std::string(what) + (b && b->object_ ? " on \"" + b->object_->name + "\"" : std::string()) +
                 (b && b->type_ ? " (" + b->type_->name + ")" : std::string()) + ": " + message;
    debugLog(lastFault_);
}

// ---------------------------------------------------------------- state dump

void Engine::showNotice(std::string text, double seconds) {
    notice_ = std::move(text);
    // Uses the unscaled clock, so a notice also runs out while the game is paused or covered.
    noticeUntil_ = unscaledTime_ + seconds;
}

nlohmann::json Engine::report(bool withFields) const {
    nlohmann::json r;
    r["scene"] = activeScene_.name;
    r["frames"] = frameCount_;
    nlohmann::json objs = nlohmann::json::array();
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        Vec3 p = o->transform().position();
        objs.push_back({{"name", o->name},
                        {"tag", o->tag},
                        {"layer", o->layer_},
                        {"active", o->activeInHierarchy_},
                        {"position", {p.x, p.y, p.z}}});
        if (withFields) objs.back()["behaviours"] = describeBehaviours(*o);
    }
    r["objects"] = std::move(objs);
    if (std::string n = notice(); !n.empty()) r["notice"] = n;
    nlohmann::json sections = reportSections();
    // Sections go in beside the fixed entries, so one whose key is "objects" or "scene" would
    // replace that entry.
    for (auto& [key, section] : sections.items()) r[key] = std::move(section);
    return r;
}

nlohmann::json Engine::reportSections() const {
    nlohmann::json r = nlohmann::json::object();
    for (auto& [key, fn] : reportSections_) {
        try {
            nlohmann::json section = fn();
            // A section that returns null is left out, which lets it appear only when it has
            // something to say.
            if (!section.is_null()) r[key] = std::move(section);
        } catch (const std::exception& e) {
            // A section that throws is replaced by its error text, so the rest of the report still
            // comes out.
            r[key] = {{"error", e.what()}};
        }
    }
    return r;
}

nlohmann::json Engine::describeBehaviours(const SceneObject& o) const {
    nlohmann::json out = nlohmann::json::array();
    for (auto& b : o.behaviours()) {
        nlohmann::json d;
        // An unregistered type has no name or field list, so it shows as "?" with just its enabled
        // state.
        d["type"] = b->typeInfo() ? b->typeInfo()->name : std::string("?");
        d["enabled"] = b->enabled();
        if (b->typeInfo())
            for (auto& f : b->typeInfo()->fields) {
                try {
                    nlohmann::json value;
                    f.write(*b, value);
                    d[f.name] = std::move(value);
                } catch (const std::exception& e) {
                    // A field that can't be written shows its error in angle brackets, and the
                    // remaining fields still follow.
                    d[f.name] = std::string("<") + e.what() + ">";
                }
            }
        out.push_back(std::move(d));
    }
    return out;
}

void Engine::addReportSection(std::string key, std::function<nlohmann::json()> section) {
    // Removing first keeps each key unique; a section added again replaces the old one and moves
    // to the end.
    removeReportSection(key);
    reportSections_.emplace_back(std::move(key), std::move(section));
}

void Engine::removeReportSection(const std::string& key) {
    std::erase_if(reportSections_, [&](auto& p) { return p.first == key; });
}

} // namespace engine

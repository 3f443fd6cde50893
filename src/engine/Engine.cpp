/*
 * Drives the scene: each Step runs starts, posted work, frame handlers, routines, layouts,
 * deletions and scene changes in a fixed order. Deletion and scene changes are only requested by
 * the code that runs in a step and carried out at its end, so the passes before them work on
 * objects that still exist. Scenes live under one layer and objects that outlast them under
 * another. StartLife and ActivationChanged bring an object tree to life; RunDestruction takes it
 * down again.
 */
#include "engine/Engine.h"

#include "base/Log.h"

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickItem>

#include <algorithm>
#include <exception>

namespace {

Engine* current = nullptr;

// A plain layer that always covers the stage.
QQuickItem* MakeLayer(QQuickItem& stage, const char* name) {
    auto* layer = new QQuickItem(&stage);
    layer->setObjectName(QString::fromLatin1(name));
    layer->setSize(stage.size());
    QObject::connect(&stage, &QQuickItem::widthChanged, layer, [layer, &stage] { layer->setWidth(stage.width()); });
    QObject::connect(&stage, &QQuickItem::heightChanged, layer, [layer, &stage] { layer->setHeight(stage.height()); });
    return layer;
}

// Counts the object itself, so a parentless one has depth 1 and null has 0.
int Depth(const QObject* object) {
    int depth = 0;
    for (const QObject* parent = object; parent; parent = parent->parent())
        ++depth;
    return depth;
}

}  // namespace

Engine::Engine(QQmlEngine& qml, QQuickItem& stage) : qml(qml), stage(stage) {
    current = this;
    sceneLayer = MakeLayer(stage, "Scenes");
    keptLayer = MakeLayer(stage, "KeptAcrossScenes");
}

Engine::~Engine() {
    // Scenes are torn down while Current still returns this engine, as their handlers may ask for
    // it.
    UnloadScenes();
    for (SceneObject* kept : Roots())
        delete kept;
    routines.clear();
    if (current == this)
        current = nullptr;
}

Engine* Engine::Current() { return current; }

// A handler's exception ends here in the log, so the other components still get their calls in the
// same step.
void Engine::Guard(const char* what, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        Log::Error(QStringLiteral("%1 failed: %2").arg(QString::fromLatin1(what), QString::fromUtf8(failure.what())));
    } catch (...) {
        Log::Error(QStringLiteral("%1 failed").arg(QString::fromLatin1(what)));
    }
}

void Engine::SetTimeScale(float scale) { timeScale = std::max(0.0f, scale); }

qint64 Engine::UtcMilliseconds() const { return utcClock ? utcClock() : QDateTime::currentMSecsSinceEpoch(); }

void Engine::Step(double seconds) {
    // A handler that runs a nested event loop could bring a second step in here; it is ignored so
    // that the phases do not interleave.
    if (stepping)
        return;
    stepping = true;
    ++frame;
    unscaledDeltaTime = float(std::max(0.0, seconds));
    // At a time scale of 0.5 a step of 0.02 s advances time by 0.01 s but realtime by the full
    // 0.02 s.
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
    realtime += unscaledDeltaTime;
    // Input reported since the last step is visible for exactly one step; whatever arrives during
    // this one waits for the next.
    input = nextInput;
    nextInput = {};

    // Starts come first so that OnStart precedes the first OnFrame. A component created later in
    // this step gets both in the next one.
    RunStarts();
    RunDeliveries();
    for (Component* component : LiveComponents()) {
        if (component->IsActiveAndEnabled() && component->started)
            Guard(component->metaObject()->className(), [component] { component->OnFrame(); });
    }
    RunRoutines(false);
    for (Component* component : LiveComponents()) {
        if (component->IsActiveAndEnabled() && component->started)
            Guard(component->metaObject()->className(), [component] { component->AfterFrame(); });
    }
    // Layouts run after the frame handlers and routines, so that end-of-frame routines see this
    // frame's final sizes.
    UpdateLayouts();
    inEndOfFramePhase = true;
    RunRoutines(true);
    inEndOfFramePhase = false;
    RunDestruction();
    RunSceneChange();
    stepping = false;
    emit FrameDone();
}

// A copy for the passes to walk, because handlers may add components and so reallocate the list.
// Its plain pointers last through a pass because Destroy only queues.
std::vector<Component*> Engine::LiveComponents() const {
    std::vector<Component*> live;
    live.reserve(components.size());
    for (const auto& component : components) {
        if (component && !component->destroyed)
            live.push_back(component);
    }
    return live;
}

void Engine::RunStarts() {
    std::erase_if(components, [](const QPointer<Component>& component) { return component.isNull(); });
    for (Component* component : LiveComponents()) {
        if (!component->started && component->created && component->IsActiveAndEnabled()) {
            component->started = true;
            Guard(component->metaObject()->className(), [component] { component->OnStart(); });
        }
    }
}

// Takes the lock so that other threads can hand work over; it runs later, inside Step.
void Engine::Post(std::function<void()> work) {
    const QMutexLocker lock(&postMutex);
    posted.push_back(std::move(work));
}

void Engine::RunDeliveries() {
    std::deque<std::function<void()>> batch;
    {
        // The lock covers only the swap. Work that posts again would otherwise deadlock; its new
        // work waits for the next step.
        const QMutexLocker lock(&postMutex);
        batch.swap(posted);
    }
    for (const auto& work : batch)
        Guard("A delivery", work);
}

void Engine::AddRoutine(std::shared_ptr<RoutineState> state) { routines.push_back(std::move(state)); }

void Engine::RunRoutines(bool endOfFrame) {
    // Polling may start routines and grow the list. The copy keeps the loop valid and the states
    // alive, and new routines wait for the next pass.
    const auto snapshot = routines;
    for (const auto& state : snapshot)
        state->Poll(endOfFrame);
    std::erase_if(routines, [](const auto& state) { return !state->Live(); });
}

void Engine::ComponentAdded(Component* component) {
    SceneObject* object = component->Object();
    if (!object || !object->live)
        return;  // registered in tree order when its scene starts
    components.emplace_back(component);
    if (object->ActiveInHierarchy()) {
        component->Create();
        // Tested after Create, because OnCreate may have disabled the component or enabled it
        // already.
        if (component->enabled && !component->enabledCalled && !component->destroyed)
            component->Enable();
    }
}

void Engine::ActivationChanged(SceneObject* object, bool nowActive) {
    // The tree is collected before any handler runs, parents ahead of children. Branches switched
    // off by their own flag are left out, since a change above does not alter their state.
    std::vector<SceneObject*> affected{object};
    SceneTree::Walk(object, [&](SceneObject* child) {
        if (!child->activeSelf)
            return false;
        affected.push_back(child);
        return true;
    });
    for (SceneObject* each : affected) {
        for (Component* component : each->Components()) {
            if (!nowActive) {
                component->Disable(true);
                continue;
            }
            component->Create();
            // The hierarchy is asked again for each component, as an earlier handler may have
            // switched the object off.
            if (component->enabled && !component->enabledCalled && !component->destroyed && each->ActiveInHierarchy())
                component->Enable();
        }
    }
}

void Engine::StartLife(SceneObject* root) {
    auto begin = [this](SceneObject* object) {
        object->live = true;
        for (Component* component : object->Components())
            components.emplace_back(component);
    };
    // The whole tree is live and registered before the first OnCreate, so handlers can reach
    // objects further down. Under an inactive root, OnCreate waits until ActivationChanged is
    // called for it.
    begin(root);
    SceneTree::Walk(root, [&](SceneObject* child) {
        begin(child);
        return true;
    });
    if (root->ActiveInHierarchy())
        ActivationChanged(root, true);
}

void Engine::RegisterScene(const QString& name, const QUrl& source) { scenes.insert(name, source); }

void Engine::LoadScene(const QString& name) {
    if (!HasScene(name)) {
        Log::Error(QStringLiteral("Scene '%1' is not part of the build").arg(name));
        return;
    }
    // Only noted here; the change happens at the end of the step. Of several requests in one step
    // the last wins.
    pendingScene = name;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneInBackground(const QString& name) {
    if (!HasScene(name)) {
        Log::Error(QStringLiteral("Scene '%1' is not part of the build").arg(name));
        return {};
    }
    // One background load at a time: a newer one cancels the older and marks it failed and done,
    // so that whoever waits on it can go on.
    if (incubator) {
        incubator->clear();
        incubator.reset();
        if (pendingLoad)
            pendingLoad->failed = pendingLoad->done = true;
    }
    pendingLoad = std::make_shared<SceneLoad>();
    pendingLoad->name = name;
    auto* component = new QQmlComponent(&qml, scenes.value(name), QQmlComponent::PreferSynchronous, this);
    if (component->isError()) {
        Log::Error(QStringLiteral("Scene '%1' could not be read: %2").arg(name, component->errorString()));
        delete component;
        // An unreadable scene still returns a load, already failed and done; only an unknown name
        // returns null.
        auto failed = std::exchange(pendingLoad, nullptr);
        failed->failed = failed->done = true;
        return failed;
    }
    incubatingComponent = component;
    incubator = std::make_unique<QQmlIncubator>(QQmlIncubator::Asynchronous);
    component->create(*incubator, qml.rootContext());
    return pendingLoad;
}

void Engine::KeepAcrossScenes(SceneObject* object) {
    if (!object)
        return;
    object->setParentItem(keptLayer);
    // The QObject parent has to move as well as the visual one, since deleting the old parent
    // would delete the object with it.
    object->setParent(keptLayer);
}

SceneObject* Engine::Instantiate(QQmlComponent* sceneTemplate, QQuickItem* parent) {
    if (!sceneTemplate || !parent)
        return nullptr;
    // The template's own context lets it see the ids and properties of the document that declares
    // it.
    QQmlContext* context = sceneTemplate->creationContext();
    QObject* created = sceneTemplate->beginCreate(context ? context : qml.rootContext());
    auto* object = qobject_cast<SceneObject*>(created);
    if (!object) {
        Log::Error(QStringLiteral("A template did not make a scene object: %1").arg(sceneTemplate->errorString()));
        if (created)
            sceneTemplate->completeCreate();
        delete created;
        return nullptr;
    }
    // The parent is set between beginCreate and completeCreate, so that the object already has it
    // when its creation completes.
    object->setParentItem(parent);
    object->setParent(parent);
    sceneTemplate->completeCreate();
    SceneObject* owner = object->Parent();
    // Under an owner that is not live yet, the owner's own StartLife will reach this object;
    // starting it here too would register its components twice.
    if (!owner || owner->live)
        StartLife(object);
    return object;
}

void Engine::Destroy(QObject* object) {
    if (object)
        doomed.emplace_back(object);
}

void Engine::RunDestruction() {
    // OnDestroy may queue further objects, so it repeats until the queue stays empty. An object
    // queued twice is deleted at its first entry and reads as null at the second.
    while (!doomed.empty()) {
        auto batch = std::move(doomed);
        doomed.clear();
        for (const auto& target : batch) {
            if (!target)
                continue;
            if (auto* component = qobject_cast<Component*>(target.data())) {
                component->Destroyed();
                delete component;
                continue;
            }
            auto* object = qobject_cast<SceneObject*>(target.data());
            if (!object) {
                delete target.data();
                continue;
            }
            // The whole tree hears OnDestroy before anything in it is deleted, so handlers can
            // still reach their parents and neighbours.
            std::vector<SceneObject*> tree{object};
            SceneTree::Walk(object, [&](SceneObject* child) {
                tree.push_back(child);
                return true;
            });
            for (SceneObject* each : tree) {
                for (Component* component : each->Components())
                    component->Destroyed();
            }
            delete object;
        }
    }
}

std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> roots;
    for (QQuickItem* layer : {keptLayer, sceneLayer}) {
        if (!layer)
            continue;
        SceneTree::Walk(layer, [&](SceneObject* object) {
            roots.push_back(object);
            // Returning false keeps the walk from going below a scene object, so only the topmost
            // ones are collected.
            return false;
        });
    }
    return roots;
}

void Engine::UnloadScenes() {
    if (!sceneLayer)
        return;
    std::vector<SceneObject*> sceneRoots;
    SceneTree::Walk(sceneLayer, [&](SceneObject* object) {
        sceneRoots.push_back(object);
        return false;
    });
    for (SceneObject* root : sceneRoots)
        Destroy(root);
    // Run at once instead of at the end of the step, so the old scene is gone before its successor
    // starts. Anything else already queued goes with it.
    RunDestruction();
}

// The component is handed back even on failure, and the caller deletes it.
SceneObject* Engine::CreateScene(const QString& name, QQmlComponent*& component) {
    component = new QQmlComponent(&qml, scenes.value(name), QQmlComponent::PreferSynchronous, this);
    QObject* created = component->isError() ? nullptr : component->create(qml.rootContext());
    auto* root = qobject_cast<SceneObject*>(created);
    if (!root) {
        Log::Error(QStringLiteral("Scene '%1' could not be made: %2").arg(name, component->errorString()));
        delete created;
    }
    return root;
}

void Engine::ActivateScene(SceneObject* root, const QString& name) {
    root->setParentItem(sceneLayer);
    root->setParent(sceneLayer);
    // Set before StartLife, so OnCreate already sees the new name; SceneChanged follows once those
    // handlers have run.
    activeSceneName = name;
    StartLife(root);
    emit SceneChanged(name);
}

void Engine::RunSceneChange() {
    // A direct request takes precedence and cancels a background load. It unloads the old scene
    // before making the new one, whereas a background load leaves the old scene up until its
    // successor is ready.
    if (!pendingScene.isEmpty()) {
        const QString name = std::exchange(pendingScene, QString());
        if (incubator) {
            incubator->clear();
            incubator.reset();
            if (pendingLoad)
                pendingLoad->failed = pendingLoad->done = true;
            pendingLoad.reset();
        }
        UnloadScenes();
        QQmlComponent* component = nullptr;
        if (SceneObject* root = CreateScene(name, component))
            ActivateScene(root, name);
        delete component;
        return;
    }
    if (!incubator)
        return;
    // Without an incubation controller nothing advances an asynchronous load, so it is finished
    // here in one go.
    if (incubator->isLoading() && !qml.incubationController())
        incubator->forceCompletion();
    if (incubator->isLoading())
        return;
    auto load = std::exchange(pendingLoad, nullptr);
    auto* root = incubator->isReady() ? qobject_cast<SceneObject*>(incubator->object()) : nullptr;
    if (!root) {
        Log::Error(QStringLiteral("Scene '%1' could not be made").arg(load ? load->name : QString()));
        delete incubator->object();
        incubator.reset();
        delete std::exchange(incubatingComponent, nullptr);
        if (load)
            load->failed = load->done = true;
        return;
    }
    // Resetting a ready incubator does not delete the object it made, so the root survives this.
    incubator.reset();
    UnloadScenes();
    ActivateScene(root, load->name);
    delete std::exchange(incubatingComponent, nullptr);
    // Set last, so whoever waits for the load finds the new scene already active.
    load->done = true;
}

void Engine::MarkLayoutDirty(QObject* layout) {
    // A layout marked several times before a pass is laid out once in it.
    if (std::find(dirtyLayouts.begin(), dirtyLayouts.end(), layout) == dirtyLayouts.end())
        dirtyLayouts.emplace_back(layout);
}

void Engine::UpdateLayouts() {
    // Laying out may mark other layouts, hence the repeats. The limit of 8 stops layouts that keep
    // marking each other; what remains waits for the next call.
    for (int pass = 0; pass < 8 && !dirtyLayouts.empty(); ++pass) {
        auto batch = std::move(dirtyLayouts);
        dirtyLayouts.clear();
        std::erase_if(batch, [](const QPointer<QObject>& layout) { return layout.isNull(); });
        // Inner layouts first, so that an outer one sees its children's new sizes.
        std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) { return Depth(a) > Depth(b); });
        for (const auto& layout : batch) {
            if (auto* component = qobject_cast<Component*>(layout.data()))
                Guard(component->metaObject()->className(), [component] { component->OnLayout(); });
        }
    }
}

void Engine::ReportPointerPress(QPointF windowPosition) {
    // Of several presses between two steps only the last position is kept.
    nextInput.pointerPressed = true;
    nextInput.pointerPosition = windowPosition;
}

void Engine::ReportBackKey() { nextInput.backPressed = true; }

void Engine::ReportPause(bool paused) {
    // Delivered at once and not in the next step. It does not ask for started, so OnPause may come
    // before OnStart.
    for (Component* component : LiveComponents()) {
        if (component->IsActiveAndEnabled())
            Guard(component->metaObject()->className(), [component, paused] { component->OnPause(paused); });
    }
}

void Engine::ReportFocus(bool focused) {
    for (Component* component : LiveComponents()) {
        if (component->IsActiveAndEnabled())
            Guard(component->metaObject()->className(), [component, focused] { component->OnFocus(focused); });
    }
}

/*
 * Turns text commands into input events and queries on the running app, and each command's result
 * into one compact JSON line. Run lets one command through at a time and queues the lines that
 * come meanwhile; Execute picks the work by the first word and hands its result to a reply
 * callback, which frees Run for the next line. Most replies wait in AfterFrames for the engine's
 * FrameDone signal, so the app has stepped before the answer goes out. Targets are looked up
 * afresh for each command through Qt's property system, from a component's class name and the name
 * of one of its references.
 */
#include "Driver.h"

#include "app/AppShell.h"
#include "engine/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/WebView.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Label.h"

#include <QtGui/qtestsupport_gui.h>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Shown: active in the hierarchy and not faded out.
bool Shown(const QQuickItem* item) {
    if (!item->isVisible())
        return false;
    // isVisible() already takes the ancestors into account, but opacity() is the item's own value:
    // a label keeps 1 inside a panel faded to 0, so the chain has to be walked. Each item is
    // tested by itself; the opacities are not multiplied.
    for (const QQuickItem* each = item; each; each = each->parentItem()) {
        if (each->opacity() < 0.01)
            return false;
    }
    return true;
}

// The monotonic clock that Node's process.hrtime reads too, so that a server on this machine can tell how long
// a tapped request took to reach it.
double MonotonicMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

SceneObject* AsObject(QObject* value) { return qobject_cast<SceneObject*>(value); }

// A scene-set reference of the component or of any of its groups.
SceneObject* Reference(QObject* holder, const QByteArray& name, int depth = 0) {
    const QMetaObject* meta = holder->metaObject();
    const int index = meta->indexOfProperty(name.constData());
    if (index >= 0) {
        // A property that is null or holds something other than a SceneObject does not end the
        // search; the groups are still tried.
        if (SceneObject* object = AsObject(meta->property(index).read(holder).value<QObject*>()))
            return object;
    }
    // The component is depth 0, its groups 1, their groups 2. At depth 2 an object's own property
    // is still read, but the search goes no deeper, which also ends it when groups point back at
    // each other.
    if (depth > 1)
        return nullptr;
    // This starts at the properties that the object's own class declares, so groups declared by a
    // base class are not entered. The lookup by name above does cover inherited properties.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // A group is a sub-object behind a CONSTANT property. Other object properties are
        // references, and following them would lead into unrelated objects.
        if (!property.isConstant())
            continue;
        if (QObject* group = property.read(holder).value<QObject*>()) {
            if (SceneObject* found = Reference(group, name, depth + 1))
                return found;
        }
    }
    return nullptr;
}

}  // namespace

Driver::Driver(AppShell& shell) : shell(shell) {}

// Sets "ok" itself, which keeps Run from adding true to the answer.
QJsonObject Driver::Fail(const QString& error) { return {{"ok", false}, {"error", error}}; }

// The reply may run inside Execute or many frames later, so `busy` marks the whole span from the
// start of a command to its answer. Execute has to call the reply once on each path: without it
// `busy` stays set and later lines just pile up in the queue.
void Driver::Run(const QString& line) {
    if (busy) {
        queue << line;
        return;
    }
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return;
    busy = true;
    const QStringList words = trimmed.split(u' ', Qt::SkipEmptyParts);
    // `words` loses repeated spaces, `rest` keeps them: "type a  b" gives the words type, a, b but
    // the rest "a  b". Spaces at either end of the line are gone from both.
    const QString rest = trimmed.mid(words.first().size()).trimmed();
    Execute(words, rest, [this](QJsonObject answer) {
        if (!answer.contains("ok"))
            answer.insert("ok", true);
        emit Answered(QJsonDocument(answer).toJson(QJsonDocument::Compact));
        // This has to come before the next Run, which would otherwise see a busy driver and put
        // the line back in the queue.
        busy = false;
        if (!queue.isEmpty())
            Run(queue.takeFirst());
        else if (finishing)
            emit QuitRequested();
    });
}

void Driver::Finish() {
    finishing = true;
    // When nothing is running, no later reply will notice `finishing`, so the quit is requested
    // here. Otherwise the reply in Run does it once the queue is empty.
    if (!busy && queue.isEmpty())
        emit QuitRequested();
}

void Driver::AfterFrames(int frames, std::function<void()> then) {
    // The slot must disconnect itself, but its connection is known only after connect() returns,
    // so both share it through a pointer; the counter is shared likewise. A count of 0 acts like
    // 1, since the check comes after the decrement. A wait begun inside a FrameDone slot starts
    // with the next frame, because Qt does not call connections made during an emission in that
    // same emission.
    auto remaining = std::make_shared<int>(frames);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&shell.Scenes(), &Engine::FrameDone, this, [remaining, connection, then] {
        if (--*remaining > 0)
            return;
        disconnect(*connection);
        then();
    });
}

void Driver::Execute(const QStringList& words, const QString& rest, const Reply& reply) {
    const QString command = words.first();
    Engine& engine = shell.Scenes();
    // The answer is built now and sent after the next frame: "scene" names the scene at the time
    // of the command. Commands that must report the state after the frame, such as "texts", build
    // their answer inside AfterFrames instead.
    auto answerNextFrame = [this, reply](QJsonObject answer) { AfterFrames(1, [reply, answer] { reply(answer); }); };

    if (command == "scene")
        return answerNextFrame({{"scene", engine.ActiveSceneName()}});
    if (command == "texts")
        return AfterFrames(1, [this, reply] { reply({{"texts", QJsonArray::fromStringList(ShownTexts())}}); });
    if (command == "get" || command == "tap" || command == "drag") {
        if (words.size() < 2)
            return reply(Fail("usage: " + command + " TARGET"));
        QString error;
        SceneObject* object = Resolve(words[1], error);
        if (!object)
            return reply(Fail(error));
        // The frame may destroy the object between lookup and description, so a QPointer is kept,
        // which turns null in that case.
        if (command == "get")
            return AfterFrames(1, [this, reply, target = QPointer<SceneObject>(object)] {
                reply(target ? Describe(target) : Fail("target is gone"));
            });
        // The centre is read before any frame passes, and both the press and the finger's touch go
        // out within this call, so they land where the target is now.
        const QPointF centre = object->WindowRect().center();
        // "tap TARGET DX DY" taps that far from the centre, in window pixels: a row of a list that the
        // target lays out, for one.
        if (command == "tap")
            return Press(words.size() >= 4 ? centre + QPointF(words[2].toDouble(), words[3].toDouble()) : centre,
                         reply);
        if (words.size() < 4)
            return reply(Fail("usage: drag TARGET DX DY"));
        return Drag(centre, {words[2].toDouble(), words[3].toDouble()}, reply);
    }
    if (command == "keyboard")
        return AfterFrames(1, [this, reply] { reply({{"keys", QJsonArray::fromStringList(KeyboardKeys())}}); });
    if (command == "type") {
        // Each character is a key event with code 0 that carries just its text. With nothing to
        // type no event is sent, and the command still succeeds.
        for (const QChar character : rest)
            Key(0, QString(character));
        return answerNextFrame({});
    }
    if (command == "key") {
        const QString name = words.value(1);
        // 0 stands for an unknown name and is turned into an error below. Of the three keys, just
        // Return carries text.
        const int key = name == "back"        ? Qt::Key_Escape
                        : name == "enter"     ? Qt::Key_Return
                        : name == "backspace" ? Qt::Key_Backspace
                                              : 0;
        if (!key)
            return reply(Fail("unknown key: " + name));
        Key(key, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        return answerNextFrame({});
    }
    if (command == "pause" || command == "resume") {
        const bool paused = command == "pause";
        // Focus is reported before the pause state in both directions: "pause" gives focus false,
        // then pause true; "resume" gives focus true, then pause false.
        engine.ReportFocus(!paused);
        engine.ReportPause(paused);
        return answerNextFrame({});
    }
    if (command == "wait") {
        // The argument is in seconds and may have a fraction: "wait 0.5" waits 500 ms and then one
        // frame more. A missing or unreadable number counts as 0. Lines that arrive meanwhile are
        // queued.
        const int milliseconds = int(words.value(1).toDouble() * 1000);
        return QTimer::singleShot(milliseconds, this, [answerNextFrame] { answerNextFrame({}); });
    }
    if (command == "shot") {
        if (rest.isEmpty())
            return reply(Fail("usage: shot FILE"));
        // The file name is the whole rest of the line, so it may contain spaces. Qt picks the
        // image format from its suffix, and an unknown suffix ends in the error answer.
        return AfterFrames(2, [this, reply, rest] {
            const bool saved = shell.Window().grabWindow().save(rest);
            reply(saved ? QJsonObject{{"file", rest}} : Fail("could not write " + rest));
        });
    }
    if (command == "frames") {
        // frames: what the frames since the last "frames reset" cost, in milliseconds, and how many were drawn
        if (words.value(1) == "reset") {
            shell.ResetCosts();
            return answerNextFrame({});
        }
        const AppShell::FrameCosts costs = shell.Costs();
        // Takes the values by copy, so sorting leaves the recorded order alone. The index is the
        // share of the count, rounded down: with 150 values, 0.99 gives 148.5, so index 148, the
        // second largest. No values give 0.
        auto percentile = [](std::vector<double> values, double share) {
            if (values.empty())
                return 0.0;
            std::sort(values.begin(), values.end());
            return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
        };
        const AppShell::Milestones shown = shell.Shown();
        // Answers at once, so that no further frame runs between reading the costs and reporting
        // them. The nanosecond milestones are divided by 1e6 to give milliseconds.
        return reply({{"drawn", double(costs.framesDrawn)},
                      {"steps", double(costs.stepMs.size())},
                      {"stepP50", percentile(costs.stepMs, 0.5)},
                      {"stepP99", percentile(costs.stepMs, 0.99)},
                      {"updateP50", percentile(costs.updateMs, 0.5)},
                      {"updateP99", percentile(costs.updateMs, 0.99)},
                      {"workP50", percentile(costs.workMs, 0.5)},
                      {"workP99", percentile(costs.workMs, 0.99)},
                      {"firstFrameAt", double(shown.firstFrameNs) / 1e6},
                      {"scene", shown.scene},
                      {"sceneShownAt", double(shown.sceneShownNs) / 1e6}});
    }
    if (command == "store") {
        // A stored entry as a finished sign-in leaves it, for journeys that begin past the sign-in.
        const QString kind = words.value(1);
        if (words.size() < 4 || (kind != "int" && kind != "text"))
            return reply(Fail("usage: store int|text KEY VALUE"));
        const QString value = rest.mid(rest.indexOf(words[2]) + words[2].size()).trimmed();
        // The conversion runs for both kinds but matters just for "int": "store text k 12" stores
        // the string "12", while "store int k 1.5" is refused.
        bool whole = false;
        const int number = value.toInt(&whole);
        if (kind == "int" && !whole)
            return reply(Fail("not a whole number: " + value));
        if (kind == "int")
            PreferenceStore::SetInt(words[2], number);
        else
            PreferenceStore::SetString(words[2], value);
        return reply(PreferenceStore::Save() ? QJsonObject{} : Fail("the store could not be saved"));
    }
    if (command == "page") {
        // A script in the page of the open web view: the journeys' hand on a page that the app does not draw.
        const auto views = shell.Stage().findChildren<WebView*>();
        if (views.isEmpty())
            return reply(Fail("no web page is open"));
        if (rest.isEmpty())
            return reply(Fail("usage: page SCRIPT"));
        // The script goes to the first view found. The answer confirms the hand-over and carries
        // no result of the script.
        views.first()->EvaluateJavaScript(rest);
        return answerNextFrame({});
    }
    if (command == "quit") {
        // The reply comes first, so that this command's answer is sent before the quit is
        // requested.
        reply({});
        emit QuitRequested();
        return;
    }
    reply(Fail("unknown command: " + command));
}

// A target is Class.reference, followed by steps down the tree. "Menu.list/2/Title" finds a
// component of class Menu, reads its `list`, takes the third active child and looks up Title under
// that. On failure it returns null and fills `error`, which is left alone on success.
SceneObject* Driver::Resolve(const QString& target, QString& error) const {
    const QStringList steps = target.split(u'/');
    const QString head = steps.first();
    const qsizetype dot = head.indexOf(u'.');
    // Rejects a missing dot (-1) and an empty class name (0) alike.
    if (dot <= 0) {
        error = "target must be Class.reference: " + target;
        return nullptr;
    }
    const QByteArray className = head.left(dot).toLatin1();
    const QByteArray reference = head.mid(dot + 1).toLatin1();
    SceneObject* object = nullptr;
    bool classFound = false;
    for (SceneObject* root : shell.Scenes().Roots()) {
        for (Component* component : root->FindAllInChildren<Component>(true)) {
            // The name must match the object's own class exactly; a subclass does not count. If
            // several components match, the first whose reference is set wins, and `classFound`
            // just decides which error is reported.
            if (className != component->metaObject()->className())
                continue;
            classFound = true;
            if ((object = Reference(component, reference)))
                break;
        }
        if (object)
            break;
    }
    if (!object) {
        error = classFound ? "no reference " + QString::fromLatin1(reference) + " on " + QString::fromLatin1(className)
                           : "no component " + QString::fromLatin1(className);
        return nullptr;
    }
    for (qsizetype i = 1; i < steps.size(); ++i) {
        // A step that reads as a number is always an index, so a child whose name is a number
        // cannot be reached by that name.
        bool isIndex = false;
        const int index = steps[i].toInt(&isIndex);
        SceneObject* next = nullptr;
        if (isIndex) {
            int seen = 0;
            for (SceneObject* child : object->Children()) {
                // `seen` grows for active children alone, since && skips the increment for the
                // others. With the children off, A, B, index 1 passes over the inactive one,
                // counts A as 0 and picks B. A negative or too large index matches none.
                if (child->ActiveSelf() && seen++ == index) {
                    next = child;
                    break;
                }
            }
        } else {
            next = object->Find(steps[i]);
        }
        if (!next) {
            error = "no child " + steps[i] + " under " + object->Name();
            return nullptr;
        }
        object = next;
    }
    return object;
}

QJsonObject Driver::Describe(SceneObject* object) const {
    QJsonObject answer;
    answer.insert("visible", object->ActiveInHierarchy() && Shown(object));
    bool interactable = object->ActiveInHierarchy() && object->isEnabled();
    if (auto* button = qobject_cast<Button*>(object))
        interactable = interactable && button->IsInteractable();
    answer.insert("interactable", interactable);
    // The object's own text goes first, then that of a label inside it, which is how a button
    // reports its caption. With neither, the answer has no "text" at all.
    if (auto* label = qobject_cast<Label*>(object))
        answer.insert("text", label->Text());
    else if (auto* input = qobject_cast<InputField*>(object))
        answer.insert("text", input->Text());
    else if (Label* inner = object->FindInChildren<Label>(false))
        answer.insert("text", inner->Text());
    answer.insert("scale", QJsonArray{object->Scale().x(), object->Scale().y()});
    const QRectF rect = object->WindowRect();
    answer.insert("rect", QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()});
    // Counts the same children as a numeric step in Resolve, so the valid indices run from 0 to
    // this number less one.
    int active = 0;
    for (SceneObject* child : object->Children())
        active += child->ActiveSelf() ? 1 : 0;
    answer.insert("children", active);
    return answer;
}

QStringList Driver::ShownTexts() const {
    QStringList texts;
    for (SceneObject* root : shell.Scenes().Roots()) {
        for (Label* label : root->FindAllInChildren<Label>(false)) {
            // Faded labels and empty ones are left out; equal texts are kept as often as they
            // occur.
            if (Shown(label) && !label->Text().isEmpty())
                texts << label->Text();
        }
    }
    return texts;
}

// The keys that the on-screen keyboard shows now, row by row: a key's text, or the name of its kind for a key
// without one (such as "BackspaceKey" or "ChangeLanguageKey"). Empty while no keyboard is shown.
QStringList Driver::KeyboardKeys() const {
    QStringList keys;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible())
            return;
        // A key is recognised by its `keyType` property, so the keyboard's own types are not
        // needed here. The walk does not go inside a key that it has recognised.
        if (item->property("keyType").isValid() && item->width() > 0) {
            const QString text = item->property("displayText").toString();
            // Class names of QML types end in a generated part, as in "BackspaceKey_QMLTYPE_12";
            // what stands before the first underscore is the kind.
            const QString kind = QString::fromLatin1(item->metaObject()->className()).section(u'_', 0, 0);
            if (kind != QLatin1String("FillerKey"))
                keys << (text.isEmpty() ? kind : text);
            return;
        }
        QList<QQuickItem*> children = item->childItems();
        // Child order need not match the layout, so siblings are sorted by their place in the
        // scene, top to bottom and then left to right.
        std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) {
            const QPointF pa = a->mapToScene({}), pb = b->mapToScene({});
            return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
        });
        for (QQuickItem* child : children)
            walk(child);
    };
    for (QQuickItem* item : shell.Window().contentItem()->childItems()) {
        if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("InputPanel")) &&
            QGuiApplication::inputMethod()->isVisible())
            walk(item);
    }
    return keys;
}

// A press and, a frame later, a release at the same point: a tap.
void Driver::Press(QPointF at, const Reply& reply) {
    QQuickWindow& window = shell.Window();
    // `buttons` is what is held after the event: the left button on the press, none on the
    // release.
    auto send = [&window, at](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, at, window.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QGuiApplication::sendEvent(&window, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    AfterFrames(1, [this, send, reply] {
        // Read before the release is sent, because sendEvent runs the handlers before it returns;
        // a request they make then falls after this time.
        const double releasedAt = MonotonicMilliseconds();
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        AfterFrames(1, [reply, releasedAt] { reply({{"releasedAt", releasedAt}}); });
    });
}

// A finger on the glass: it goes down at `from`, moves `by` at a finger's pace over the frames that follow, rests
// a moment and lifts. A list follows it as far as it moved, without flinging on, so that a journey knows where
// it stops. It is a touch, delivered as the platform delivers one, so that a flickable takes it over from the
// button it began on once it has moved far enough.
void Driver::Drag(QPointF from, QPointF by, const Reply& reply) {
    // Created on the first drag and used again for later ones, so that a single touch device is
    // registered.
    static QPointingDevice* const finger = QTest::createTouchDevice();
    QQuickWindow* window = &shell.Window();
    auto touch = [window](QEventPoint::State state, QPointF at) {
        qt_handleTouchEventv2(window, finger, {QEventPoint(1, state, at, window->mapToGlobal(at))});
    };
    constexpr double pixelsPerFrame = 18;  // some 1,100 pixels a second at 60 frames a second
    // At least 8 frames, however short the way: a drag by (0, -360) takes 360 / 18 = 20 frames,
    // while one by (30, 40) is 50 pixels long, would need 3 and gets 8.
    const int frames = std::max(8, int(std::ceil(std::hypot(by.x(), by.y()) / pixelsPerFrame)));
    touch(QEventPoint::Pressed, from);
    auto step = std::make_shared<int>(0);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&shell.Scenes(), &Engine::FrameDone, this, [=, this] {
        ++*step;
        // Computed from the start rather than added up, so the last step, where the fraction is 1,
        // lands on `from + by` without accumulated rounding.
        const QPointF at = from + by * (double(*step) / frames);
        touch(QEventPoint::Updated, at);
        if (*step < frames)
            return;
        disconnect(*connection);
        // A list flings on when the finger lifts within a tenth of a second of its last move.
        QTimer::singleShot(150, this, [=, this] {
            const double releasedAt = MonotonicMilliseconds();
            touch(QEventPoint::Released, at);
            AfterFrames(1, [reply, releasedAt] { reply({{"releasedAt", releasedAt}}); });
        });
    });
}

// Press and release go out back to back, with no frame between them, unlike a tap. The window
// passes them to the item that has the focus.
void Driver::Key(int key, const QString& text) {
    QQuickWindow& window = shell.Window();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QGuiApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QGuiApplication::sendEvent(&window, &release);
}

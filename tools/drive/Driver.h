#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointF>
#include <QStringList>

#include <functional>

class AppShell;
class SceneObject;

// Reads one command a line from standard input and answers one JSON line on standard output, once the
// frame after the command has run. It drives the real window with real input events.
class Driver : public QObject {
    Q_OBJECT

public:
    explicit Driver(AppShell& shell);

    void Run(const QString& line);
    void Finish();  // quits once every command so far has answered

signals:
    void Answered(const QByteArray& line);
    void QuitRequested();

private:
    using Reply = std::function<void(QJsonObject)>;

    void Execute(const QStringList& words, const QString& rest, const Reply& reply);
    SceneObject* Resolve(const QString& target, QString& error) const;
    QJsonObject Describe(SceneObject* object) const;
    QStringList ShownTexts() const;
    QStringList KeyboardKeys() const;
    void Press(QPointF at, const Reply& reply);
    void Drag(QPointF from, QPointF by, const Reply& reply);
    void AfterFrames(int frames, std::function<void()> then);
    void Key(int key, const QString& text);
    static QJsonObject Fail(const QString& error);

    AppShell& shell;
    bool busy = false;
    bool finishing = false;
    QStringList queue;
};

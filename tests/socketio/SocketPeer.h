#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <csignal>

// The real Socket.IO server of server/, run with Node.js: one process, on a port of its own.
class SocketPeer {
public:
    ~SocketPeer() {
        process.kill();  // a paused process dies too
        process.waitForFinished(3000);
    }

    // Starts the server with `options` of server.js; gives the reason when it cannot run here, else an empty text.
    QString Start(const QStringList& options = {}) {
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        if (node.isEmpty())
            return QStringLiteral("Node.js is not installed, so there is no Socket.IO server to test against");
        const QDir directory(QStringLiteral(ZORVIK_SOCKET_PEER));
        if (!QFileInfo::exists(directory.filePath(QStringLiteral("node_modules/socket.io/package.json"))))
            return QStringLiteral("The test server's packages are missing: run `npm ci` in ") + directory.path();
        process.setWorkingDirectory(directory.path());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(
            node, QStringList{QStringLiteral("server.js"), QStringLiteral("--port"), QStringLiteral("0")} + options);
        QElapsedTimer clock;
        clock.start();
        while (!process.canReadLine() && process.state() != QProcess::NotRunning && clock.elapsed() < 60000)
            process.waitForReadyRead(100);
        port = process.readLine().trimmed().toInt();
        return port > 0 ? QString() : QStringLiteral("The test server did not start");
    }

    QString Origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
    int Port() const { return port; }

    void Pause() { ::kill(pid_t(process.processId()), SIGSTOP); }  // stops answering; its connections stay open
    void Kill() {
        process.kill();
        process.waitForFinished(3000);
    }

    // What the server has written since it listened, a line each.
    const QStringList& Lines() {
        process.waitForReadyRead(0);
        while (process.canReadLine())
            lines << QString::fromUtf8(process.readLine().trimmed());
        return lines;
    }

private:
    QProcess process;
    int port = 0;
    QStringList lines;
};

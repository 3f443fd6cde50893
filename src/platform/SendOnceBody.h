#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QNetworkRequest>

// A request body that the network layer can read only once.
//
// QNetworkAccessManager sends a POST a second time when the server closes the connection without answering,
// which would place a bet or a withdrawal twice. Given a sequential device with buffering switched off it
// cannot rewind the body, so a dropped connection ends the request with an error instead. HTTP/2 is switched
// off for such requests, since the behaviour was verified over HTTP/1.1 only.
class SendOnceBody : public QIODevice {
    Q_OBJECT

public:
    explicit SendOnceBody(QByteArray data, QObject* parent = nullptr);

    // Prepares `request` for this body: its length, no upload buffering, HTTP/1.1.
    void Prepare(QNetworkRequest& request) const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* into, qint64 most) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data;
    qint64 offset = 0;
};

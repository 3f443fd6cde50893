/*
 * Serves the bytes front to back through `offset`, which only moves forward, so nothing can be
 * read again.
 */
#include "platform/SendOnceBody.h"

#include <algorithm>
#include <cstring>

SendOnceBody::SendOnceBody(QByteArray data, QObject* parent) : QIODevice(parent), data(std::move(data)) {
    open(QIODevice::ReadOnly);
}

void SendOnceBody::Prepare(QNetworkRequest& request) const {
    // Qt needs the length stated, as it can't measure a sequential device that it does not buffer.
    request.setHeader(QNetworkRequest::ContentLengthHeader, data.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
}

qint64 SendOnceBody::bytesAvailable() const { return (data.size() - offset) + QIODevice::bytesAvailable(); }

qint64 SendOnceBody::readData(char* into, qint64 most) {
    const qint64 count = std::min<qint64>(most, data.size() - offset);
    // At the end -1 tells the reader to stop; 0 only answers a request for no bytes.
    if (count <= 0)
        return offset >= data.size() ? -1 : 0;
    std::memcpy(into, data.constData() + offset, size_t(count));
    offset += count;
    return count;
}

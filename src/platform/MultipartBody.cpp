#include "platform/MultipartBody.h"

#include <QRandomGenerator>

namespace {

// Names and file names go inside a quoted header parameter; quotes and line breaks are escaped the way
// browsers do, so that no value can end the header or start another one.
QByteArray Quoted(const QString& value) {
    QByteArray escaped = value.toUtf8();
    escaped.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + escaped + '"';
}

QByteArray HeaderValue(const QString& value, const QByteArray& fallback) {
    QByteArray clean;
    for (const char c : value.toLatin1()) {
        if (c >= 0x20 && c < 0x7f)
            clean += c;
    }
    return clean.trimmed().isEmpty() ? fallback : clean.trimmed();
}

}  // namespace

MultipartBody::MultipartBody() {
    quint32 random[6];
    QRandomGenerator::system()->fillRange(random);
    boundary = "zorvik-" + QByteArray(reinterpret_cast<const char*>(random), sizeof(random)).toHex();
}

void MultipartBody::BeginPart(const QString& name) {
    parts += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + Quoted(name);
}

void MultipartBody::AddField(const QString& name, const QString& value) {
    BeginPart(name);
    parts += "\r\n\r\n" + value.toUtf8() + "\r\n";
}

void MultipartBody::AddFile(const QString& name, const QString& fileName, const QString& mimeType,
                            const QByteArray& bytes) {
    BeginPart(name);
    parts += "; filename=" + Quoted(fileName) +
             "\r\nContent-Type: " + HeaderValue(mimeType, "application/octet-stream") + "\r\n\r\n" + bytes + "\r\n";
}

QByteArray MultipartBody::ContentType() const { return "multipart/form-data; boundary=" + boundary; }

QByteArray MultipartBody::Bytes() const { return parts + "--" + boundary + "--\r\n"; }

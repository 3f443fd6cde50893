#pragma once

#include <QByteArray>
#include <QString>

// A multipart/form-data body, built in memory so that it can go out through a SendOnceBody.
//
//     MultipartBody form;
//     form.AddField("name", "Asha");
//     form.AddFile("avatar", "me.png", "image/png", bytes);
//     HttpRequest::Post(url, form.Bytes(), form.ContentType());
class MultipartBody {
public:
    MultipartBody();  // with a fresh random boundary

    void AddField(const QString& name, const QString& value);
    void AddFile(const QString& name, const QString& fileName, const QString& mimeType, const QByteArray& bytes);

    QByteArray ContentType() const;  // "multipart/form-data; boundary=…"
    QByteArray Bytes() const;        // the parts and the closing boundary
    const QByteArray& Boundary() const { return boundary; }

private:
    void BeginPart(const QString& name);

    QByteArray boundary;
    QByteArray parts;
};

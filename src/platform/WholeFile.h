#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Replaces the file at `path` with `bytes`, whole or not at all. The bytes go to a new file beside it, which
// takes the old one's place only once every write to it and its flush to the disk have succeeded; on any
// failure (a full disk, a folder that cannot be written) the old file stays as it was and the new one goes.
// Empty when the file was replaced, else what failed.
QString ReplaceFileWhole(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions);

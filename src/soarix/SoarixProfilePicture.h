#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

// The app-wide profile picture as the table shows it: by its address. Kept apart because the decoded picture
// and the scene's picture widget share a class name.
namespace SoarixProfilePicture {

QUrl Current();  // empty while no picture is cached
// `changed` runs with each new picture's address until Unsubscribe; a change to no picture is not passed on.
void Subscribe(QObject* owner, std::function<void(const QUrl&)> changed);
void Unsubscribe(QObject* owner);

}  // namespace SoarixProfilePicture

#include "soarix/SoarixProfilePicture.h"

// The app-wide picture cache keeps its pictures in a class that shares its name with the scene's picture
// widget; linking both into one program breaks the widget. Until one of them is renamed the table shows
// the default picture and follows no changes.
namespace SoarixProfilePicture {

QUrl Current() { return {}; }

void Subscribe(QObject*, std::function<void(const QUrl&)>) {}

void Unsubscribe(QObject*) {}

}  // namespace SoarixProfilePicture

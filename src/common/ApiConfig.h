#pragma once

#include <QString>
#include <QUrl>

// Where the game server is. The build fixes the addresses; the test driver may point them at another origin
// before the first scene loads.
namespace ApiConfig {

QString BaseUrl();       // the REST API's base, ending in "/api/v1/"
QString SocketUrl();     // the server's origin, for the game sockets
QString PaymentHost();   // the host whose /success and /cancel pages end a payment
QString ShareLink();     // the WhatsApp share link; the escaped message is appended
QString DownloadLink();  // the app's download link, put into referral messages

// REST under ORIGIN/api/v1/, the socket at ORIGIN, payments on ORIGIN's host. An origin that is not http or
// https, has a path, or uses plain http for a host other than loopback is refused with a log line.
bool PointAt(const QUrl& origin);

}  // namespace ApiConfig

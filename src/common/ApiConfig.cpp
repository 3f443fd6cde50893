/*
 * Keeps the server addresses in one record, filled from the build settings at first use and read
 * through the getters. PointAt replaces the whole record or, on refusal, leaves it untouched.
 * ApiClient copies the base URL when it is created, so a later PointAt does not reach that client.
 */
#include "common/ApiConfig.h"

#include "base/Log.h"
#include "common/BuildSettings.h"

#include <QHostAddress>

namespace {

struct Addresses {
    QString baseUrl = QString::fromUtf8(BuildSettings::RestBaseUrl);
    QString socketUrl = QString::fromUtf8(BuildSettings::SocketUrl);
    QString paymentHost = QString::fromUtf8(BuildSettings::PaymentHost);
};

Addresses& Current() {
    static Addresses addresses;
    return addresses;
}

bool IsLoopback(const QString& host) {
    const QHostAddress address(host);
    return host == QLatin1String("localhost") || (!address.isNull() && address.isLoopback());
}

}  // namespace

namespace ApiConfig {

QString BaseUrl() { return Current().baseUrl; }
QString SocketUrl() { return Current().socketUrl; }
QString PaymentHost() { return Current().paymentHost; }
QString ShareLink() { return QString::fromUtf8(BuildSettings::ShareLink); }
QString DownloadLink() { return QString::fromUtf8(BuildSettings::DownloadLink); }

bool PointAt(const QUrl& origin) {
    const QString scheme = origin.scheme();
    const bool web = scheme == QLatin1String("https") || (scheme == QLatin1String("http") && IsLoopback(origin.host()));
    const bool bare = (origin.path().isEmpty() || origin.path() == QLatin1String("/")) && !origin.hasQuery() &&
                      origin.userInfo().isEmpty();
    if (!origin.isValid() || origin.host().isEmpty() || !web || !bare) {
        Log::Error(QStringLiteral("The server origin '%1' is refused: it must be https, or http on loopback, "
                                  "with no path")
                       .arg(origin.toString(QUrl::RemoveUserInfo)));
        return false;
    }
    // With port 8443 the REST and socket addresses keep the port, while the payment host is the
    // bare host name.
    const QString text = origin.toString(QUrl::RemovePath | QUrl::StripTrailingSlash);
    Current() = {text + QStringLiteral("/api/v1/"), text, origin.host()};
    return true;
}

}  // namespace ApiConfig

// Saves the preference store over and over, until it is killed: generation n writes BLOB, then AUTH_TOKEN,
// then GEN, each saved on its own. Prints "ready" once the first generation is on disk.
#include "platform/PreferenceStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    PreferenceStore::Open(QString::fromLocal8Bit(argv[1]), QByteArray::fromHex(argv[2]));
    for (int generation = 1;; ++generation) {
        PreferenceStore::SetString(QStringLiteral("BLOB"), QString::number(generation).repeated(20000));
        PreferenceStore::SetString(QStringLiteral("AUTH_TOKEN"), QStringLiteral("token-%1").arg(generation));
        PreferenceStore::SetInt(QStringLiteral("GEN"), generation);
        if (generation == 1) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}

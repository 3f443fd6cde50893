/*
 * Reads a picture from the registered asset file, gives its pages back, and checks that they left
 * memory and read the same afterwards.
 */
#include "base/AssetFile.h"

#include <QFile>
#include <QResource>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>

namespace {

constexpr auto Hall = ":/art/lobby/hall.png";

// How many pages of [data, data + size) this process holds resident, from the system's page map: a word a
// page, whose top bit says that the page is present.
int ResidentPages(const uchar* data, qint64 size) {
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(data) / page;
    // The last byte, not the end, decides the last page: with pages of 4096, 4 bytes at 8190 touch
    // pages 1 and 2.
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(size) - 1) / page;
    QFile map(QStringLiteral("/proc/self/pagemap"));
    // The map holds 8 bytes a page, so page 3 is at offset 24. The -1 keeps a failed read apart
    // from a count of no resident pages.
    if (!map.open(QIODevice::ReadOnly) || !map.seek(qint64(first * 8)))
        return -1;
    int resident = 0;
    for (std::uintptr_t i = first; i <= last; ++i) {
        quint64 word = 0;
        if (map.read(reinterpret_cast<char*>(&word), 8) != 8)
            return -1;
        resident += int(word >> 63);
    }
    return resident;
}

}  // namespace

TEST(AssetFile, GivesBackThePagesReadAndReadsThemAgainIntact) {
    ASSERT_TRUE(AssetFile::Register(QStringLiteral(ZORVIK_ASSETS_RCC)));
    const QResource hall(QString::fromLatin1(Hall));
    ASSERT_TRUE(hall.isValid());
    ASSERT_EQ(hall.compressionAlgorithm(), QResource::NoCompression) << "a picture is kept as it is in the file";
    // This copy touches every page, which brings them into memory, and keeps the bytes for the
    // last comparison.
    const QByteArray read(reinterpret_cast<const char*>(hall.data()), hall.size());
    ASSERT_GT(ResidentPages(hall.data(), hall.size()), 0);

    AssetFile::GiveBackReadPages();
    EXPECT_EQ(ResidentPages(hall.data(), hall.size()), 0);

    QFile again(QString::fromLatin1(Hall));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), read) << "read anew from the file, as it was";
}

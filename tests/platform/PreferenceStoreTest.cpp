/*
 * Exercises a process-wide preference store and the desktop device that supplies its key, against
 * real files in temporary folders. The tests save entries, close the store, disturb the file, key
 * or disk, then reopen and check what survived and what was logged. Because the store is reached
 * through static calls, one test's open store would carry into the next, so the fixture closes it
 * on the way out. Captured log lines gather in one list, which tests clear before a phase whose
 * messages must be told apart from earlier ones.
 */
#include "FullDisk.h"
#include "TestServer.h"

#include "base/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/desktop/DesktopDevice.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two different keys of 32 bytes, the size StoreKey is also expected to return. Opening with keyB
// what was written under keyA stands for a lost key.
const QByteArray keyA(32, 'a');
const QByteArray keyB(32, 'b');

class PreferenceStoreTest : public ::testing::Test {
protected:
    PreferenceStoreTest() {
        // The sink captures the fixture itself, so it has to be removed before the fixture is
        // destroyed.
        Log::SetSink([this](Log::Level, const QString& line) { log << line; });
    }
    ~PreferenceStoreTest() override {
        // Clearing the sink first means nothing logged afterwards can reach a list that is about
        // to go. Closing here, in the destructor body, also comes before the temporary folder is
        // removed, since members are destroyed after the body has run.
        Log::SetSink({});
        PreferenceStore::Close();
    }

    QString StorePath() const { return folder.filePath("preferences.json"); }
    // Reads the raw bytes, bypassing the store, so a test can see what was really written. A file
    // that can't be opened gives an empty array.
    QByteArray OnDisk() const {
        QFile file(StorePath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Writes a mix that the tests rely on: two tokens that are sealed, a signed-in flag that falls
    // with them, and two ordinary entries that outlive a lost key. Each value reaches the disk
    // without a Close, as tests read the file straight after this call.
    void SignIn() {
        PreferenceStore::SetString("AUTH_TOKEN", "tok-3f9a1c77e2");
        PreferenceStore::SetString("REFRESH_TOKEN", "ref-88d1e0b4aa");
        PreferenceStore::SetInt("IS_LOGGED_IN", 1);
        PreferenceStore::SetInt("MUSIC_ENABLED", 1);
        PreferenceStore::SetString("USER_NAME", "Asha");
    }
    // Matches part of a line, and searches everything gathered since the last clear.
    bool Logged(const QString& words) const {
        return std::any_of(log.begin(), log.end(), [&](const QString& line) { return line.contains(words); });
    }

    QTemporaryDir folder;
    QStringList log;
};

TEST_F(PreferenceStoreTest, KeepsEntriesAcrossRestartsWithTokensSealed) {
    PreferenceStore::Open(folder.path(), keyA);
    SignIn();
    PreferenceStore::DeleteKey("USER_NAME");
    EXPECT_EQ(QFile::permissions(StorePath()) & (QFile::ReadGroup | QFile::ReadOther), 0);

    PreferenceStore::Close();
    // A closed store answers with the default, although the entry was 1 a moment earlier. This
    // shows that the values read after the next Open come from the file and not from memory.
    EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), 0);
    PreferenceStore::Open(folder.path(), keyA);
    EXPECT_EQ(PreferenceStore::GetString("AUTH_TOKEN"), "tok-3f9a1c77e2");
    EXPECT_EQ(PreferenceStore::GetString("REFRESH_TOKEN"), "ref-88d1e0b4aa");
    EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), 1);
    EXPECT_FALSE(PreferenceStore::HasKey("USER_NAME"));
    EXPECT_EQ(PreferenceStore::GetInt("AUTH_TOKEN", 7), 7) << "a text entry read as a number gives the default";
    EXPECT_EQ(PreferenceStore::GetString("MISSING", "none"), "none");

    const QByteArray disk = OnDisk();
    // An ordinary entry's name is readable in the file, which shows that the search below looks at
    // real content and would find a token written in the clear.
    EXPECT_TRUE(disk.contains("MUSIC_ENABLED"));
    for (const QByteArray secret : {"tok-3f9a1c77e2", "ref-88d1e0b4aa"}) {
        EXPECT_FALSE(disk.contains(secret)) << "no token in the clear on disk";
        EXPECT_FALSE(disk.contains(secret.toBase64()));
        EXPECT_FALSE(Logged(QString::fromLatin1(secret))) << "no token in the log";
    }

    PreferenceStore::DeleteAll();
    PreferenceStore::Close();
    PreferenceStore::Open(folder.path(), keyA);
    EXPECT_FALSE(PreferenceStore::HasKey("MUSIC_ENABLED"));
}

TEST_F(PreferenceStoreTest, ADamagedStoreStartsSignedOutWithALogLine) {
    // The cases run from bytes that don't parse, through a wrong top-level type or format, to
    // entries of the wrong shape. 99999999999 is a valid JSON number but exceeds the 32-bit
    // maximum of 2147483647. The case with the bytes ff fe holds a well-formed IS_LOGGED_IN of 1
    // beside text that isn't valid UTF-8, and is still expected to read 0: one bad entry rejects
    // the whole file.
    const QByteArray damages[] = {
        "",
        "{\"format\":1,\"entries\":{\"IS_LOGGED_IN\":{\"int\":1},",  // cut short by a crash
        QByteArray(300, '\0'),
        "[1,2,3]",
        "{\"format\":2,\"entries\":{}}",
        "{\"format\":\"1\",\"entries\":{}}",  // a format of another kind
        "{\"format\":null,\"entries\":{}}",
        "{\"format\":[1],\"entries\":{}}",
        "{\"format\":{\"v\":1},\"entries\":{}}",
        "{\"format\":true,\"entries\":{}}",
        "{\"format\":1.5,\"entries\":{}}",
        "null",
        "{\"format\":1,\"entries\":[]}",
        "{\"format\":1,\"entries\":{\"IS_LOGGED_IN\":{\"int\":18446744073709551615}}}",
        "{\"format\":1,\"entries\":{\"IS_LOGGED_IN\":[1]}}",
        "{\"format\":1,\"entries\":{\"IS_LOGGED_IN\":{\"int\":\"1\"}}}",
        "{\"format\":1,\"entries\":{\"IS_LOGGED_IN\":{\"int\":99999999999}}}",
        "{\"format\":1,\"entries\":{\"USER_NAME\":{\"text\":\"\xff\xfe\"},\"IS_LOGGED_IN\":{\"int\":1}}}",
        QByteArray(100000, '[') + QByteArray(100000, ']'),
    };
    for (const QByteArray& damage : damages) {
        QFile file(StorePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damage);
        file.close();
        // Without this, the "damaged" line from an earlier case would satisfy the check for the
        // current one.
        log.clear();
        PreferenceStore::Open(folder.path(), keyA);
        EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), 0) << damage.left(60).toStdString();
        EXPECT_TRUE(Logged("damaged")) << damage.left(60).toStdString();
        PreferenceStore::SetInt("MUSIC_ENABLED", 1);
        PreferenceStore::Close();
        PreferenceStore::Open(folder.path(), keyA);
        EXPECT_EQ(PreferenceStore::GetInt("MUSIC_ENABLED"), 1) << "the next write replaces the damaged file";
        PreferenceStore::Close();
    }
}

// Answers under the body limit once made a file that the next start refused whole, the device id with it.
TEST_F(PreferenceStoreTest, AValueTooLargeToReadBackIsRefusedAndTheOtherEntriesSurvive) {
    PreferenceStore::Open(folder.path(), keyA);
    SignIn();
    PreferenceStore::SetString("GUEST_DEVICE_ID", "device-7f3e");
    // The largest value accepted, 262144, counted in encoded bytes and not in characters.
    const qsizetype entryBytes = 256 * 1024;
    // SignIn has already stored good values under this key and USER_NAME, so the refusals can be
    // checked for leaving the old value in place.
    PreferenceStore::SetString("REFRESH_TOKEN", QString(7 * 1024 * 1024, u'r'));
    PreferenceStore::SetString("USER_NAME", QString(7 * 1024 * 1024 + 512 * 1024, u'n'));
    // 131073 letters are well under the bound as a count, but at three bytes each they come to
    // 393219 bytes.
    PreferenceStore::SetString("MOBILE", QString(entryBytes / 2 + 1, QChar(0x0915)));  // three bytes a letter
    EXPECT_TRUE(Logged("REFRESH_TOKEN was not stored")) << log.join('\n').toStdString();
    EXPECT_TRUE(Logged("USER_NAME was not stored"));
    EXPECT_TRUE(Logged("MOBILE was not stored"));
    const QString rules(entryBytes, u'x');
    PreferenceStore::SetString("SOARIX_RULES_CONTENT", rules);

    // Entries that each fit, but together would not: a control character is written as six bytes.
    QStringList kept;
    // Each filler is 262144 bytes as a value but 1572864 once escaped. Ten take 15728640 bytes,
    // and an eleventh would bring the file past 16777216, so a limit on single values isn't
    // enough.
    for (int i = 0; i < 12; ++i) {
        const QString key = QStringLiteral("FILLER_%1").arg(i);
        PreferenceStore::SetString(key, QString(entryBytes, QChar(1)));
        if (PreferenceStore::HasKey(key))
            kept << key;
    }
    EXPECT_LT(kept.size(), 12);
    // Keys are numbered from 0 and the fillers are equally large, so the number kept is also the
    // index of the first one refused: with ten kept, that is FILLER_10.
    EXPECT_TRUE(Logged(QStringLiteral("FILLER_%1 keeps its stored value").arg(kept.size())));
    EXPECT_LE(QFile(StorePath()).size(), 16 * 1024 * 1024);

    PreferenceStore::Close();
    log.clear();
    PreferenceStore::Open(folder.path(), keyA);
    // An empty log means that the reopened file was accepted without complaint, large as it is.
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    EXPECT_EQ(PreferenceStore::GetString("GUEST_DEVICE_ID"), "device-7f3e");
    EXPECT_EQ(PreferenceStore::GetString("REFRESH_TOKEN"), "ref-88d1e0b4aa") << "a refused value keeps the old one";
    EXPECT_EQ(PreferenceStore::GetString("USER_NAME"), "Asha");
    EXPECT_EQ(PreferenceStore::GetString("AUTH_TOKEN"), "tok-3f9a1c77e2");
    EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), 1);
    EXPECT_EQ(PreferenceStore::GetString("SOARIX_RULES_CONTENT"), rules) << "a value of the bound itself is kept";
    for (const QString& key : kept)
        EXPECT_EQ(PreferenceStore::GetString(key).size(), entryBytes) << key.toStdString();
    for (const char* secret : {"tok-3f9a1c77e2", "ref-88d1e0b4aa"})
        EXPECT_FALSE(Logged(QString::fromLatin1(secret)));
}

TEST_F(PreferenceStoreTest, ALostKeyStartsSignedOutAndKeepsTheOtherEntries) {
    PreferenceStore::Open(folder.path(), keyA);
    SignIn();
    PreferenceStore::Close();

    PreferenceStore::Open(folder.path(), keyB);
    EXPECT_TRUE(Logged("starting signed out"));
    // The flag was stored as 1 and isn't a token, yet it must read 0 once the tokens can't be
    // unsealed. Otherwise the program would count as signed in with nothing to sign in with.
    EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), 0);
    EXPECT_FALSE(PreferenceStore::HasKey("AUTH_TOKEN"));
    EXPECT_FALSE(PreferenceStore::HasKey("REFRESH_TOKEN"));
    EXPECT_EQ(PreferenceStore::GetInt("MUSIC_ENABLED"), 1);
    EXPECT_EQ(PreferenceStore::GetString("USER_NAME"), "Asha");

    // A tampered sealed entry reads the same way.
    PreferenceStore::SetString("AUTH_TOKEN", "tok-new");
    PreferenceStore::SetInt("IS_LOGGED_IN", 1);
    PreferenceStore::Close();
    QByteArray disk = OnDisk();
    // The searched text is 10 characters long, so adding 10 lands on the first character of the
    // sealed value.
    const qsizetype sealed = disk.indexOf("\"sealed\":\"") + 10;
    // Swapping one letter for another keeps the length and the JSON intact, so only the unsealing
    // can notice the change. Testing for 'A' first ensures that the character really differs.
    disk[sealed + 20] = disk[sealed + 20] == 'A' ? 'B' : 'A';
    QFile file(StorePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(disk);
    file.close();
    PreferenceStore::Open(folder.path(), keyB);
    EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), 0);
    EXPECT_EQ(PreferenceStore::GetString("AUTH_TOKEN"), "");
}

TEST_F(PreferenceStoreTest, TheDesktopKeyIsPrivateAndItsLossSignsOut) {
    {
        DesktopDevice device(folder.path());
        const QByteArray key = device.StoreKey();
        EXPECT_EQ(key.size(), 32);
        const QString keyPath = folder.filePath("store.key");
        // Qt reports the current user's rights separately from the owner's, so both pairs are
        // masked out. Whatever bit remains would belong to the group or others, or be an execute
        // right.
        EXPECT_EQ(
            QFile::permissions(keyPath) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
            0)
            << "the key file is for its owner alone";
        // A second device object on the same folder has to get the key from the file, not from the
        // first object's memory.
        EXPECT_EQ(DesktopDevice(folder.path()).StoreKey(), key) << "the same key on the next start";
        PreferenceStore::Open(device);
        SignIn();
        PreferenceStore::Close();
        QFile::remove(keyPath);
    }
    DesktopDevice device(folder.path());
    PreferenceStore::Open(device);
    EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), 0);
    EXPECT_TRUE(Logged("starting signed out"));
}

// A full disk once left the file empty, and the next start signed out; the device id went the same way.
TEST_F(PreferenceStoreTest, AFullDiskKeepsTheLastSaveWhole) {
    FullDisk disk;
    PreferenceStore::Open(disk.Path(), keyA);
    SignIn();
    const QString file = QDir(disk.Path()).filePath("preferences.json");
    // Reads the file on the small disk, as OnDisk looks only in the fixture's own folder.
    const auto onDisk = [&file] {
        QFile stored(file);
        stored.open(QIODevice::ReadOnly);
        return stored.readAll();
    };
    const QByteArray saved = onDisk();
    ASSERT_FALSE(saved.isEmpty());

    disk.Fill();
    log.clear();
    PreferenceStore::SetInt("MUSIC_ENABLED", 0);  // the music switch
    PreferenceStore::SetString("AUTH_TOKEN", "tok-next");
    disk.MakeRoom();
    EXPECT_EQ(onDisk(), saved) << "on " << disk.How();
    EXPECT_TRUE(Logged("Preferences could not be saved")) << log.join('\n').toStdString();
    EXPECT_EQ(disk.Files(), QStringList{"preferences.json"}) << "no part-written file is left beside it";
    EXPECT_EQ(PreferenceStore::GetInt("MUSIC_ENABLED", 1), 0) << "the switch holds for this run";

    // There is room again at this point, yet the values refused earlier are expected to be gone
    // after reopening. Close therefore must not write them out late: MUSIC_ENABLED is 0 in memory,
    // 1 on disk, and 1 after the restart.
    PreferenceStore::Close();
    log.clear();
    PreferenceStore::Open(disk.Path(), keyA);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), 1);
    EXPECT_EQ(PreferenceStore::GetString("AUTH_TOKEN"), "tok-3f9a1c77e2");
    EXPECT_EQ(PreferenceStore::GetInt("MUSIC_ENABLED"), 1);
    PreferenceStore::SetInt("MUSIC_ENABLED", 0);
    PreferenceStore::Close();
    PreferenceStore::Open(disk.Path(), keyA);
    EXPECT_EQ(PreferenceStore::GetInt("MUSIC_ENABLED", 1), 0) << "with room again, the next save is kept";

    // A first start on a full disk stores no id and no key rather than empty ones.
    PreferenceStore::Close();
    QFile::remove(file);
    disk.Fill();
    log.clear();
    QString id;
    {
        DesktopDevice device(disk.Path());
        // An id that couldn't be stored comes back empty, since one handed out now would differ
        // from the one made on the next start.
        id = device.UniqueId();
        EXPECT_TRUE(device.StoreKey().isEmpty());
    }
    disk.MakeRoom();
    EXPECT_EQ(id, "");
    EXPECT_TRUE(Logged("The device id could not be stored")) << log.join('\n').toStdString();
    EXPECT_TRUE(Logged("The store key could not be written"));
    EXPECT_EQ(disk.Files(), QStringList()) << "on " << disk.How();
    id = DesktopDevice(disk.Path()).UniqueId();
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(DesktopDevice(disk.Path()).UniqueId(), id);
}

// A writer process saves over and over and is killed at a random moment; what it leaves is always one
// whole save: the old entries or the new ones.
TEST_F(PreferenceStoreTest, AKillDuringASaveLeavesTheOldOrTheNewEntries) {
    // The rounds share one folder, so each later writer starts on top of what the previous kill
    // left behind.
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(STORE_WRITER), {folder.path(), QString::fromLatin1(keyA.toHex())});
        // Waiting for output ensures that a first save exists before the kill, which is why GEN
        // must be at least 1 below.
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer made its first save";
        // The upper bound is excluded, giving 5 to 59, so the kill falls at varying points of the
        // writer's work.
        Pump(int(QRandomGenerator::global()->bounded(5, 60)));
        writer.kill();
        // The process must be gone before the store is opened, or it could still be writing to the
        // same file.
        writer.waitForFinished();

        log.clear();
        PreferenceStore::Open(folder.path(), keyA);
        EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
        const int generation = PreferenceStore::GetInt("GEN");
        ASSERT_GE(generation, 1);
        const QString blob = PreferenceStore::GetString("BLOB");
        const QString token = PreferenceStore::GetString("AUTH_TOKEN");
        // An entry may be one generation ahead of GEN, but must be whole. With GEN at 5, the blob
        // is 20000 fives or 20000 sixes; a shortened or mixed one fails. The token is judged
        // separately, so it may be at 5 while the blob is at 6.
        const bool blobWhole = blob == QString::number(generation).repeated(20000) ||
                               blob == QString::number(generation + 1).repeated(20000);
        EXPECT_TRUE(blobWhole) << "generation " << generation << ", blob of " << blob.size() << " characters";
        EXPECT_TRUE(token == QStringLiteral("token-%1").arg(generation) ||
                    token == QStringLiteral("token-%1").arg(generation + 1))
            << token.toStdString();
        PreferenceStore::Close();
    }
}

}  // namespace

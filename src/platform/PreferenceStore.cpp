/*
 * Keeps one process-wide map of integers and texts and mirrors it to a JSON file. A change goes
 * through Write, which locks the state, alters the map and has SaveLocked rebuild the whole text
 * and replace the file; reads touch the map alone. Open fills the map through Load, and protected
 * texts are encrypted only on their way out, in FileText. The mutex is taken in the public methods
 * and in Write, so the helpers that are handed a State rely on it being held already.
 */
#include "platform/PreferenceStore.h"

#include "base/Log.h"
#include "platform/Device.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QMutex>

#include <sodium.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <variant>

namespace {

using Value = std::variant<int, QString>;
using Json = nlohmann::json;

// Load accepts this number alone, so raising it makes files saved earlier count as damaged unless
// Load also learns the old layout.
constexpr int formatVersion = 1;
// Load and SaveLocked must share this bound, or a save could produce a file that the next Load
// refuses. A file of exactly 16777216 bytes still passes both.
constexpr qint64 largestFile = 16 * 1024 * 1024;
// Bytes of UTF-8 that one text entry may hold: far more than a token, a name or a page of rules, and small
// enough that every entry of the store fits in a file that the next start reads.
constexpr qsizetype largestEntry = 256 * 1024;

struct State {
    QMutex mutex;
    // Empty while no store is open, which is how SaveLocked knows that there is nowhere to write.
    QString path;
    QByteArray key;
    // Tokens are held here unencrypted, so a missing key does not stop them from working during
    // this run.
    QMap<QString, Value> entries;
    // Set by the first save without a path and reset by Open, so the warning does not come back at
    // every write.
    bool warnedInMemory = false;
};

State& Store() {
    static State state;
    return state;
}

// The size is tested first because libsodium reads a fixed number of bytes from the key whatever
// its length. Repeated calls are fine: sodium_init returns 1, not an error, once it has run.
bool KeyUsable(const QByteArray& key) { return key.size() == crypto_secretbox_KEYBYTES && sodium_init() >= 0; }

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Encrypts `text` into base64 of nonce, authentication tag and ciphertext, in that order, which
// Unseal relies on. The caller must have checked the key with KeyUsable. The 3 bytes of "abc"
// become 24 + 16 + 3 = 43 bytes, or 60 base64 characters.
std::string Seal(const QString& text, const QByteArray& key) {
    const QByteArray plain = text.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // The nonce must be new for each sealing, since a repeat under one key would expose how two
    // texts relate. So the stored text changes at every save, even when the token does not.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          quint64(plain.size()), nonce, reinterpret_cast<const unsigned char*>(key.data()));
    return sealed.toBase64().toStdString();
}

std::optional<QString> Unseal(const std::string& stored, const QByteArray& key) {
    const auto decoded =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(stored), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& sealed = decoded.decoded;
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Without the length check the sizes computed below would go negative. Exactly 40 bytes is
    // valid: it is a sealed empty text.
    if (!decoded || sealed.size() < overhead || !KeyUsable(key))
        return std::nullopt;
    QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    // The tag is verified before anything is decrypted, so a wrong key or an altered byte gives no
    // value rather than garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(sealed.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

// A JSON integer within 32 bits; none for a value of any other kind or size.
std::optional<int> SmallInteger(const Json& value) {
    constexpr int least = std::numeric_limits<int>::min(), most = std::numeric_limits<int>::max();
    if (!value.is_number_integer())
        return std::nullopt;
    // The parser stores non-negative numbers as unsigned, and those are compared as such:
    // 18446744073709551615 read as a signed number would turn into -1 and pass for a small
    // integer.
    const bool beyond = value.is_number_unsigned()
                            ? value.get<unsigned long long>() > static_cast<unsigned long long>(most)
                            : value.get<long long>() < least || value.get<long long>() > most;
    return beyond ? std::nullopt : std::optional<int>(int(value.get<long long>()));
}

// Reads one entry; none when it has the wrong shape.
std::optional<Value> ReadEntry(const Json& entry, const QByteArray& key, bool& unopened) {
    // Exactly one member is allowed, its name giving the kind, as in {"int": 5}. Load treats a
    // refused entry as damage to the whole file.
    if (!entry.is_object() || entry.size() != 1)
        return std::nullopt;
    const auto only = entry.begin();
    const std::string& kind = only.key();
    const Json& value = only.value();
    if (kind == "int") {
        const auto number = SmallInteger(value);
        return number ? std::optional<Value>(*number) : std::nullopt;
    }
    if (kind == "text" && value.is_string())
        return Value(FromUtf8(value.get<std::string>()));
    if (kind == "sealed" && value.is_string()) {
        if (auto opened = Unseal(value.get<std::string>(), key))
            return Value(*opened);
        // An empty placeholder is returned instead of none, because none would make Load discard
        // the ordinary entries too. Load removes the placeholder once `unopened` is set.
        unopened = true;
        return Value(QString());
    }
    return std::nullopt;
}

// Loads the file into `state`; a damaged file or unopened tokens leave the app signed out. True when the
// entries read differ from the file's, so that the file should be written again.
bool Load(State& state) {
    state.entries.clear();
    QFile file(state.path);
    // A first start has no file; that is neither damage nor a reason to write one.
    if (!file.exists())
        return false;
    QString damage;
    Json root;
    if (!file.open(QIODevice::ReadOnly))
        damage = file.errorString();
    else if (file.size() > largestFile)
        damage = QStringLiteral("larger than %1 bytes").arg(largestFile);
    else
        root = Json::parse(file.readAll().toStdString(), nullptr, false);
    // With exceptions switched off, a syntax error yields a discarded value, which is tested here.
    // The checks are skipped once `damage` is set, so the first cause is the one logged.
    if (damage.isEmpty() && (root.is_discarded() || !root.is_object()))
        damage = QStringLiteral("not a JSON object");
    else if (damage.isEmpty() && (!root.contains("format") || SmallInteger(root["format"]) != formatVersion ||
                                  !root.contains("entries") || !root["entries"].is_object()))
        damage = QStringLiteral("unknown layout");

    bool unopened = false;
    QStringList sealedKeys;
    if (damage.isEmpty()) {
        for (const auto& [name, entry] : root["entries"].items()) {
            const auto value = ReadEntry(entry, state.key, unopened);
            if (!value) {
                damage = QStringLiteral("entry %1 unreadable").arg(FromUtf8(name));
                break;
            }
            if (entry.contains("sealed"))
                sealedKeys << FromUtf8(name);
            state.entries.insert(FromUtf8(name), *value);
        }
    }
    // Entries read before the bad one are dropped as well. Returning false keeps Open from saving,
    // so the damaged file stays on disk until the next write replaces it.
    if (!damage.isEmpty()) {
        state.entries.clear();
        Log::Warning(QStringLiteral("The stored preferences are damaged (%1); starting signed out").arg(damage));
        return false;
    }
    // One sealed entry that fails takes all of them along, even those that opened, and the session
    // flag with them, so that no half session remains. Other settings stay.
    if (unopened) {
        for (const QString& name : sealedKeys)
            state.entries.remove(name);
        state.entries.remove(QLatin1String(PreferenceStore::SessionFlagKey));
        Log::Warning(QStringLiteral("The stored session cannot be opened with this device's key; starting signed out"));
    }
    return unopened;
}

// The file's text: the entries with the tokens sealed afresh.
std::string FileText(const State& state) {
    // Checked once for the whole file, as Seal does not check the key itself.
    const bool canSeal = KeyUsable(state.key);
    Json entries = Json::object();
    for (auto it = state.entries.cbegin(); it != state.entries.cend(); ++it) {
        // Integers are dealt with first, so std::get<QString> in the branches below cannot throw.
        if (const int* number = std::get_if<int>(&it.value())) {
            entries[Utf8(it.key())] = {{"int", *number}};
        } else if (!PreferenceStore::IsProtected(it.key())) {
            entries[Utf8(it.key())] = {{"text", Utf8(std::get<QString>(it.value()))}};
        } else if (canSeal) {
            entries[Utf8(it.key())] = {{"sealed", Seal(std::get<QString>(it.value()), state.key)}};
        } else {
            Log::Error(QStringLiteral("%1 is kept for this run only: there is no key to protect it").arg(it.key()));
        }
    }
    const Json root = {{"format", formatVersion}, {"entries", entries}};
    // By default dump throws on text that is not valid UTF-8; here such bytes are replaced and the
    // save goes on.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool WriteFile(const State& state, const std::string& text) {
    const QString failure =
        ReplaceFileWhole(state.path, QByteArray::fromStdString(text), QFile::ReadOwner | QFile::WriteOwner);
    if (!failure.isEmpty())
        Log::Error(
            QStringLiteral("Preferences could not be saved (%1); the stored file keeps its last save").arg(failure));
    return failure.isEmpty();
}

// TooLarge is kept apart from Failed because Write undoes the change for the first and keeps it
// for the second.
enum class Saved { Yes, Failed, TooLarge };

// The caller must hold the mutex. Locking it again here would deadlock, as QMutex is not
// recursive.
Saved SaveLocked(State& state) {
    if (state.path.isEmpty()) {
        if (!std::exchange(state.warnedInMemory, true))
            Log::Warning(QStringLiteral("No preference store is open; entries are kept in memory only"));
        return Saved::Failed;
    }
    const std::string text = FileText(state);
    if (qint64(text.size()) > largestFile) {
        Log::Error(QStringLiteral("Preferences not saved: the file would be %1 bytes, more than the %2 that a start "
                                  "reads")
                       .arg(text.size())
                       .arg(largestFile));
        return Saved::TooLarge;
    }
    return WriteFile(state, text) ? Saved::Yes : Saved::Failed;
}

// Changes the entries and saves them. A change that would make a file that the next start refuses is undone,
// so that the entries already stored survive it; false then. A save that fails keeps the change for this run.
template <class Change>
bool Write(const QString& key, Change&& change) {
    State& state = Store();
    const QMutexLocker lock(&state.mutex);
    // Cheap, since QMap shares its data until `change` modifies the entries. `change` runs under
    // the lock and must not call the store's public methods.
    const QMap<QString, Value> before = state.entries;
    change(state.entries);
    // A failed save also counts as success here: the change holds in memory, and the next save
    // that works writes it out.
    if (SaveLocked(state) != Saved::TooLarge)
        return true;
    state.entries = before;
    Log::Error(QStringLiteral("%1 keeps its stored value").arg(key));
    return false;
}

}  // namespace

void PreferenceStore::Open(const QString& folder, const QByteArray& key) {
    State& state = Store();
    const QMutexLocker lock(&state.mutex);
    if (!QDir().mkpath(folder))
        Log::Error(QStringLiteral("The preference folder %1 could not be made").arg(folder));
    state.path = QDir(folder).filePath(QStringLiteral("preferences.json"));
    // Path and key must be set before Load, which reads the one and unseals with the other. Load
    // also drops entries set before the store was opened.
    state.key = key;
    if (!KeyUsable(key))
        Log::Error(QStringLiteral("The preference store has no usable key; tokens will not be stored"));
    state.warnedInMemory = false;
    // Writes the file without the tokens that could not be opened, or the next start would meet
    // them again.
    if (Load(state))
        SaveLocked(state);
}

void PreferenceStore::Open(Device& device) { Open(device.DataFolder(), device.StoreKey()); }

// Drops the entries without a last save, so changes whose save had failed are lost.
void PreferenceStore::Close() {
    State& state = Store();
    const QMutexLocker lock(&state.mutex);
    state.path.clear();
    sodium_memzero(state.key.data(), size_t(state.key.size()));
    state.key.clear();
    state.entries.clear();
}

QString PreferenceStore::FilePath() {
    State& state = Store();
    const QMutexLocker lock(&state.mutex);
    return state.path;
}

// Nothing is converted: a text "5" under `key` gives the fallback, as a missing key does.
int PreferenceStore::GetInt(const QString& key, int fallback) {
    State& state = Store();
    const QMutexLocker lock(&state.mutex);
    const auto it = state.entries.constFind(key);
    const int* number = it == state.entries.cend() ? nullptr : std::get_if<int>(&it.value());
    return number ? *number : fallback;
}

// An integer under `key` gives the fallback, but a stored empty text is returned as it is.
QString PreferenceStore::GetString(const QString& key, const QString& fallback) {
    State& state = Store();
    const QMutexLocker lock(&state.mutex);
    const auto it = state.entries.constFind(key);
    const QString* text = it == state.entries.cend() ? nullptr : std::get_if<QString>(&it.value());
    return text ? *text : fallback;
}

bool PreferenceStore::HasKey(const QString& key) {
    State& state = Store();
    const QMutexLocker lock(&state.mutex);
    return state.entries.contains(key);
}

void PreferenceStore::SetInt(const QString& key, int value) {
    Write(key, [&](QMap<QString, Value>& entries) { entries.insert(key, value); });
}

bool PreferenceStore::SetString(const QString& key, const QString& value) {
    // Counts UTF-8 bytes, not characters: 262144 bytes pass, and "é" takes two of them.
    if (const qsizetype bytes = value.toUtf8().size(); bytes > largestEntry) {
        Log::Error(QStringLiteral("%1 was not stored: its %2 bytes are more than the %3 that an entry holds")
                       .arg(key)
                       .arg(bytes)
                       .arg(largestEntry));
        return false;
    }
    return Write(key, [&](QMap<QString, Value>& entries) { entries.insert(key, value); });
}

void PreferenceStore::DeleteKey(const QString& key) {
    Write(key, [&](QMap<QString, Value>& entries) { entries.remove(key); });
}

void PreferenceStore::DeleteAll() {
    // The first argument only names the subject of Write's log line; no entry has to bear that
    // name.
    Write(QStringLiteral("Every entry"), [](QMap<QString, Value>& entries) { entries.clear(); });
}

bool PreferenceStore::Save() {
    State& state = Store();
    const QMutexLocker lock(&state.mutex);
    return SaveLocked(state) == Saved::Yes;
}

// Compares the whole name, case included. A name added to the list is sealed at the next save,
// since ReadEntry goes by the kind in the file and still accepts its old unsealed text.
bool PreferenceStore::IsProtected(const QString& key) {
    for (const char* name : ProtectedKeys) {
        if (key == QLatin1String(name))
            return true;
    }
    return false;
}

#pragma once

#include <QByteArray>
#include <QString>

class Device;

// The client's persistent entries: integers and texts by key, in one file of the data folder.
//
// Every write is saved at once, and a save replaces the file whole, so that a crash during a save leaves
// either the old or the new entries. The token entries are sealed with the device's key and never stand in
// the clear on disk. A damaged file, or tokens that the key cannot open, start the app signed out.
//
// The store never writes what a start would not read back: a text past 256 KiB of UTF-8, or a write that would
// make the file larger than a start reads, is refused with a log line, and the entry keeps its stored value.
// A save that cannot be written whole (a full disk) leaves the file as the last save made it, with a log line;
// the entries changed meanwhile hold for this run.
//
// Until a store is opened the entries live in memory only. Entries are read and written on any thread.
class PreferenceStore {
public:
    static constexpr const char* ProtectedKeys[] = {"AUTH_TOKEN", "ACCESS_TOKEN", "REFRESH_TOKEN"};
    static constexpr const char* SessionFlagKey = "IS_LOGGED_IN";

    // Opens the store kept in `folder`, sealing tokens with `key` (32 bytes); replaces any open store.
    static void Open(const QString& folder, const QByteArray& key);
    static void Open(Device& device);
    // Back to entries in memory only, nothing saved.
    static void Close();
    static QString FilePath();  // empty while no store is open

    static int GetInt(const QString& key, int fallback = 0);
    static QString GetString(const QString& key, const QString& fallback = QString());
    static bool HasKey(const QString& key);

    static void SetInt(const QString& key, int value);
    // False, with a log line, when the value was refused; the entry then keeps what it held.
    static bool SetString(const QString& key, const QString& value);
    static void DeleteKey(const QString& key);
    static void DeleteAll();
    // Writes the entries out now; false, with a log line, when they could not be saved.
    static bool Save();

    static bool IsProtected(const QString& key);
};

#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <csignal>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

// A folder on a disk that the test fills and empties. Where the process may mount, the folder is a small
// file system of its own, and Fill() writes a filler until it has no room left; elsewhere (an ordinary user),
// Fill() lowers the process's file-size limit to nothing, so that the kernel refuses every write that would
// grow a file, as it refuses a write to a full disk. Either way the failure comes from the kernel, on a real
// file, and needs no privilege to make.
class FullDisk {
public:
    FullDisk() {
        // A mount of our own, seen by this thread alone and never by the machine.
        mounted = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                  ::mount("tmpfs", QFile::encodeName(folder.path()).constData(), "tmpfs", 0, "size=256k") == 0;
    }
    ~FullDisk() {
        MakeRoom();
        if (mounted)
            ::umount2(QFile::encodeName(folder.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    QString Path() const { return folder.path(); }
    const char* How() const { return mounted ? "a full file system" : "a file-size limit of nothing"; }

    void Fill() {
        if (!mounted) {
            ::getrlimit(RLIMIT_FSIZE, &limit);
            previousSignal = std::signal(SIGXFSZ, SIG_IGN);  // the write fails rather than ending the process
            const rlimit none{0, limit.rlim_max};
            limited = ::setrlimit(RLIMIT_FSIZE, &none) == 0;
            return;
        }
        QFile filler(FillerPath());
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) {
        }
    }
    void MakeRoom() {
        if (limited) {
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, previousSignal);
            limited = false;
        }
        QFile::remove(FillerPath());
    }
    // What the folder holds besides the filler.
    QStringList Files() const {
        QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(QStringLiteral(".filler"));
        return files;
    }

private:
    QString FillerPath() const { return QDir(folder.path()).filePath(QStringLiteral(".filler")); }

    QTemporaryDir folder;
    bool mounted = false;
    bool limited = false;
    rlimit limit{};
    void (*previousSignal)(int) = SIG_DFL;
};

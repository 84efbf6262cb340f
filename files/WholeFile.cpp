#include "WholeFile.h"

#include "WriteAll.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace corvanel::ui {

namespace {

// A sink's block: large enough that a write costs little beside the bytes it carries.
constexpr std::size_t SinkBlock = 64 << 10;
// Random names tried for the new file before giving up: another taking each in turn is unlikely.
constexpr int NamingAttempts = 100;
// The links a path may pass through before it names a file, as the system counts them when it
// opens a path itself.
#ifdef SYMLOOP_MAX
constexpr int MostLinks = SYMLOOP_MAX;
#else
constexpr int MostLinks = 40;
#endif
// The names the program gives its new files while they have one of their own: the prefix and
// so many letters and digits.
constexpr char PrefixOfOurs[] = ".corvanel-";
constexpr int NameLetters = 6;
// How old such a file must be before a later save takes it for one a killed save left.
constexpr std::chrono::minutes LeftoverAge{1};

bool Failed(QString* reason, const QString& why) {
    if (reason)
        *reason = why;
    return false;
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray(slash == 0 ? "/" : ".");
}

// The text of a symbolic link, or none where the path is no link (errno EINVAL) or cannot be
// read.
std::optional<QByteArray> LinkText(const QByteArray& path) {
    QByteArray text(PATH_MAX, '\0');
    const ssize_t n =
        ::readlink(path.constData(), text.data(), static_cast<std::size_t>(text.size()));
    if (n < 0)
        return std::nullopt;
    text.truncate(n);
    return text;
}

// The path that a path names past every symbolic link, followed as the system follows them,
// whether or not the last names a file yet; none, with errno, where the links loop or go on
// past MostLinks, or one cannot be read.
std::optional<QByteArray> Resolved(QByteArray path) {
    for (int links = 0; links <= MostLinks; ++links) {
        const std::optional<QByteArray> text = LinkText(path);
        if (!text)
            return errno == EINVAL || errno == ENOENT ? std::optional(path) : std::nullopt;
        path = text->startsWith('/') ? *text : FolderOf(path) + '/' + *text;
    }
    errno = ELOOP;
    return std::nullopt;
}

struct Target {
    QByteArray path;
    std::optional<struct stat> old; // the file there now, if any
};

// The file to replace or make, or why none can be: found without opening anything, so that a
// FIFO is never waited on.
std::optional<Target> TargetOf(const QString& path, QString* reason) {
    const std::optional<QByteArray> resolved = Resolved(QFile::encodeName(path));
    if (!resolved) {
        Failed(reason, SystemReason(errno));
        return std::nullopt;
    }
    Target target{*resolved, std::nullopt};
    struct stat old {};
    if (::stat(target.path.constData(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            Failed(reason, QStringLiteral("这是一个文件夹"));
            return std::nullopt;
        }
        if (!S_ISREG(old.st_mode)) {
            Failed(reason, QStringLiteral("这不是一个普通文件"));
            return std::nullopt;
        }
        target.old = old;
    } else if (errno != ENOENT) {
        Failed(reason, SystemReason(errno));
        return std::nullopt;
    }
    return target;
}

// A name for a new file of the program's own in a folder: PrefixOfOurs and NameLetters random
// letters and digits, as RemoveLeftovers knows them.
QByteArray NameOfOurs(const QByteArray& folder) {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = folder + '/' + PrefixOfOurs;
    for (int i = 0; i < NameLetters; ++i)
        name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return name;
}

// The new file, open for writing in the target's folder: without a name where the file system
// can make one so and `unnamed` asks for it (a kill leaves nothing), else by a name short enough
// beside any target's (a name may have 255 bytes, and one with a suffix added could not be
// made), PrefixOfOurs and six letters. Made as any new file is, so that the umask or the
// folder's default ACL gives it its permissions; no one can open an unnamed one, and a named
// one gets no more than the saved file will have. -1, with errno, where neither can be made.
int MakeNewFile(const QByteArray& folder, bool unnamed, QByteArray& named) {
    named.clear();
#ifdef O_TMPFILE
    if (unnamed) {
        const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return fd;
    }
#endif
    for (int attempt = 0; attempt < NamingAttempts; ++attempt) {
        named = NameOfOurs(folder);
        const int fd = ::open(named.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives an unnamed new file, still open, the name `name`: straight from the open file where the
// program may (AT_EMPTY_PATH), else through /proc. False, with errno, where it cannot.
bool Name(int fd, const QByteArray& name) {
    if (::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

// Whether a failure to name an unnamed file says that this system cannot name one at all (no
// /proc, and no right to AT_EMPTY_PATH): then the save is made again with a named file.
bool CannotName(int error) {
    return error == ENOENT || error == EPERM || error == EACCES || error == EINVAL;
}

// Gives an unnamed new file a short name of its own beside the target, to be renamed over it:
// that name, or empty, with errno, where none could be given.
QByteArray NameBeside(int fd, const QByteArray& folder) {
    for (int attempt = 0; attempt < NamingAttempts; ++attempt) {
        QByteArray name = NameOfOurs(folder);
        if (Name(fd, name))
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// Whether a failure to set a file's owner, mode or attributes says that the file system keeps
// none (FUSE's vfat answers ENOSYS): then the file is saved without.
bool NotKept(int error) {
    return error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EPERM;
}

// The old file's extended attributes on the new one, as cp -a copies them: its access ACL and
// its user, trusted and security attributes. An ACL the file system takes but refuses is a
// failure (the file would be open to others, or closed to them, unasked); any other attribute
// is copied where the file system and the user's rights allow.
bool CopyAttributes(const QByteArray& from, int fd) {
    const ssize_t size = ::listxattr(from.constData(), nullptr, 0);
    if (size <= 0)
        return true; // none, or a file system without them
    QByteArray names(size, '\0');
    const ssize_t listed = ::listxattr(from.constData(), names.data(), names.size());
    if (listed <= 0)
        return true;
    for (const QByteArray& name : names.left(listed).split('\0')) {
        const bool acl = name == "system.posix_acl_access";
        if (!acl && !name.startsWith("user.") && !name.startsWith("trusted.") &&
            !name.startsWith("security."))
            continue;
        const ssize_t length = ::getxattr(from.constData(), name.constData(), nullptr, 0);
        if (length < 0)
            continue;
        QByteArray value(length, '\0');
        const ssize_t read = ::getxattr(from.constData(), name.constData(), value.data(), length);
        if (read < 0)
            continue;
        if (::fsetxattr(fd, name.constData(), value.constData(), read, 0) != 0 && acl &&
            errno != ENOTSUP && errno != EOPNOTSUPP)
            return false;
    }
    return true;
}

// What the new file takes from the old one: the owner, where the program may keep it, the
// attributes and the ACL, then the mode, checked as it reads back. A new target keeps what it
// was made with.
bool TakePermissions(int fd, const QByteArray& path, const std::optional<struct stat>& old) {
    if (!old)
        return true;
    // Only root may give a file away: the user's own file stays the user's either way.
    [[maybe_unused]] const bool owned = fchown(fd, old->st_uid, old->st_gid) == 0;
    if (!CopyAttributes(path, fd))
        return false;
    const mode_t mode = old->st_mode & 07777;
    if (fchmod(fd, mode) != 0)
        return NotKept(errno);
    struct stat now {};
    if (fstat(fd, &now) == 0 && (now.st_mode & 07777) != mode) {
        errno = EPERM; // the system would not keep the old mode (a set-group-ID bit dropped)
        return false;
    }
    return true;
}

// Files this program left in a folder: a save killed while its new file had a name. Removed at
// the next save into that folder where they are the user's own and over a minute old (no save
// under way now can own them), and named exactly as the program names them.
void RemoveLeftovers(const QByteArray& folder) {
    static const QRegularExpression ours(
        QStringLiteral("^%1[A-Za-z0-9]{%2}$")
            .arg(QRegularExpression::escape(QString::fromLatin1(PrefixOfOurs)))
            .arg(NameLetters));
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const auto now = std::chrono::system_clock::now();
    const auto oldest = std::chrono::system_clock::to_time_t(now - LeftoverAge);
    while (const dirent* entry = ::readdir(dir)) {
        if (!ours.match(QString::fromLatin1(entry->d_name)).hasMatch())
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_mtime < oldest)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The contents written and flushed to the disk: the errno of the first step that failed, 0
// where none did.
int WriteContents(int fd, const Target& target, const FileContents& contents) {
    FileSink sink(fd);
    errno = 0;
    const bool written =
        TakePermissions(fd, target.path, target.old) && contents(sink) && sink.Flush();
    if (!written)
        return sink.Error() != 0 ? sink.Error() : errno != 0 ? errno : EIO;
    // A file system that cannot sync (EINVAL) has nothing more to write: the data is in place.
    return ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

// The folder's entries flushed to the disk, so that the new name survives a power cut. Best
// done: the file is in place whether or not the folder's flush succeeds.
void SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    [[maybe_unused]] const bool synced = ::fsync(fd) == 0;
    ::close(fd);
}

} // namespace

bool FileSink::Write(std::string_view bytes) {
    if (error_ != 0)
        return false;
    if (buffer_.size() + bytes.size() <= SinkBlock) {
        buffer_.append(bytes);
        return true;
    }
    if (!Flush())
        return false;
    if (bytes.size() >= SinkBlock)
        return WriteOut(bytes.data(), bytes.size());
    buffer_.append(bytes);
    return true;
}

bool FileSink::Flush() {
    if (error_ != 0)
        return false;
    const bool written = WriteOut(buffer_.data(), buffer_.size());
    buffer_.clear();
    return written;
}

bool FileSink::WriteOut(const char* data, std::size_t size) {
    error_ = WriteAll(fd_, data, size);
    errno = error_;
    return error_ == 0;
}

QString SystemReason(int error) {
    // The texts Qt's own translations carry, in the words Qt gives them; the system's for the
    // rest.
    const char* known = nullptr;
    switch (error) {
    case EACCES:
        known = "Permission denied";
        break;
    case EMFILE:
        known = "Too many open files";
        break;
    case ENOENT:
        known = "No such file or directory";
        break;
    case ENOSPC:
        known = "No space left on device";
        break;
    default:
        break;
    }
    if (known)
        return QCoreApplication::translate("QIODevice", known);
    return QString::fromLocal8Bit(std::strerror(error));
}

bool CanWriteWholeFile(const QString& path, QString* reason) {
    return TargetOf(path, reason).has_value();
}

namespace {

// One attempt at WriteWholeFile, with an unnamed new file where `unnamed` asks: the errno of
// the step that failed, 0 where the file is in place. `cannotName` says that an unnamed file
// was written but could not be named, and nothing is left of it.
int WriteOnce(const Target& target, const FileContents& contents, bool unnamed, bool& cannotName) {
    cannotName = false;
    const QByteArray folder = FolderOf(target.path);
    QByteArray named; // the new file's name while it has one that is not the target's
    const int fd = MakeNewFile(folder, unnamed, named);
    if (fd < 0)
        return errno;
    int error = WriteContents(fd, target, contents);
    // Complete, and named: a target that is not there yet in one step, the unnamed file given
    // its name; one that is has the new file renamed over it at once, so that a kill finds it
    // under a name of its own for as short a time as can be.
    bool inPlace = false;
    if (error == 0 && named.isEmpty() && !target.old) {
        inPlace = Name(fd, target.path);
        if (!inPlace) {
            error = errno;
            cannotName = CannotName(error);
        }
    } else if (error == 0 && named.isEmpty()) {
        named = NameBeside(fd, folder);
        if (named.isEmpty()) {
            error = errno;
            cannotName = CannotName(error);
        }
    }
    if (error == 0 && !inPlace) {
        if (::rename(named.constData(), target.path.constData()) == 0) {
            inPlace = true;
            named.clear();
        } else {
            error = errno;
        }
    }
    // The data is on the disk already (fsync): a failure the file system keeps for the close
    // is still reported.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0 && !named.isEmpty())
        ::unlink(named.constData());
    else if (error != 0 && inPlace && !target.old)
        ::unlink(target.path.constData());
    if (error == 0)
        SyncFolder(folder);
    return error;
}

} // namespace

bool WriteWholeFile(const QString& path, const FileContents& contents, QString* reason) {
    const std::optional<Target> target = TargetOf(path, reason);
    if (!target)
        return false;
    RemoveLeftovers(FolderOf(target->path));
    bool cannotName = false;
    int error = WriteOnce(*target, contents, true, cannotName);
    if (cannotName) // no /proc, and no right to name a file from its descriptor
        error = WriteOnce(*target, contents, false, cannotName);
    return error == 0 || Failed(reason, SystemReason(error));
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason) {
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return WriteWholeFile(
        path, [view](FileSink& sink) { return sink.Write(view); }, reason);
}

} // namespace corvanel::ui

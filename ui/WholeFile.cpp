#include "WholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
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

// The new file, open for writing in the target's folder: without a name where the file system
// can make one so (a kill leaves nothing), else by a name short enough beside any target's (a
// name may have 255 bytes, and one with a suffix added could not be made). -1, with errno,
// where neither can be made.
int MakeNewFile(const QByteArray& folder, QByteArray& named) {
    named.clear();
#ifdef O_TMPFILE
    const int unnamed = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return unnamed;
#endif
    named = folder + "/.corvanel-XXXXXX";
    return mkostemp(named.data(), O_CLOEXEC);
}

// Gives an unnamed new file, still open, the name `name`. False, with errno, where it cannot.
bool Name(int fd, const QByteArray& name) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

// Gives an unnamed new file a short name of its own beside the target, to be renamed over it:
// that name, or empty, with errno, where none could be given.
QByteArray NameBeside(int fd, const QByteArray& folder) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < NamingAttempts; ++attempt) {
        QByteArray name = folder + "/.corvanel-";
        for (int i = 0; i < 6; ++i)
            name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
        if (Name(fd, name))
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// The permissions, and where it may, the owner, that the new file takes from the old one, or
// that a new file gets from the umask.
bool TakePermissions(int fd, const std::optional<struct stat>& old) {
    if (old) {
        // Only root may give a file away: the user's own file stays the user's either way.
        [[maybe_unused]] const bool owned = fchown(fd, old->st_uid, old->st_gid) == 0;
        return fchmod(fd, old->st_mode & 07777) == 0;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0;
}

// The contents written and flushed to the disk: the errno of the first step that failed, 0
// where none did.
int WriteContents(int fd, const std::optional<struct stat>& old, const FileContents& contents) {
    FileSink sink(fd);
    errno = 0;
    const bool written = TakePermissions(fd, old) && contents(sink) && sink.Flush();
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
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error_ = written == 0 ? EIO : errno;
            errno = error_;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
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

bool WriteWholeFile(const QString& path, const FileContents& contents, QString* reason) {
    const std::optional<Target> target = TargetOf(path, reason);
    if (!target)
        return false;
    const QByteArray folder = FolderOf(target->path);
    QByteArray named; // the new file's name while it has one that is not the target's
    const int fd = MakeNewFile(folder, named);
    if (fd < 0)
        return Failed(reason, SystemReason(errno));
    int error = WriteContents(fd, target->old, contents);
    // Complete: an unnamed file is named while it is open. A target that is not there yet is
    // made in one step; one that is gets the new file renamed over it.
    bool inPlace = false;
    if (error == 0 && named.isEmpty()) {
        if (!target->old)
            inPlace = Name(fd, target->path);
        else
            named = NameBeside(fd, folder);
        if (!inPlace && named.isEmpty())
            error = errno;
    }
    if (::close(fd) != 0 && error == 0) // a write the file system held back can fail here
        error = errno;
    if (error == 0 && !inPlace && ::rename(named.constData(), target->path.constData()) != 0)
        error = errno;
    if (error != 0) {
        if (inPlace)
            ::unlink(target->path.constData());
        else if (!named.isEmpty())
            ::unlink(named.constData());
        return Failed(reason, SystemReason(error));
    }
    SyncFolder(folder);
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason) {
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return WriteWholeFile(
        path, [view](FileSink& sink) { return sink.Write(view); }, reason);
}

} // namespace corvanel::ui

#include "WholeFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanel::ui {

namespace {

// The file a path names, past any symbolic links; the path itself where it names nothing yet.
QString Target(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    if (info.isSymLink()) // a link to a file not made yet: the file it names is made
        return info.symLinkTarget();
    return info.absoluteFilePath();
}

bool Failed(QString* reason, const QString& why) {
    if (reason)
        *reason = why;
    return false;
}

// A new file in the folder, by a name short enough beside any target's (a name may have 255
// bytes, and one with a suffix added could not be made), open for writing.
int MakeTemporary(const QByteArray& folder, QByteArray& name) {
    name = folder + "/.corvanel-XXXXXX";
    return mkostemp(name.data(), O_CLOEXEC);
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The permissions, and where it may, the owner, that the new file takes from the old one, or
// that a new file gets from the umask.
bool TakePermissions(int fd, const struct stat* old) {
    if (old) {
        // Only root may give a file away: the user's own file stays the user's either way.
        [[maybe_unused]] const bool owned = fchown(fd, old->st_uid, old->st_gid) == 0;
        return fchmod(fd, old->st_mode & 07777) == 0;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0;
}

} // namespace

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

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason) {
    const QByteArray target = QFile::encodeName(Target(path));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return Failed(reason, QStringLiteral("这是一个文件夹"));
    if (exists && !S_ISREG(old.st_mode))
        return Failed(reason, QStringLiteral("这不是一个普通文件"));
    if (!exists && errno != ENOENT)
        return Failed(reason, SystemReason(errno));

    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target.left(slash) : QByteArray(slash == 0 ? "" : ".");
    QByteArray temporary;
    const int fd = MakeTemporary(folder, temporary);
    if (fd < 0)
        return Failed(reason, SystemReason(errno));
    // A file system that cannot sync (EINVAL) has nothing more to write: the data is in place.
    const bool written = TakePermissions(fd, exists ? &old : nullptr) && WriteAll(fd, bytes) &&
                         (::fsync(fd) == 0 || errno == EINVAL);
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0) // a write the file system held back can fail here
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return Failed(reason, SystemReason(error));
    }
    return true;
}

} // namespace corvanel::ui

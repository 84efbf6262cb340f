#include "files/WholeFile.h"

#include "calc/RingTable.h"
#include "calc/Utf8.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace corvanel::ui {

namespace {

// Random names tried for the new file before giving up: another taking each in turn is unlikely.
constexpr int NamingAttempts = 100;
// The links a path may pass through before it names a file, as the system counts them when it
// opens a path itself.
#ifdef SYMLOOP_MAX
constexpr int MostLinks = SYMLOOP_MAX;
#else
constexpr int MostLinks = 40;
#endif
// The names the program gives its new files while they have one of their own: the prefix, so
// many letters and digits, and the suffix, a name no person gives a file of theirs.
constexpr char PrefixOfOurs[] = ".corvanel-save-";
constexpr int NameLetters = 12;
constexpr char SuffixOfOurs[] = ".tmp";
// What a file the program saves begins with: a table (the byte-order mark and its first
// heading), a PNG picture, a PDF. A leftover of a killed save is removed only if it holds one.
constexpr std::string_view PngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view PdfSignature = "%PDF-";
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

// Whether a link may be followed as the kernel lets a link be followed where
// fs.protected_symlinks is set: one in a folder that everyone may write to and that has its
// sticky bit (/tmp) only where the link is the user's own or the folder owner's. Another user
// could otherwise plant one there that sends a save into a file of the user's own.
bool MayFollow(const QByteArray& link) {
    struct stat folder = {};
    struct stat own = {};
    if (::stat(FolderOf(link).constData(), &folder) != 0 || ::lstat(link.constData(), &own) != 0)
        return true; // not looked at: the system refuses what it must when it is used
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || own.st_uid == ::geteuid() || own.st_uid == folder.st_uid;
}

// The path that a path names past every symbolic link, followed as the system follows them,
// whether or not the last names a file yet; none, with errno, where the links loop or go on
// past MostLinks, or one cannot be read; none, with `planted` the link, where a link is one that
// MayFollow refuses.
std::optional<QByteArray> Resolved(QByteArray path, QByteArray& planted) {
    for (int links = 0; links <= MostLinks; ++links) {
        const std::optional<QByteArray> text = LinkText(path);
        if (!text)
            return errno == EINVAL || errno == ENOENT ? std::optional(path) : std::nullopt;
        if (!MayFollow(path)) {
            planted = path;
            return std::nullopt;
        }
        path = text->startsWith('/') ? *text : FolderOf(path) + '/' + *text;
    }
    errno = ELOOP;
    return std::nullopt;
}

QString FileName(const QByteArray& path) {
    return QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
}

// Whether the user may not write the file as it stands: its mode (or ACL) gives the user no
// right to, or, for root, whom the system lets write anything, no one has it.
bool ReadOnly(const QByteArray& path, const struct stat& file) {
    if (::geteuid() == 0)
        return (file.st_mode & 0222) == 0;
    return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// A user's name, or the number where it has none.
QString UserName(uid_t uid) {
    if (const passwd* user = ::getpwuid(uid))
        return QString::fromLocal8Bit(user->pw_name);
    return QString::number(uid);
}

struct Target {
    QByteArray path;
    std::optional<struct stat> old; // the file there now, if any
};

// The file to replace or make, or why none can be: found without opening anything, so that a
// FIFO is never waited on.
std::optional<Target> TargetOf(const QString& path, QString* reason) {
    QByteArray planted;
    const std::optional<QByteArray> resolved = Resolved(QFile::encodeName(path), planted);
    if (!resolved && !planted.isEmpty()) {
        Failed(reason, QStringLiteral("“%1”是另一个用户放在共享文件夹“%2”中的符号链接，"
                                      "为防有人借它改写您的文件，没有跟随它")
                           .arg(QFile::decodeName(planted), QFile::decodeName(FolderOf(planted))));
        return std::nullopt;
    }
    if (!resolved) {
        Failed(reason, SystemReason(errno));
        return std::nullopt;
    }
    Target target{*resolved, std::nullopt};
    struct stat old = {};
    if (::stat(target.path.constData(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            Failed(reason, QStringLiteral("这是一个文件夹"));
            return std::nullopt;
        }
        if (!S_ISREG(old.st_mode)) {
            Failed(reason, QStringLiteral("这不是一个普通文件"));
            return std::nullopt;
        }
        // A careful editor's rules: a file the user may not write, or another's that a save
        // would make the user's, is not replaced.
        if (ReadOnly(target.path, old)) {
            Failed(reason, QStringLiteral("“%1”是只读文件，没有替换。").arg(FileName(target.path)));
            return std::nullopt;
        }
        if (::geteuid() != 0 && old.st_uid != ::geteuid()) {
            Failed(reason, QStringLiteral("“%1”属于用户“%2”，替换后会成为您的文件，没有替换。")
                               .arg(FileName(target.path), UserName(old.st_uid)));
            return std::nullopt;
        }
        target.old = old;
    } else if (errno != ENOENT) {
        Failed(reason, SystemReason(errno));
        return std::nullopt;
    }
    return target;
}

// A name for a new file of the program's own in a folder: PrefixOfOurs, NameLetters random
// letters and digits and SuffixOfOurs, as RemoveLeftovers knows them.
QByteArray NameOfOurs(const QByteArray& folder) {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = folder + '/' + PrefixOfOurs;
    for (int i = 0; i < NameLetters; ++i)
        name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return name + SuffixOfOurs;
}

// The new file, open for writing in the target's folder: without a name where the file system
// can make one so and `unnamed` asks for it (a kill leaves nothing), else by a name short enough
// beside any target's (a name may have 255 bytes, and one with a suffix added could not be
// made), NameOfOurs. Made as any new file is, so that the umask or the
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

// The mode a replaced file keeps: all of the old one's but what a write into it would clear,
// so that new contents never carry an old privilege: the set-user-ID bit, and the set-group-ID
// bit where the group may run the file.
mode_t KeptMode(mode_t old) {
    mode_t mode = old & 07777 & ~mode_t{S_ISUID};
    if (mode & S_IXGRP)
        mode &= ~mode_t{S_ISGID};
    return mode;
}

// The extended attributes copied, as cp -a copies them (libattr's own choice, the ACLs left to
// the permissions' copy), but for a file capability, a privilege that a write clears too.
int CopiedAttribute(const char* name, error_context* context) {
    return std::strcmp(name, "security.capability") != 0 &&
           attr_copy_check_permissions(name, context);
}

// Where libacl and libattr say what they could not copy: not shown, as what could not be kept
// is found by looking (LostAttributes).
struct CopyErrors {
    error_context context{&CopyErrors::Note, nullptr, nullptr};
    static void Note(error_context*, const char*, ...) {}
};

// The names of a file's extended attributes that the user may read.
std::vector<std::string> AttributeNames(int fd) {
    std::vector<std::string> names;
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size <= 0)
        return names;
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    for (std::size_t at = 0; got > 0 && at < static_cast<std::size_t>(got);) {
        const std::size_t end = list.find('\0', at);
        names.emplace_back(list, at, end - at);
        at = end + 1;
    }
    return names;
}

// The old file's extended attributes that the new one was to take and has not.
QStringList LostAttributes(int source, int fd) {
    QStringList lost;
    CopyErrors errors;
    for (const std::string& name : AttributeNames(source))
        if (CopiedAttribute(name.c_str(), &errors.context) &&
            ::fgetxattr(fd, name.c_str(), nullptr, 0) < 0)
            lost << QStringLiteral("扩展属性“%1”").arg(QString::fromStdString(name));
    return lost;
}

// The mode for the old file's ACL where the new file cannot take it: the group's bits are its
// ACL's mask, which would give the owning group what only the named users and groups had; they
// become the owning group's own entry, within the mask.
mode_t WithoutAcl(int source, mode_t mode) {
    acl_t acl = acl_get_fd(source);
    if (!acl)
        return mode;
    acl_entry_t entry = nullptr;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1;
         which = ACL_NEXT_ENTRY) {
        acl_tag_t tag = ACL_UNDEFINED_TAG;
        acl_permset_t permissions = nullptr;
        if (acl_get_tag_type(entry, &tag) != 0 || tag != ACL_GROUP_OBJ ||
            acl_get_permset(entry, &permissions) != 0)
            continue;
        mode_t own = 0;
        for (const auto& [perm, bit] : {std::pair{ACL_READ, S_IRGRP}, std::pair{ACL_WRITE, S_IWGRP},
                                        std::pair{ACL_EXECUTE, S_IXGRP}})
            if (acl_get_perm(permissions, perm) == 1)
                own |= bit;
        mode = (mode & ~mode_t{S_IRWXG}) | (mode & own);
    }
    acl_free(acl);
    return mode;
}

// What the new file takes from the old one: the owner, where the program may keep it, the
// extended attributes (copied where the file system and the user's rights allow), then exactly
// the old file's permissions, its ACL or none (a folder's default ACL that the new file was
// made with goes), as cp -a and mv copy them, and the mode less what a write clears, checked as
// it reads back. A new target keeps what it was made with. What the new file could not take
// (the ACL, an attribute), where the file system or the user's rights keep it from it, is added
// to notKept; the save goes on without.
bool TakePermissions(int fd, const QByteArray& path, const std::optional<struct stat>& old,
                     QStringList& notKept) {
    if (!old)
        return true;
    // Only root may give a file away: the user's own file stays the user's either way.
    [[maybe_unused]] const bool owned = fchown(fd, old->st_uid, old->st_gid) == 0;
    const int source = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    CopyErrors errors;
    bool copied = true;
    mode_t mode = KeptMode(old->st_mode);
    if (source >= 0) {
        [[maybe_unused]] const int attributes =
            attr_copy_fd(path.constData(), source, "", fd, CopiedAttribute, &errors.context);
        copied = perm_copy_fd(path.constData(), source, "", fd, &errors.context) == 0;
        const int error = errno;
        if (!copied && acl_extended_fd(source) == 1) {
            notKept << QStringLiteral("访问控制列表（ACL）");
            mode = WithoutAcl(source, mode);
        }
        notKept << LostAttributes(source, fd);
        ::close(source);
        errno = error;
    }
    // A file the user may write but not read: its mode alone, as far as the system keeps it.
    if (!copied && !NotKept(errno))
        return false;
    if (fchmod(fd, mode) != 0)
        return NotKept(errno);
    struct stat now = {};
    // The set-group-ID bit, where kept, stays only for a group of the user's own: the system
    // drops it quietly for another.
    if (fstat(fd, &now) == 0 && ((now.st_mode ^ mode) & 07777 & ~mode_t{S_ISGID}) != 0) {
        errno = EPERM; // the system would not keep the old mode
        return false;
    }
    return true;
}

// Whether a file of a folder begins as a save of the program's begins (a table, a PNG, a PDF).
bool HoldsASave(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::string table = std::string(Utf8ByteOrderMark) + std::string(RingsColumns.front());
    std::string start(std::max(table.size(), PngSignature.size()), '\0');
    const ssize_t n = ::read(fd, start.data(), start.size());
    ::close(fd);
    start.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return start.starts_with(table) || start.starts_with(PngSignature) ||
           start.starts_with(PdfSignature);
}

// Files this program left in a folder: a save killed while its new file had a name. Removed at
// the next save into that folder where they are the user's own and over a minute old (no save
// under way now can own them), named exactly as the program names them, no more and no less,
// and holding the start of a save.
void RemoveLeftovers(const QByteArray& folder) {
    static const QRegularExpression ours(QRegularExpression::anchoredPattern(
        QStringLiteral("%1[A-Za-z0-9]{%2}%3")
            .arg(QRegularExpression::escape(QString::fromLatin1(PrefixOfOurs)))
            .arg(NameLetters)
            .arg(QRegularExpression::escape(QString::fromLatin1(SuffixOfOurs)))));
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const auto now = std::chrono::system_clock::now();
    const auto oldest = std::chrono::system_clock::to_time_t(now - LeftoverAge);
    while (const dirent* entry = ::readdir(dir)) {
        if (!ours.match(QString::fromLatin1(entry->d_name)).hasMatch())
            continue;
        struct stat info = {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_mtime < oldest &&
            HoldsASave(::dirfd(dir), entry->d_name))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The contents written and flushed to the disk: the errno of the first step that failed, 0
// where none did.
int WriteContents(int fd, const Target& target, const FileContents& contents,
                  QStringList& notKept) {
    FileSink sink(fd);
    errno = 0;
    const bool written =
        TakePermissions(fd, target.path, target.old, notKept) && contents(sink) && sink.Flush();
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

QString FileReplaced(const QString& path) {
    const std::optional<Target> target = TargetOf(path, nullptr);
    return target && target->old ? QFile::decodeName(target->path) : QString();
}

namespace {

// How an attempt at WriteWholeFile ended: the errno of the step that failed, 0 where the file
// is in place; whether an unnamed file was written but could not be named (nothing is left of
// it), whether the folder took no new file at all, and what the new file could not keep of the
// old one's.
struct Attempt {
    int error = 0;
    bool cannotName = false;
    bool noNewFile = false;
    QStringList notKept;
};

// One attempt at WriteWholeFile, with an unnamed new file where `unnamed` asks.
Attempt WriteOnce(const Target& target, const FileContents& contents, bool unnamed) {
    Attempt attempt;
    const QByteArray folder = FolderOf(target.path);
    QByteArray named; // the new file's name while it has one that is not the target's
    const int fd = MakeNewFile(folder, unnamed, named);
    if (fd < 0) {
        attempt.error = errno;
        attempt.noNewFile = errno == EACCES || errno == EPERM || errno == EROFS;
        return attempt;
    }
    int error = WriteContents(fd, target, contents, attempt.notKept);
    // Complete, and named: a target that is not there yet in one step, the unnamed file given
    // its name; one that is has the new file renamed over it at once, so that a kill finds it
    // under a name of its own for as short a time as can be.
    bool inPlace = false;
    if (error == 0 && named.isEmpty() && !target.old) {
        inPlace = Name(fd, target.path);
        if (!inPlace) {
            error = errno;
            attempt.cannotName = CannotName(error);
        }
    } else if (error == 0 && named.isEmpty()) {
        named = NameBeside(fd, folder);
        if (named.isEmpty()) {
            error = errno;
            attempt.cannotName = CannotName(error);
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
    attempt.error = error;
    return attempt;
}

} // namespace

bool WriteWholeFile(const QString& path, const FileContents& contents, QString* reason,
                    QString* notKept) {
    const std::optional<Target> target = TargetOf(path, reason);
    if (!target)
        return false;
    const QByteArray folder = FolderOf(target->path);
    RemoveLeftovers(folder);
    Attempt attempt = WriteOnce(*target, contents, true);
    if (attempt.cannotName) // no /proc, and no right to name a file from its descriptor
        attempt = WriteOnce(*target, contents, false);
    if (attempt.noNewFile)
        return Failed(reason, QStringLiteral("不能在文件夹“%1”中新建文件（%2），请保存到别的文件夹")
                                  .arg(QFile::decodeName(folder), SystemReason(attempt.error)));
    if (attempt.error != 0)
        return Failed(reason, SystemReason(attempt.error));
    if (notKept)
        *notKept = attempt.notKept.join(QStringLiteral("、"));
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason,
                    QString* notKept) {
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const auto write = [view](FileSink& sink) { return sink.Write(view); };
    return WriteWholeFile(path, write, reason, notKept);
}

} // namespace corvanel::ui

// The window's settings file: kept in the user's own regular file (or one
// the user's own link leads to), and never read through or replaced where
// something else was planted in its place: links of another user's, links
// to devices, named pipes, sockets, folders. The user is told once.
#include "ui/settings_store.h"
#include "ui/sheet_output.h"
#include "ui/sheet_particulars.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace {

// Whom the planted links and files belong to where the test runs as root.
constexpr uid_t kOtherUser = 65534; // nobody
constexpr gid_t kOtherGroup = 65534;

struct TStatus {
    bool Exists = false;
    mode_t Mode = 0;
    uid_t Owner = 0;
    ino_t Inode = 0;
    friend bool operator==(const TStatus &, const TStatus &) = default;
};

TStatus StatusOf(const QString &path) {
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, status.st_mode, status.st_uid, status.st_ino};
}

QByteArray Contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Link(const QString &to, const QString &at) {
    return symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()) == 0;
}

bool BindSocket(const QString &at) {
    const QByteArray name = QFile::encodeName(at);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd); // the socket file stays
    return bound;
}

} // namespace

class TSettingsStoreTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir config_;    // XDG_CONFIG_HOME
    QTemporaryDir elsewhere_; // where planted links lead
    QStringList notices_;

    QString File() const { return config_.filePath(QStringLiteral("Kalvera/kalvera.conf")); }
    QString Former() const {
        return config_.filePath(QStringLiteral("Unknown Organization/kalvera.conf"));
    }
    QString StandIn() const { return elsewhere_.filePath(QStringLiteral("shadow")); }

    std::unique_ptr<TSettingsStore> Store() {
        return std::make_unique<TSettingsStore>(
            [this] {
                return TSettingsStore::TPlaces{File(), Former()};
            },
            [this](const QString &message) { notices_ << message; });
    }

    QString NotKept(const QString &reason) const {
        return QStringLiteral("Настройки не сохраняются: %1: %2.").arg(File(), reason);
    }

    // What each row plants at the settings' place.
    bool Plant(const QString &what) {
        const QByteArray file = QFile::encodeName(File());
        const QByteArray standIn = QFile::encodeName(StandIn());
        if (what == "device link")
            return Link(QStringLiteral("/dev/null"), File());
        if (what == "pipe")
            return mkfifo(file.constData(), 0600) == 0;
        if (what == "pipe link") {
            const QString pipe = elsewhere_.filePath(QStringLiteral("pipe"));
            return mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0 && Link(pipe, File());
        }
        if (what == "socket")
            return BindSocket(File());
        if (what == "folder")
            return QDir().mkpath(File() + QStringLiteral("/inside"));
        if (what == "folder link")
            return Link(elsewhere_.path(), File());
        if (what == "dangling link")
            return Link(elsewhere_.filePath(QStringLiteral("missing")), File());
        if (what == "foreign link")
            return Link(StandIn(), File()) &&
                   lchown(file.constData(), kOtherUser, kOtherGroup) == 0;
        if (what == "link to a foreign file")
            return Link(StandIn(), File()) &&
                   chown(standIn.constData(), kOtherUser, kOtherGroup) == 0;
        if (what == "foreign file") {
            QFile own(File());
            return own.open(QIODevice::WriteOnly) && own.write("[Sheet]\nObject=чужой\n") > 0 &&
                   chown(file.constData(), kOtherUser, kOtherGroup) == 0;
        }
        if (what == "through a foreign link") {
            // The user's link leads to another user's link to the stand-in.
            const QString middle = elsewhere_.filePath(QStringLiteral("middle"));
            return Link(StandIn(), middle) &&
                   lchown(QFile::encodeName(middle).constData(), kOtherUser, kOtherGroup) == 0 &&
                   Link(middle, File());
        }
        if (what == "unreadable file") {
            QFile own(File());
            return own.open(QIODevice::WriteOnly) && own.write("[Sheet]\nObject=мой\n") > 0 &&
                   chmod(file.constData(), 0) == 0;
        }
        if (what == "huge file") {
            // A hand-edited text of two megabytes: no file this program writes.
            QSettings edited(File(), QSettings::IniFormat);
            edited.setValue("Sheet/Object", QString(2 << 20, u'x'));
            return true;
        }
        if (what == "open folder")
            return QFile::setPermissions(QFileInfo(File()).path(),
                                         QFileDevice::Permissions(0x7777));
        return false;
    }

  private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        QVERIFY(elsewhere_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        SetApplicationNames();
    }
    void init() {
        notices_.clear();
        QDir(config_.path()).removeRecursively();
        QDir(elsewhere_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(elsewhere_.path()));
        QVERIFY(QDir().mkdir(config_.path(), QFileDevice::Permissions(0x7700)));
        QVERIFY(QDir().mkdir(QFileInfo(File()).path(), QFileDevice::Permissions(0x7700)));
        // A stand-in for a file the user (or root) may write but must not lose.
        QFile standIn(StandIn());
        QVERIFY(standIn.open(QIODevice::WriteOnly));
        standIn.write("root:*:19000:0:99999:7:::\n");
    }

    void plantedInsteadOfTheFile_data() {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("asRoot"); // planting needs lchown or chown; else not as root
        QTest::newRow("a link to /dev/null") << "device link"
                                             << "это ссылка на устройство" << false;
        QTest::newRow("a named pipe") << "pipe"
                                      << "это именованный канал" << false;
        QTest::newRow("a link to a named pipe") << "pipe link"
                                                << "это ссылка на именованный канал" << false;
        QTest::newRow("a socket") << "socket"
                                  << "это сокет" << false;
        QTest::newRow("a folder") << "folder"
                                  << "это папка" << false;
        QTest::newRow("a link to a folder") << "folder link"
                                            << "это ссылка на папку" << false;
        QTest::newRow("a link to nothing") << "dangling link"
                                           << "это ссылка на несуществующий файл" << false;
        QTest::newRow("a folder anyone may write into")
            << "open folder"
            << "его папка принадлежит другому пользователю или открыта для записи всем" << false;
        QTest::newRow("another user's link to the stand-in")
            << "foreign link"
            << "это ссылка другого пользователя" << true;
        QTest::newRow("a link to another user's file")
            << "link to a foreign file"
            << "это ссылка на файл другого пользователя" << true;
        QTest::newRow("another user's file") << "foreign file"
                                             << "это файл другого пользователя" << true;
        QTest::newRow("a file far larger than any settings")
            << "huge file"
            << "файл больше 1 МБ, программа таких не пишет" << false;
        QTest::newRow("the user's own file that the user may not read")
            << "unreadable file"
            << "нет прав на чтение этого файла" << false;
        QTest::newRow("a link through another user's link")
            << "through a foreign link"
            << "это ссылка другого пользователя" << true;
    }
    void plantedInsteadOfTheFile() {
        QFETCH(QString, plant);
        QFETCH(QString, reason);
        QFETCH(bool, asRoot);
        if (asRoot && geteuid() != 0)
            QSKIP("planting another user's link or file needs root");
        if (plant == "unreadable file" && geteuid() == 0)
            QSKIP("root reads any file");
        QVERIFY(Plant(plant));
        const TStatus planted = StatusOf(File());
        const TStatus standIn = StatusOf(StandIn());
        const QByteArray standInBytes = Contents(StandIn());

        const auto store = Store();
        // Nothing read: a named pipe would have blocked here for good.
        QCOMPARE(store->Value(QStringLiteral("Sheet/Object"), QStringLiteral("нет")).toString(),
                 QStringLiteral("нет"));
        store->SetValue(QStringLiteral("Sheet/Object"), QStringLiteral("Жилой дом"));
        store->SetValue(QStringLiteral("SectionDialog/Size"), QSize(700, 500));
        // Told once, and the values given stay for the run.
        QCOMPARE(notices_, QStringList{NotKept(reason)});
        QCOMPARE(store->Value(QStringLiteral("Sheet/Object")).toString(),
                 QStringLiteral("Жилой дом"));
        QCOMPARE(store->Value(QStringLiteral("SectionDialog/Size")).toSize(), QSize(700, 500));

        // What was planted, and what it leads to, are as they were.
        QCOMPARE(StatusOf(File()), planted);
        QCOMPARE(StatusOf(StandIn()), standIn);
        QCOMPARE(Contents(StandIn()), standInBytes);
        QVERIFY(StatusOf(QStringLiteral("/dev/null")).Exists);
        QVERIFY(S_ISCHR(StatusOf(QStringLiteral("/dev/null")).Mode));
        // Nor was a temporary file left beside it.
        QCOMPARE(
            QDir(QFileInfo(File()).path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                .size(),
            planted.Exists ? 1 : 0);
    }

    void keptInTheUsersOwnFile() {
        QDir(QFileInfo(File()).path()).removeRecursively(); // made anew, for the user alone
        {
            const auto store = Store();
            store->SetValues({{QStringLiteral("Sheet/Object"), QStringLiteral("Дом, \"А\" = 1")},
                              {QStringLiteral("SectionDialog/Size"), QSize(700, 500)},
                              {QStringLiteral("SectionDialog/SmallestWidth"), 60}});
        }
        const auto store = Store();
        QCOMPARE(store->Value(QStringLiteral("Sheet/Object")).toString(),
                 QStringLiteral("Дом, \"А\" = 1"));
        QCOMPARE(store->Value(QStringLiteral("SectionDialog/Size")).toSize(), QSize(700, 500));
        QCOMPARE(store->Value(QStringLiteral("SectionDialog/SmallestWidth")).toInt(), 60);
        QVERIFY(notices_.isEmpty());
        QCOMPARE(StatusOf(File()).Mode & 07777, mode_t(0600));
        QCOMPARE(StatusOf(QFileInfo(File()).path()).Mode & 07777, mode_t(0700));
        // No temporary file of the replacement left beside it.
        QCOMPARE(
            QDir(QFileInfo(File()).path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("kalvera.conf")});
    }

    void followsTheUsersOwnLinkToTheUsersOwnFile() {
        // As a dotfile manager links it: the link stays, the file it leads to
        // gets the settings and keeps its permissions.
        const QString kept = elsewhere_.filePath(QStringLiteral("kalvera.conf"));
        QFile(kept).open(QIODevice::WriteOnly);
        QVERIFY(QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
        QVERIFY(Link(kept, File()));
        Store()->SetValue(QStringLiteral("Sheet/Designer"), QStringLiteral("Петров"));
        QVERIFY(S_ISLNK(StatusOf(File()).Mode));
        QCOMPARE(StatusOf(kept).Mode & 07777, mode_t(0640));
        QCOMPARE(QSettings(kept, QSettings::IniFormat).value("Sheet/Designer").toString(),
                 QStringLiteral("Петров"));
        QVERIFY(notices_.isEmpty());
    }

    void takesOverTheFormerSettingsOnce() {
        QVERIFY(QDir().mkpath(QFileInfo(Former()).path()));
        {
            QSettings former(Former(), QSettings::IniFormat);
            former.setValue("Sheet/Object", QStringLiteral("Старый дом"));
            former.setValue("SectionDialog/Size", QSize(640, 480));
        }
        QCOMPARE(Store()->Value(QStringLiteral("Sheet/Object")).toString(),
                 QStringLiteral("Старый дом"));
        QVERIFY(QFileInfo(File()).isFile());
        QSettings(Former(), QSettings::IniFormat).setValue("Sheet/Object", QStringLiteral("Позже"));
        const auto store = Store();
        QCOMPARE(store->Value(QStringLiteral("Sheet/Object")).toString(),
                 QStringLiteral("Старый дом"));
        QCOMPARE(store->Value(QStringLiteral("SectionDialog/Size")).toSize(), QSize(640, 480));
        QVERIFY(QFileInfo(Former()).isFile()); // left as it was
        QVERIFY(notices_.isEmpty());
    }

    void aFormerPipeIsNotOpened() {
        QVERIFY(QDir().mkpath(QFileInfo(Former()).path()));
        QCOMPARE(mkfifo(QFile::encodeName(Former()).constData(), 0600), 0);
        QCOMPARE(Store()->Value(QStringLiteral("Sheet/Object"), QStringLiteral("нет")).toString(),
                 QStringLiteral("нет"));
        QVERIFY(notices_.isEmpty());
    }

    // Qt's file dialog reads Qt's own settings when it is made: a named pipe
    // there would block the window for good, a planted link would be
    // replaced when it goes. Pointed at a private folder instead.
    void qtsOwnDialogSettingsAreGuarded() {
        WindowSettings().SetNotice([this](const QString &message) { notices_ << message; });
        const QString qtSettings = config_.filePath(QStringLiteral("QtProject.conf"));
        QCOMPARE(mkfifo(QFile::encodeName(qtSettings).constData(), 0600), 0);
        {
            const auto dialog =
                MakeSaveDialog(nullptr, elsewhere_.filePath(QStringLiteral("a.pdf")));
            QVERIFY(dialog != nullptr);
        }
        QVERIFY(S_ISFIFO(StatusOf(qtSettings).Mode));
        QCOMPARE(notices_, QStringList{QStringLiteral("Настройки не сохраняются: %1: это "
                                                      "именованный канал.")
                                           .arg(qtSettings)});
        QVERIFY(QFile::remove(qtSettings));
    }

    // The program's own store, as the window uses it: under the
    // organisation's folder, an over-long hand-edited text cut when read,
    // and nothing written through a planted link.
    void theWindowsSettings() {
        WindowSettings().SetNotice([this](const QString &message) { notices_ << message; });
        {
            QSettings edited(File(), QSettings::IniFormat);
            edited.setValue("Sheet/Object", QString(10'000, u'ж'));
        }
        QCOMPARE(QString::fromStdString(LoadSheetParticulars().Object), QString(500, u'ж'));
        SaveSheetParticulars({"Дом", "СН-1", "Петров", "Иванов"});
        QCOMPARE(QSettings(File(), QSettings::IniFormat).value("Sheet/Checker").toString(),
                 QStringLiteral("Иванов"));

        QVERIFY(QFile::remove(File()));
        QVERIFY(Plant(QStringLiteral("device link")));
        SaveSheetParticulars({"Дом", "СН-1", "Петров", "Сидоров"});
        QVERIFY(S_ISLNK(StatusOf(File()).Mode));
        QVERIFY(S_ISCHR(StatusOf(QStringLiteral("/dev/null")).Mode));
        QVERIFY(notices_.isEmpty()); // the user was told once this run, by the dialog's guard
        QCOMPARE(LoadSheetParticulars().Checker, std::string("Сидоров"));
    }
};

QTEST_MAIN(TSettingsStoreTest)
#include "settings_store_test.moc"

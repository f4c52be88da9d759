#include "ui/settings_store.h"

#include "ui/message_box.h"
#include "ui/settings_file.h"
#include "ui/system_error_reason.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using TKind = TSettingsFile::TKind;

// QSettings' INI text of `values`, written into a private folder.
QByteArray IniText(const QVariantMap &values) {
    const QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString path = folder.filePath(QStringLiteral("settings.conf"));
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values of QSettings' INI `text`, read from a private copy.
QVariantMap IniValues(const std::string &text) {
    QVariantMap values;
    const QTemporaryDir folder;
    if (!folder.isValid())
        return values;
    const QString path = folder.filePath(QStringLiteral("settings.conf"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size()))
            return values;
    }
    const QSettings settings(path, QSettings::IniFormat);
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

std::string Local(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

// Why the file is not used, after "Настройки не сохраняются: <путь>: ".
QString Reason(const TSettingsFile &file) {
    const bool link = file.ThroughLink;
    switch (file.Kind) {
    case TKind::ForeignLink:
        return QStringLiteral("это ссылка другого пользователя");
    case TKind::LinkToNothing:
        return QStringLiteral("это ссылка на несуществующий файл");
    case TKind::ForeignFile:
        return link ? QStringLiteral("это ссылка на файл другого пользователя")
                    : QStringLiteral("это файл другого пользователя");
    case TKind::Folder:
        return link ? QStringLiteral("это ссылка на папку") : QStringLiteral("это папка");
    case TKind::Pipe:
        return link ? QStringLiteral("это ссылка на именованный канал")
                    : QStringLiteral("это именованный канал");
    case TKind::Socket:
        return link ? QStringLiteral("это ссылка на сокет") : QStringLiteral("это сокет");
    case TKind::Device:
        return link ? QStringLiteral("это ссылка на устройство") : QStringLiteral("это устройство");
    case TKind::UnsafeFolder:
        return QStringLiteral("его папка принадлежит другому пользователю или открыта для записи "
                              "всем");
    case TKind::TooLarge:
        return QStringLiteral("файл больше 1 МБ, программа таких не пишет");
    case TKind::Failed:
        if (file.WhileReading && file.Error == std::errc::permission_denied)
            return QStringLiteral("нет прав на чтение этого файла");
        return SystemErrorReason(file.Error);
    case TKind::Absent:
    case TKind::Regular:
        break;
    }
    return {};
}

QString NotKept(const QString &path, const TSettingsFile &file) {
    return QStringLiteral("Настройки не сохраняются: %1: %2.").arg(path, Reason(file));
}

} // namespace

TSettingsStore::TSettingsStore(TPlacesSource places, TNotice notice)
    : places_(std::move(places)), notice_(std::move(notice)) {}

void TSettingsStore::Tell(const QString &message) {
    if (told_)
        return;
    told_ = true;
    if (notice_)
        notice_(message);
}

QVariantMap TSettingsStore::Stored(const TPlaces &places, bool &usable) {
    usable = true;
    const TSettingsFile file = ReadSettingsFile(Local(places.File));
    if (file.Kind == TKind::Regular)
        return IniValues(file.Bytes);
    if (file.Kind != TKind::Absent) {
        usable = false;
        Tell(NotKept(places.File, file));
        return {};
    }
    if (places.Former.isEmpty())
        return {};
    // Taken over once: from now on the file of today's exists.
    const TSettingsFile former = ReadSettingsFile(Local(places.Former));
    if (former.Kind != TKind::Regular)
        return {};
    const QVariantMap values = IniValues(former.Bytes);
    const TSettingsFile written =
        WriteSettingsFile(Local(places.File), IniText(values).toStdString());
    if (written.Kind != TKind::Regular) {
        usable = false;
        Tell(NotKept(places.File, written));
    }
    return values;
}

QVariant TSettingsStore::Value(const QString &key, const QVariant &fallback) {
    if (const auto given = unkept_.constFind(key); given != unkept_.cend())
        return *given;
    bool usable = true;
    return Stored(places_(), usable).value(key, fallback);
}

QVariantMap TSettingsStore::Values() {
    bool usable = true;
    QVariantMap values = Stored(places_(), usable);
    values.insert(unkept_);
    return values;
}

void TSettingsStore::SetValue(const QString &key, const QVariant &value) {
    SetValues({{key, value}});
}

void TSettingsStore::SetValues(const QVariantMap &given) {
    const TPlaces places = places_();
    bool usable = true;
    QVariantMap values = Stored(places, usable);
    // A file that could not be read is not replaced: what it holds would be lost.
    if (!usable) {
        unkept_.insert(given);
        return;
    }
    values.insert(given);
    const TSettingsFile written =
        WriteSettingsFile(Local(places.File), IniText(values).toStdString());
    if (written.Kind == TKind::Regular) {
        for (auto it = given.cbegin(); it != given.cend(); ++it)
            unkept_.remove(it.key());
        return;
    }
    unkept_.insert(given);
    Tell(NotKept(places.File, written));
}

void GuardQtDialogSettings() {
    static QTemporaryDir *privateFolder = nullptr;
    if (privateFolder != nullptr)
        return; // already pointed away for this run
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/QtProject.conf");
    const TSettingsFile file = ReadSettingsFile(Local(path));
    if (file.Usable())
        return;
    privateFolder = new QTemporaryDir; // lives as long as the program
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, privateFolder->path());
    WindowSettings().Tell(NotKept(path, file));
}

void SetApplicationNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("Kalvera"));
    QCoreApplication::setApplicationName(QStringLiteral("kalvera"));
}

TSettingsStore &WindowSettings() {
    static TSettingsStore store(
        [] {
            const QString config =
                QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
            const QString name = QCoreApplication::applicationName() + QStringLiteral(".conf");
            return TSettingsStore::TPlaces{
                config + u'/' + QCoreApplication::organizationName() + u'/' + name,
                config + QStringLiteral("/Unknown Organization/") + name};
        },
        [](const QString &message) {
            // Told when the event loop runs again, not inside whatever
            // dialog was reading or writing a setting.
            QTimer::singleShot(0, qApp, [message] { ShowModalMessageBox(FailureBox(message)); });
        });
    return store;
}

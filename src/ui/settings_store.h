// The window's settings (the title block's texts, the selection window's
// size and smallest thickness), kept in QSettings' INI format in a file that
// only settings_file.h reads and replaces: QSettings itself works on private
// copies in a folder of its own, so it never opens, locks or renames
// anything at the settings' place.
//
// Where the file cannot be used safely (settings_file.h says when), the
// values given during the run are kept in memory for the run, and the user
// is told once, in Russian, that the settings are not kept and why:
//   "Настройки не сохраняются: /home/a/.config/Kalvera/kalvera.conf: это
//    ссылка на устройство."
// The settings of earlier versions, kept under Qt's "Unknown Organization",
// are taken over once, when the file of today's does not exist yet.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class TSettingsStore {
  public:
    struct TPlaces {
        QString File;   // the settings
        QString Former; // an earlier version's settings, taken over once; "" for none
    };
    using TPlacesSource = std::function<TPlaces()>;
    using TNotice = std::function<void(const QString &message)>;

    // `places` is asked anew each time, so that the place follows the
    // environment (XDG_CONFIG_HOME) as QSettings' own does.
    TSettingsStore(TPlacesSource places, TNotice notice);

    QVariant Value(const QString &key, const QVariant &fallback = {});
    // Every key and its value; one reading of the file for all of them.
    QVariantMap Values();
    void SetValue(const QString &key, const QVariant &value);
    // Several at once: one replacement of the file for all of them.
    void SetValues(const QVariantMap &given);

    // Replaces the notice (the window tests read it without a message box).
    void SetNotice(TNotice notice) { notice_ = std::move(notice); }

    // The notice, given once for the store's life whatever file it is about.
    void Tell(const QString &message);

  private:
    // The file's values; `usable` false when it could not be read.
    QVariantMap Stored(const TPlaces &places, bool &usable);

    TPlacesSource places_;
    TNotice notice_;
    QVariantMap unkept_; // given while the file could not be used
    bool told_ = false;
};

// The program's one store: $XDG_CONFIG_HOME/Kalvera/kalvera.conf (the
// application's organisation and name), taking over
// $XDG_CONFIG_HOME/Unknown Organization/kalvera.conf; its notice is a
// message box shown once the event loop runs again.
TSettingsStore &WindowSettings();

// Qt's own file dialog keeps its state (recent folders, its sidebar) through
// QSettings in $XDG_CONFIG_HOME/QtProject.conf, which it reads when it is made
// and replaces when it goes. Called before each such dialog is made: where
// that file is not safe to use (settings_file.h), Qt's settings are pointed
// at a private folder for the rest of the run, and the user is told once, as
// for the window's own.
void GuardQtDialogSettings();

// The application's names, which name the settings' folder and file: set at
// start-up (main.cpp) and by the window tests.
void SetApplicationNames();

// Start-up of Kalvera: application object, main window, event loop. The
// command line is read for --version alone (for packagers and users asking
// what is installed), which prints the version and ends before any window.
// Whatever fails on the way is shown in the failure box and the program
// still ends with 0.
#include "kalvera/version.h"
#include "ui/UAbout.h"
#include "ui/UMain.h"
#include "ui/message_box.h"
#include "ui/qt_translations.h"
#include "ui/settings_store.h"
#include "ui/window_font.h"
#include "ui/window_style.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char *argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("kalvera " KALVERA_VERSION "\n", stdout);
        return 0;
    }
    // The menu bar belongs to the window, above its client area, even on a
    // desktop with a global menu; asking the desktop would also cost a D-Bus
    // round trip when the menu bar is created.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    QApplication::setStyle(new TWindowStyle);
    // The windows' layouts are fixed and never mirrored, whatever the language
    // of Qt's texts; set before the translations, it is not asked of them.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    TQtTranslations qtTexts;
    qtTexts.Install();
    UseRussianFormatsForQtTexts();
    QApplication::setFont(UiFont());
    try {
        SetApplicationNames();
        QGuiApplication::setDesktopFileName(QStringLiteral("kalvera"));
        TFKalvera window;
        FKalvera = &window;
        TFAbout about(&window);
        FAbout = &about;
        window.RestoreSession();
        window.show();
        QApplication::exec();
        FAbout = nullptr;
        FKalvera = nullptr;
    } catch (const std::exception &error) {
        FAbout = nullptr;
        FKalvera = nullptr;
        ShowModalMessageBox(FailureBox(QString::fromUtf8(error.what())));
    } catch (...) {
        FAbout = nullptr;
        FKalvera = nullptr;
        ShowModalMessageBox(FailureBox(QString()));
    }
    return 0;
}

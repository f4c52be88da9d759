// Start-up of Kalvera: application object, main window, event loop. No
// command line is read. Whatever fails on the way is shown in the failure box
// and the program still ends with 0.
#include "ui/UAbout.h"
#include "ui/UMain.h"
#include "ui/message_box.h"
#include "ui/qt_translations.h"
#include "ui/start_up_plugins.h"
#include "ui/window_font.h"

#include <QApplication>
#include <QTranslator>

#include <exception>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QTranslator qtTexts;
    InstallQtTranslations(qtTexts);
    QApplication::setFont(UiFont());
    try {
        QApplication::setApplicationName(QStringLiteral("kalvera"));
        QGuiApplication::setDesktopFileName(QStringLiteral("kalvera"));
        TStartUpPlugins plugins;
        TFKalvera window;
        FKalvera = &window;
        TFAbout about(&window);
        FAbout = &about;
        plugins.RestoreAfterFirstPaint(window);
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

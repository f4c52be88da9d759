// The start-up benchmark's baselines: an empty Qt Widgets window with the main
// window's client size, shown the same way, so that the comparison measures
// only what Kalvera's own window adds. With the argument "text" the window
// also shows one line of text, which makes Qt load its font database and
// start its accessibility support, as any window with text does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[]) {
    const bool withText = argc > 1 && std::strcmp(argv[1], "text") == 0;
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(650, 415);
    window.setWindowTitle(QStringLiteral("Кальвера 1.0.1"));
    if (withText)
        new QLabel(QStringLiteral("Исходные данные"), &window);
    window.show();
    return QApplication::exec();
}

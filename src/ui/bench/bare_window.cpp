// The start-up benchmark's baseline: an empty Qt Widgets window with the main
// window's client size, shown the same way, so that the comparison measures
// only what Kalvera's own window adds.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(650, 415);
    window.setWindowTitle(QStringLiteral("Кальвера 1.0.1"));
    window.show();
    return QApplication::exec();
}

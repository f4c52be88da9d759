// The window style draws what the desktop's style draws, while
// reading no image when the main window is built and first shown: the group
// box frame comes from raw pixels, and the menu bar's extension arrow is
// asked of the base style only when it is drawn.
#include "ui/window_style.h"
#include "watchdog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The base style, counting how often a standard icon was asked of it.
class TCountingStyle : public QProxyStyle {
  public:
    explicit TCountingStyle(QStyle *base) : QProxyStyle(base) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override {
        ++asked;
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    mutable int asked = 0;
};

QImage Drawn(QWidget &widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The largest difference of one colour channel between two images of the
// same size, or 256 when the sizes differ.
int LargestDifference(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                                qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    }
    return largest;
}

} // namespace

class TWindowStyleTest : public QObject {
    Q_OBJECT

    TWatchdog watchdog_;

  private slots:
    void init() { watchdog_.Arm(); }
    void cleanup() { watchdog_.Disarm(); }

    void groupBoxLooksAsTheBaseStyleDrawsIt_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<bool>("checkable");
        // The main window's group box, then the frame at other sizes, without
        // a title, with a larger font, and under a style with its own frame.
        const QString title = QStringLiteral(" Исходные данные ");
        QTest::newRow("main window") << "Fusion" << title << QSize(377, 229) << 11 << false;
        QTest::newRow("small") << "Fusion"
                               << "Сорт" << QSize(40, 30) << 11 << false;
        QTest::newRow("untitled") << "Fusion"
                                  << "" << QSize(200, 90) << 11 << false;
        QTest::newRow("checkable") << "Fusion"
                                   << "" << QSize(200, 90) << 11 << true;
        QTest::newRow("large font") << "Fusion"
                                    << "Данные" << QSize(300, 160) << 24 << false;
        QTest::newRow("windows style") << "Windows" << title << QSize(377, 229) << 11 << false;
    }
    void groupBoxLooksAsTheBaseStyleDrawsIt() {
        QFETCH(QString, base);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(int, fontPixels);
        QFETCH(bool, checkable);
        std::unique_ptr<QStyle> plain(QStyleFactory::create(base));
        TWindowStyle style(QStyleFactory::create(base));
        QVERIFY(plain != nullptr);
        QFont font;
        font.setPixelSize(fontPixels);

        QImage drawn[2];
        QStyle *styles[2] = {plain.get(), &style};
        for (int i = 0; i < 2; ++i) {
            QGroupBox box(title);
            box.setStyle(styles[i]);
            box.setFont(font);
            box.setCheckable(checkable);
            box.resize(size);
            drawn[i] = Drawn(box);
        }
        QCOMPARE(drawn[1].size(), size);
        // Fusion stretches its frame's edges and middle, which are of one
        // colour along their length; the window style repeats them, which
        // needs no scaling (and no scaling threads) and differs from the
        // stretched frame by at most one level where edge and middle meet.
        QVERIFY(LargestDifference(drawn[1], drawn[0]) <= 1);
        // Not a blank frame drawn by both: the frame's top edge is there.
        const QImage empty = [&] {
            QWidget nothing;
            nothing.setStyle(plain.get());
            nothing.resize(size);
            return Drawn(nothing);
        }();
        QVERIFY(drawn[1] != empty);
    }

    void extensionArrowIsReadOnlyWhenDrawn() {
        auto *counting = new TCountingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        TWindowStyle style(counting);
        QWidget window;
        window.setStyle(&style);
        QMenuBar bar(&window);
        bar.setStyle(&style);
        bar.addMenu(QStringLiteral("Файл"));
        const QIcon icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QVERIFY(!icon.isNull());
        QCOMPARE(counting->asked, 0);

        const QImage arrow = icon.pixmap(16, 16).toImage();
        QCOMPARE(counting->asked, 1);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                                    .pixmap(16, 16)
                                    .toImage();
        QCOMPARE(arrow, expected);
        QVERIFY(!arrow.isNull());
        icon.pixmap(16, 16);
        QCOMPARE(counting->asked, 1);
    }

    void otherIconsComeFromTheBaseStyleAtOnce() {
        auto *counting = new TCountingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        TWindowStyle style(counting);
        const QIcon icon = style.standardIcon(QStyle::SP_MessageBoxWarning);
        QCOMPARE(counting->asked, 1);
        QVERIFY(!icon.isNull());
    }
};

QTEST_MAIN(TWindowStyleTest)
#include "window_style_test.moc"

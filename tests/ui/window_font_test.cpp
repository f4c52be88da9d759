// The window font: "MS Sans Serif" at 11 pixels where the system has it, else
// Liberation Sans (which the project's packages install). The font names one
// family the system has, so that matching it never goes through fontconfig's
// fallback search.
#include "ui/window_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

class TWindowFontTest : public QObject {
    Q_OBJECT

  private slots:
    void namesOneFamilyTheSystemHas() {
        const QFont font = UiFont();
        QCOMPARE(font.families().size(), 1);
        QVERIFY2(QFontDatabase::hasFamily(font.family()), qPrintable(font.family()));
        QCOMPARE(font.pixelSize(), 11);
        QCOMPARE(QFontInfo(font).family(), font.family());
    }
    void fallsBackToLiberationSans() {
        if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
            QSKIP("this system has MS Sans Serif");
        QCOMPARE(UiFont().family(), QStringLiteral("Liberation Sans"));
    }
};

QTEST_MAIN(TWindowFontTest)
#include "window_font_test.moc"
